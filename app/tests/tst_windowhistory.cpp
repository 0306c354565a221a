// The service history through the windows: each job the main window and the update window end
// is found in the history with what the beacon held before and after it; the history window
// finds beacons, shows a beacon's timeline, saves its service record and exports CSV; the main
// window's service record lists the beacon's earlier jobs; File -> "History database…" refuses
// an address with a password; a shared database that does not answer is told once.
#include "app/Startup.h"
#include "crew/CrewStation.h"
#include "history/HistoryConnection.h"
#include "history/HistoryExport.h"
#include "history/HistoryRecorder.h"
#include "history/HistorySearch.h"
#include "history/HistorySetting.h"
#include "history/HistoryStore.h"
#include "record/ServiceRecordHistory.h"
#include "record/TechnicianSetting.h"
#include "tests/support/SimFixture.h"
#include "tests/support/UpdateFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

const QString OwnMmsi = QStringLiteral("211234567");
const QString ShipA = QStringLiteral("211220480");
const QString ShipB = QStringLiteral("218004630");
const QString Hostile = QStringLiteral("Robert'); DROP TABLE jobs; -- \"O'Brien\"");

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The windows with a history in a temporary folder.
class HistoryBench : public SimFixture {
public:
    HistoryBench()
    {
        location.filePath = folder.filePath(QStringLiteral("history.sqlite"));
        HistoryRecorder::Setup setup;
        setup.local = location;
        recorder = std::make_unique<HistoryRecorder>(setup);
        windows->setHistory(recorder.get());
        BeaconSimulator::Ships ships;
        ships[0] = ShipA;
        beacon.setShips(ships);
        beacon.setFlashedVersion(QStringLiteral("2.4.2"));
    }
    ~HistoryBench() { windows->setHistory(nullptr); }

    // What the history holds once everything recorded so far is stored; newest first.
    QList<HistoryEntry> entries()
    {
        QSignalSpy flushed(recorder.get(), &HistoryRecorder::flushed);
        recorder->flush();
        if (!flushed.wait(10000))
            qWarning("the recorder did not flush");
        HistoryConnection connection;
        QString error;
        if (!connection.open(location, &error))
            qWarning("%s", qPrintable(error));
        return HistorySearch(connection).entries({}, &error);
    }

    bool seed(const QList<HistoryEntry>& seeded)
    {
        HistoryConnection connection;
        QString error;
        return connection.open(location, &error) &&
               HistoryStore(connection).add(seeded, HistoryStore::Sending::None, &error);
    }

    bool waitForScanEnd()
    {
        return QTest::qWaitFor(
            [this] {
                return mainWindow().scan().state() == MmsiScan::State::Done &&
                       !mainWindow().scan().timer().isActive();
            },
            15000);
    }
    QString chooseUpdateFile(const QByteArray& data)
    {
        const QString path = folder.filePath(QStringLiteral("fw.qxy"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(updateFile(testHeader(), data)) < 0)
            return QString();
        file.close();
        windows->updateWindow().setFileChooser([path](QWidget*, auto answered) { answered(path); });
        windows->updateWindow().chooseUpdateFile();
        return path;
    }

    QTemporaryDir folder;
    HistoryLocation location;
    std::unique_ptr<HistoryRecorder> recorder;
};

QStringList jobsOf(const QList<HistoryEntry>& newestFirst)
{
    QStringList jobs;
    for (const HistoryEntry& entry : newestFirst)
        jobs.prepend(HistoryEntry::jobText(entry.job) + QLatin1Char(':') +
                     HistoryEntry::resultText(entry.result));
    return jobs;
}

HistoryEntry earlierSave(const QString& own, const QString& technician, const QString& utc)
{
    HistoryEntry entry = HistoryEntry::forJob(HistoryEntry::Job::Save);
    entry.utc = QDateTime::fromString(utc, Qt::ISODate);
    entry.utc.setTimeZone(QTimeZone::utc());
    entry.bench = QStringLiteral("bench-7");
    entry.technician = technician;
    entry.port = QStringLiteral("COM3");
    entry.result = HistoryEntry::Result::Ok;
    entry.ownMmsiBefore = own;
    entry.ownMmsiAfter = own;
    entry.firmwareBefore = QStringLiteral("2.1");
    entry.firmwareAfter = QStringLiteral("2.1");
    HistoryEntry::Ships ships;
    entry.shipsBefore = ships;
    ships[0] = ShipA;
    entry.shipsAfter = ships;
    entry.device = HistoryEntry::Device{
        {}, {}, {}, QStringLiteral("2.1"), {}, QStringLiteral("SNR-") + own.right(9)};
    return entry;
}

} // namespace

class TestWindowHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadSaveAndDkUpdateAreRecorded();
    void firmwareUpdateIsRecorded_data();
    void firmwareUpdateIsRecorded();
    void historyWindowFindsBeaconsAndTheirTimeline();
    void beaconListGrowsAsItIsScrolled();
    void exportWrittenInPagesOrCancelled();
    void mainWindowRecordListsEarlierJobs();
    void databaseDialogRefusesAPassword();
    void unreachableDatabaseIsToldOnce();
};

void TestWindowHistory::loadSaveAndDkUpdateAreRecorded()
{
    HistoryBench bench;
    // The technician's name is stored as text, whatever it holds.
    QVERIFY(TechnicianSetting::store(Hostile));
    const QByteArray image = testImage(UpdateBlock + 100);
    QVERIFY(!bench.chooseUpdateFile(image).isEmpty());

    // A crew row of the same beacon first: a crew station's lane runs its session on the port
    // for one beacon, and lets go of it.
    {
        CrewStation station;
        station.setHistoryRecorder(bench.recorder.get());
        station.setTechnicianSource(&TechnicianSetting::load);
        QString error;
        QVERIFY2(station.openReport(bench.folder.filePath(QStringLiteral("crew.csv")), &error),
                 qPrintable(error));
        station.addLane(bench.beacon.portName(), bench.beacon.portName());
        station.setCount(1);
        CrewLane::Work work;
        work.ships[0] = ShipA;
        station.start(work);
        QTRY_VERIFY_WITH_TIMEOUT(!station.isRunning(), 20000);
        QCOMPARE(station.counts().done, 1);
    }
    QVERIFY(bench.connectMain());

    bench.mainChild<QPushButton>("Button_Connect")->click();
    QVERIFY(bench.waitForScanEnd());
    bench.mainChild<QTableWidget>("StringGrid_ShipID")->item(1, 1)->setText(ShipB);
    bench.mainChild<QPushButton>("Button_Save")->click();
    QVERIFY(bench.waitForScanEnd());
    QCOMPARE(bench.beacon.ships()[1], ShipB);

    // DK-Update: the update window runs the firmware part and is closed when it has ended.
    UpdateWindow* update = &bench.windows->updateWindow();
    bench.dialogs.setDefaultAction([update](QWidget* dialog) {
        if (dialog != update)
            ModalAnswerer::pressOk(dialog);
    });
    QObject::connect(
        &update->update(), &BootloaderSession::finished, update, [update] { update->reject(); },
        Qt::QueuedConnection);
    bench.mainWindow().startDkUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(bench.mainLog().contains(QStringLiteral("Bootload finished.")), 20000);
    QCOMPARE(bench.beacon.image(), image);

    const QList<HistoryEntry> entries = bench.entries();
    QCOMPARE(jobsOf(entries), (QStringList{"crew-row:ok", "load:ok", "save:ok", "dk-update:ok"}));
    const HistoryEntry& load = entries.at(2);
    const HistoryEntry& save = entries.at(1);
    const HistoryEntry& dk = entries.at(0);
    // Before the Load the window knew who answered after Open COM; the ships it read.
    QCOMPARE(load.ownMmsiBefore, OwnMmsi);
    QCOMPARE(load.firmwareBefore, QStringLiteral("2.3"));
    QVERIFY(!load.shipsBefore);
    QCOMPARE(load.shipsAfter->at(0), ShipA);
    // The Save's before is the Load's after; its after what it wrote and read back.
    QCOMPARE(save.shipsBefore, load.shipsAfter);
    QCOMPARE(save.shipsAfter->at(1), ShipB);
    QCOMPARE(save.firmwareAfter, QStringLiteral("2.3"));
    QCOMPARE(dk.ownMmsiBefore, OwnMmsi);
    QCOMPARE(dk.ownMmsiAfter, QStringLiteral("972234567"));
    QCOMPARE(dk.firmwareBefore, QStringLiteral("2.3"));
    // What the restarted beacon reported, not the file's 2.4.1.
    QCOMPARE(dk.firmwareAfter, QStringLiteral("2.4.2"));
    QCOMPARE(dk.updateFileName, QStringLiteral("fw.qxy"));
    QCOMPARE(dk.shipsAfter, save.shipsAfter);
    for (const HistoryEntry& entry : entries) {
        QCOMPARE(entry.technician, Hostile);
        QCOMPARE(entry.port, bench.beacon.portName());
    }

    // The beacon's service record, made from the history: the crew row, the Load, the Save and
    // the DK-Update, each by this technician (no other name beside them).
    HistoryConnection connection;
    QString error;
    QVERIFY2(connection.open(bench.location, &error), qPrintable(error));
    const ServiceRecord record =
        ServiceRecordHistory::fromTimeline(HistorySearch(connection).timeline(OwnMmsi, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(record.jobsFromHistory);
    QCOMPARE(record.technician, Hostile);
    QStringList listed;
    for (const ServiceRecord::Job& job : record.jobs) {
        listed.append(job.what);
        QVERIFY2(job.where.isEmpty(), qPrintable(job.where));
    }
    QCOMPARE(listed, (QStringList{"Crew row", "Load", "Save", "DK-Update to 2.4.1"}));
}

void TestWindowHistory::firmwareUpdateIsRecorded_data()
{
    QTest::addColumn<bool>("confirms");
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("firmwareAfter");
    // The beacon reports 2.4.2 once flashed; the file claims 2.4.1.
    QTest::newRow("confirmed") << true << QStringLiteral("firmware-update:ok")
                               << QStringLiteral("2.4.2");
    QTest::newRow("not confirmed")
        << false << QStringLiteral("firmware-update:not-confirmed") << QString();
}

void TestWindowHistory::firmwareUpdateIsRecorded()
{
    QFETCH(bool, confirms);
    QFETCH(QString, job);
    QFETCH(QString, firmwareAfter);

    HistoryBench bench;
    bench.beacon.setRestartSilent(!confirms);
    UpdateWindow* update = &bench.windows->updateWindow();
    update->update().setRestartTimeout(500);
    QVERIFY(!bench.chooseUpdateFile(testImage(UpdateBlock + 100)).isEmpty());
    QVERIFY(bench.connectMain());
    bench.dialogs.setDefaultAction([update](QWidget* dialog) {
        if (dialog != update)
            ModalAnswerer::pressOk(dialog);
    });
    QObject::connect(
        &update->update(), &BootloaderSession::finished, update, [update] { update->reject(); },
        Qt::QueuedConnection);
    bench.mainChild<QAction>("MenuItem_Update")->trigger();
    QTRY_VERIFY(update->isVisible());
    update->startUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(!update->isVisible(), 20000);

    const QList<HistoryEntry> entries = bench.entries();
    QCOMPARE(jobsOf(entries), QStringList{job});
    QCOMPARE(entries.first().ownMmsiBefore, OwnMmsi);
    QCOMPARE(entries.first().firmwareBefore, QStringLiteral("2.3"));
    QCOMPARE(entries.first().firmwareAfter, firmwareAfter);
    QCOMPARE(entries.first().updateFileVersion, QStringLiteral("2.4.1"));
    QCOMPARE(entries.first().reason.isEmpty(), confirms);
}

void TestWindowHistory::historyWindowFindsBeaconsAndTheirTimeline()
{
    HistoryBench bench;
    const HistoryEntry first = earlierSave(OwnMmsi, QStringLiteral("Anna"), "2025-03-01T10:00:00");
    HistoryEntry second = earlierSave(OwnMmsi, QStringLiteral("Bo"), "2026-06-01T10:00:00");
    second.shipsBefore = first.shipsAfter;
    (*second.shipsAfter)[1] = ShipB;
    const HistoryEntry other =
        earlierSave(QStringLiteral("219000123"), Hostile, "2026-07-01T10:00:00");
    QVERIFY(bench.seed({first, second, other}));

    HistoryWindow& window = bench.windows->historyWindow();
    QSignalSpy searched(&window, &HistoryWindow::searched);
    QSignalSpy timelineShown(&window, &HistoryWindow::timelineShown);
    bench.mainChild<QAction>("MenuItem_ServiceHistory")->trigger();
    QVERIFY(window.isVisible());
    QTRY_COMPARE(searched.count(), 1);
    auto* beacons = window.findChild<QTableWidget*>(QStringLiteral("Grid_HistoryBeacons"));
    QCOMPARE(beacons->rowCount(), 2);

    // A ship MMSI finds the beacon that carries it; its timeline, newest first, says what
    // changed.
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("Edit_HistorySearch"));
    QTest::keyClicks(search, ShipB);
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_COMPARE(searched.count(), 2);
    QCOMPARE(beacons->rowCount(), 1);
    QCOMPARE(beacons->item(0, 0)->text(), OwnMmsi);
    QTRY_VERIFY(timelineShown.count() >= 1);
    auto* timeline = window.findChild<QTableWidget*>(QStringLiteral("Grid_HistoryTimeline"));
    QTRY_COMPARE(timeline->rowCount(), 2);
    QCOMPARE(timeline->item(0, 6)->text(), QStringLiteral("Bo"));
    QCOMPARE(timeline->item(0, 3)->text(), QStringLiteral("ShipID #2: free → ") + ShipB);
    QCOMPARE(timeline->item(1, 6)->text(), QStringLiteral("Anna"));

    // The beacon's service record holds both visits.
    const QString pdf = bench.folder.filePath(QStringLiteral("history-record.pdf"));
    window.setRecordFileChooser([pdf](QWidget*, const QString&, auto answered) { answered(pdf); });
    window.findChild<QPushButton*>(QStringLiteral("Button_HistorySaveRecord"))->click();
    const QString html =
        QString::fromUtf8(fileBytes(bench.folder.filePath(QStringLiteral("history-record.html"))));
    QVERIFY(html.contains(QStringLiteral("Jobs on this beacon")));
    // Bo's bench and Bo once in the header (the newest visit); Anna's older job names her.
    QVERIFY(html.contains(QStringLiteral(">bench-7</td>")));
    QVERIFY(html.contains(QStringLiteral(">Bo</td>")));
    QVERIFY(html.contains(QStringLiteral("Anna)")));
    QVERIFY(!html.contains(QStringLiteral("bench-7, Bo")));

    // A hostile technician's name is found as text, and exported as it was stored.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("SNR-219000123"));
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_COMPARE(searched.count(), 3);
    QCOMPARE(beacons->rowCount(), 1);
    const QString csv = bench.folder.filePath(QStringLiteral("history.csv"));
    window.setCsvFileChooser([csv](QWidget*, const QString&, auto answered) { answered(csv); });
    QSignalSpy written(&window, &HistoryWindow::fileWritten);
    window.findChild<QPushButton*>(QStringLiteral("Button_HistoryExportCsv"))->click();
    QTRY_COMPARE(written.count(), 1);
    QCOMPARE(fileBytes(csv), HistoryExport::csv({other}));
    window.reject();
}

namespace {

// One job on each of `beacons` beacons, `jobs` jobs in all.
QList<HistoryEntry> manyJobs(int beacons, int jobs)
{
    QList<HistoryEntry> seeded;
    for (int job = 0; job < jobs; ++job) {
        const int beacon = job % beacons;
        HistoryEntry entry =
            earlierSave(QStringLiteral("211%1").arg(beacon, 6, 10, QLatin1Char('0')),
                        QStringLiteral("Anna"), "2025-03-01T10:00:00");
        entry.utc = entry.utc.addSecs(job);
        seeded.append(entry);
    }
    return seeded;
}

} // namespace

// The list holds a page of the newest beacons; scrolled to its end, it takes the next page
// under the rows it shows, and says so until the last page has come.
void TestWindowHistory::beaconListGrowsAsItIsScrolled()
{
    HistoryBench bench;
    QVERIFY(bench.seed(manyJobs(250, 250)));
    HistoryWindow& window = bench.windows->historyWindow();
    QSignalSpy searched(&window, &HistoryWindow::searched);
    bench.mainChild<QAction>("MenuItem_ServiceHistory")->trigger();
    QTRY_COMPARE(searched.count(), 1);
    auto* beacons = window.findChild<QTableWidget*>(QStringLiteral("Grid_HistoryBeacons"));
    auto* status = window.findChild<QLabel*>(QStringLiteral("Label_HistoryStatus"));
    QCOMPARE(beacons->rowCount(), HistoryWindow::BeaconPage);
    QCOMPARE(status->text(), QStringLiteral("Beacons found: the newest 100; scroll for more."));
    // The newest first, and the first one chosen.
    QCOMPARE(beacons->item(0, 0)->text(), QStringLiteral("211000249"));
    QCOMPARE(beacons->currentRow(), 0);

    beacons->scrollToBottom();
    QTRY_COMPARE(beacons->rowCount(), 2 * HistoryWindow::BeaconPage);
    QCOMPARE(beacons->item(100, 0)->text(), QStringLiteral("211000149"));
    beacons->scrollToBottom();
    QTRY_COMPARE(beacons->rowCount(), 250);
    QTRY_COMPARE(status->text(), QStringLiteral("Beacons found: 250."));
    QCOMPARE(beacons->item(249, 0)->text(), QStringLiteral("211000000"));
    QCOMPARE(beacons->currentRow(), 0);
    QCOMPARE(searched.count(), 1);

    // A new search starts again from its newest page.
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("Edit_HistorySearch"));
    QTest::keyClicks(search, QStringLiteral("211000007"));
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_COMPARE(searched.count(), 2);
    QCOMPARE(beacons->rowCount(), 1);
    QCOMPARE(status->text(), QStringLiteral("Beacons found: 1."));
    window.reject();
}

// An export of several pages is the CSV of every job; one cancelled leaves no file at all,
// neither under its name nor a temporary one beside it.
void TestWindowHistory::exportWrittenInPagesOrCancelled()
{
    HistoryBench bench;
    QVERIFY(bench.seed(manyJobs(50, 2500)));
    HistoryWindow& window = bench.windows->historyWindow();
    QSignalSpy searched(&window, &HistoryWindow::searched);
    bench.mainChild<QAction>("MenuItem_ServiceHistory")->trigger();
    QTRY_COMPARE(searched.count(), 1);
    auto* exportButton = window.findChild<QPushButton*>(QStringLiteral("Button_HistoryExportCsv"));
    auto* status = window.findChild<QLabel*>(QStringLiteral("Label_HistoryStatus"));
    QSignalSpy written(&window, &HistoryWindow::fileWritten);

    const QString whole = bench.folder.filePath(QStringLiteral("whole.csv"));
    window.setCsvFileChooser([whole](QWidget*, const QString&, auto answered) { answered(whole); });
    exportButton->click();
    QCOMPARE(exportButton->text(), QStringLiteral("Cancel e&xport"));
    QTRY_COMPARE(written.count(), 1);
    QCOMPARE(exportButton->text(), QStringLiteral("&Export CSV…"));
    QCOMPARE(status->text(), QStringLiteral("Jobs exported to %1: 2500.").arg(whole));
    QCOMPARE(fileBytes(whole), HistoryExport::csv(bench.entries()));

    const QString cancelled = bench.folder.filePath(QStringLiteral("cancelled.csv"));
    window.setCsvFileChooser(
        [cancelled](QWidget*, const QString&, auto answered) { answered(cancelled); });
    const QStringList before = QDir(bench.folder.path()).entryList(QDir::Files);
    exportButton->click();
    exportButton->click();
    QCOMPARE(status->text(), QStringLiteral("Export cancelled: no file was written."));
    QCOMPARE(exportButton->text(), QStringLiteral("&Export CSV…"));
    // A search after it is answered once the reader has done with the export.
    window.search();
    QTRY_COMPARE(searched.count(), 2);
    QTest::qWait(100);
    QVERIFY(!QFile::exists(cancelled));
    QCOMPARE(QDir(bench.folder.path()).entryList(QDir::Files), before);
    QCOMPARE(written.count(), 1);
    window.reject();
}

void TestWindowHistory::mainWindowRecordListsEarlierJobs()
{
    HistoryBench bench;
    QVERIFY(TechnicianSetting::store(QStringLiteral("Kim")));
    QVERIFY(bench.seed({earlierSave(OwnMmsi, QStringLiteral("Anna"), "2025-03-01T10:00:00")}));
    const QString pdf = bench.folder.filePath(QStringLiteral("record.pdf"));
    bench.mainWindow().setRecordFileChooser(
        [pdf](QWidget*, const QString&, auto answered) { answered(pdf); });
    QVERIFY(bench.connectMain());
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QVERIFY(bench.waitForScanEnd());
    bench.entries(); // this run's Load is in the history too

    bench.mainChild<QAction>("MenuItem_SaveServiceRecord")->trigger();
    const QString htmlPath = bench.folder.filePath(QStringLiteral("record.html"));
    QTRY_VERIFY(QFile::exists(htmlPath));
    const QString html = QString::fromUtf8(fileBytes(htmlPath));
    QVERIFY(html.contains(QStringLiteral("Jobs on this beacon")));
    // The earlier visit first, then this run's Load, listed once.
    const qsizetype earlier = html.indexOf(QStringLiteral("bench-7, Anna"));
    const qsizetype load = html.indexOf(QStringLiteral("<td class=\"job\">Load</td>"), earlier);
    QVERIFY2(earlier > 0 && load > earlier, qPrintable(html));
    QCOMPARE(html.count(QStringLiteral("<td class=\"job\">Load</td>")), 1);
}

void TestWindowHistory::databaseDialogRefusesAPassword()
{
    HistoryBench bench;
    QVERIFY(HistorySetting::store(QString()));
    HistoryDatabaseDialog& dialog = bench.windows->historyDatabaseDialog();
    bench.dialogs.setHolding(true);
    bench.mainChild<QAction>("MenuItem_HistoryDatabase")->trigger();
    QVERIFY(dialog.isVisible());
    auto* local = dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox_LocalHistory"));
    auto* address = dialog.findChild<QLineEdit*>(QStringLiteral("Edit_HistoryDatabase"));
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("Label_HistoryDatabaseProblem"));
    QVERIFY(local->isChecked());
    QVERIFY(!address->isEnabled());

    local->click();
    QTest::keyClicks(address, QStringLiteral("postgresql://anna:secret@workshop/orvalo"));
    dialog.accept();
    // Refused with the reason; nothing stored, the password nowhere.
    QVERIFY(dialog.isVisible());
    QVERIFY(!problem->text().isEmpty());
    QVERIFY(!problem->text().contains(QStringLiteral("secret")));
    QCOMPARE(HistorySetting::load(), QString());

    address->clear();
    QTest::keyClicks(address, QStringLiteral("postgresql://anna@workshop/orvalo"));
    dialog.accept();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(HistorySetting::load(), QStringLiteral("postgresql://anna@workshop/orvalo"));
    QVERIFY(HistorySetting::store(QString()));
    bench.dialogs.setHolding(false);
}

void TestWindowHistory::unreachableDatabaseIsToldOnce()
{
    startWithFreshSettings();
    QTemporaryDir folder;
    // A socket folder where no server listens.
    const QString address =
        QStringLiteral("postgresql://orvalo@/orvalo?host=%1").arg(folder.path());
    BeaconSimulator beacon;
    QVERIFY(beacon.start());
    ModalAnswerer dialogs;
    Startup startup(address);
    // The history starts once the main window has been painted.
    QTRY_VERIFY(startup.recorder());
    QVERIFY(startup.recorder()->setup().shared);
    MainWindow& window = startup.windows().mainWindow;
    window.setPortChooser([&beacon](QWidget*, const PortSettings& current, auto chosen) {
        PortSettings settings = current;
        settings.portName = beacon.portName();
        chosen(settings);
    });
    window.scan().setPauseAfterWrite(0);
    window.findChild<QToolButton*>(QStringLiteral("SpeedButton_COM_Port"))->click();
    QTRY_VERIFY(!window.probe().isRunning());
    for (int load = 0; load < 2; ++load) {
        window.findChild<QPushButton*>(QStringLiteral("Button_Connect"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.scan().state() == MmsiScan::State::Done, 15000);
    }
    const QString told = QStringLiteral(
        "History database unreachable: entries are kept on this computer and sent later.");
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.texts().contains(told), 10000);
    QTest::qWait(500);
    QCOMPARE(dialogs.texts().count(told), 1);
}

QTEST_MAIN(TestWindowHistory)
#include "tst_windowhistory.moc"
