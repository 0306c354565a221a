// The crew window against simulated beacons: two lanes, one failing, as the technician sees
// them (lanes, results, the report, a service record), two demo beacons chosen with "Add
// port…", and closing while a beacon is written.
#include "crew/CrewReport.h"
#include "crewwindow/CrewWindow.h"
#include "record/ServiceRecord.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UpdateFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString A = QStringLiteral("211220480");
const QString B = QStringLiteral("218004630");

CrewRow::Ships crewShips()
{
    CrewRow::Ships ships;
    ships[0] = A;
    ships[1] = B;
    return ships;
}

QString cell(QTableWidget* table, int row, int column)
{
    QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

class CrewBench {
public:
    // `defaultReport`: the report the window offers by itself, else one in the test's folder.
    explicit CrewBench(int lanes, bool defaultReport = false)
    {
        startWithFreshSettings();
        for (int i = 0; i < lanes; ++i) {
            auto beacon = std::make_unique<BeaconSimulator>();
            if (!beacon->start())
                qFatal("beacon simulator: %s", qPrintable(beacon->errorString()));
            beacon->setOwnMmsi(QString::number(211538470 + i));
            window.addLane(QStringLiteral("lane%1").arg(i + 1), beacon->portName())
                .scan()
                .setPauseAfterWrite(0);
            beacons.push_back(std::move(beacon));
        }
        window.setShips(crewShips());
        if (!defaultReport)
            window.setReportFile(files.filePath(QStringLiteral("crew.csv")));
        window.setRecordOpener([this](const QUrl& url) {
            opened.append(url);
            return viewerFound;
        });
        window.show();
    }

    template <typename T> T* child(const char* name)
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("crew window has no %s", name);
        return found;
    }

    QTemporaryDir files;
    std::vector<std::unique_ptr<BeaconSimulator>> beacons;
    ModalAnswerer dialogs;
    CrewWindow window;
    QList<QUrl> opened;
    bool viewerFound = true;
};

// HOME pointed at a fresh account's folder for as long as it lives.
class FreshHome {
public:
    FreshHome() : m_saved(qgetenv("HOME")) { qputenv("HOME", m_home.path().toLocal8Bit()); }
    ~FreshHome() { qputenv("HOME", m_saved); }
    QString path(const QString& name) const { return m_home.filePath(name); }

private:
    QTemporaryDir m_home;
    QByteArray m_saved;
};

} // namespace

class TestCrewWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twoLanesOneFailing();
    void twoDemoBeacons();
    void closingWhileUpdatingAsksFirst_data();
    void closingWhileUpdatingAsksFirst();
    void freshAccount();
};

// A technician's first crew run on a fresh account: no documents folder yet. The default
// report lies there and the folder is made at Start; the file dialogs start there; without a
// PDF viewer the window says where a record was written; a result's record is saved again from
// the results, with the button and with the row's context menu.
void TestCrewWindow::freshAccount()
{
    FreshHome home;
    const QString documents = home.path(QStringLiteral("Documents"));
    QVERIFY(!QFileInfo::exists(documents));
    CrewBench bench(1, true);
    QCOMPARE(QFileInfo(bench.window.reportFile()).absolutePath(), documents);

    QStringList startedIn;
    QString answer;
    bench.window.setFileChooser(
        [&](QWidget*, const QString&, const QString& suggested, bool, auto answered) {
            startedIn.append(suggested);
            answered(answer);
        });
    QTest::mouseClick(bench.child<QPushButton>("CrewOpenShipsFile"), Qt::LeftButton);
    QCOMPARE(startedIn, QStringList{QDir::homePath()}); // no documents folder yet

    QTest::mouseClick(bench.child<QPushButton>("CrewStart"), Qt::LeftButton);
    auto* results = bench.child<QTableWidget>("CrewResults");
    QTRY_COMPARE_WITH_TIMEOUT(results->rowCount(), 1, 20000);
    QVERIFY(QFileInfo(bench.window.reportFile()).isFile());
    QVERIFY2(bench.dialogs.seen().isEmpty(), qPrintable(bench.dialogs.texts().join('\n')));

    // No PDF viewer: the record is written all the same, and the window says where.
    bench.viewerFound = false;
    QVERIFY(bench.window.openRecord(0));
    const QString written = bench.opened.last().toLocalFile();
    QVERIFY(QFile::exists(written));
    auto* status = bench.child<QLabel>("CrewStatus");
    QVERIFY2(status->text().contains(QStringLiteral("No program to show PDF files was found")) &&
                 status->text().contains(written),
             qPrintable(status->text()));

    // Saved again, where the technician chooses: first with the button, then from the row's
    // context menu; the next dialog starts in the folder chosen last.
    auto* save = bench.child<QPushButton>("CrewSaveRecord");
    QVERIFY(!save->isEnabled());
    results->selectRow(0);
    QVERIFY(save->isEnabled());
    QVERIFY(QDir().mkpath(home.path(QStringLiteral("records"))));
    answer = home.path(QStringLiteral("records/first.pdf"));
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(QFileInfo(answer).isFile());
    QVERIFY(QFileInfo(serviceRecordHtmlPath(answer)).isFile());
    QVERIFY2(status->text().contains(answer), qPrintable(status->text()));
    QCOMPARE(QFileInfo(startedIn.last()).absolutePath(), documents);

    QAction* fromMenu = bench.window.findChild<QAction*>(QStringLiteral("CrewSaveRecordAction"));
    QVERIFY(fromMenu && results->actions().contains(fromMenu) && fromMenu->isEnabled());
    answer = home.path(QStringLiteral("records/second.pdf"));
    fromMenu->trigger();
    QVERIFY(QFileInfo(answer).isFile());
    QCOMPARE(QFileInfo(startedIn.last()).absolutePath(), home.path(QStringLiteral("records")));
    for (const QString& folder : startedIn)
        QVERIFY2(!folder.startsWith(QStringLiteral("/usr/share")), qPrintable(folder));

    bench.window.close();
    QTRY_VERIFY(!bench.window.isVisible());
}

// Two beacons at once; the second reads a slot back wrong. Each lane says how it ended, the
// results show both rows (newest first), the report holds both, and double-clicking a result
// opens that beacon's service record.
void TestCrewWindow::twoLanesOneFailing()
{
    CrewBench bench(2);
    bench.beacons.at(1)->setSlotOverride(0, QStringLiteral("211999999"));
    auto* results = bench.child<QTableWidget>("CrewResults");
    auto* lanes = bench.child<QTableWidget>("CrewLanes");

    QTest::mouseClick(bench.child<QPushButton>("CrewStart"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(results->rowCount(), 2, 20000);

    QTRY_COMPARE(cell(lanes, 0, 1), QStringLiteral("Done: connect the next beacon"));
    QVERIFY2(cell(lanes, 1, 1).startsWith(QStringLiteral("Failed: FAIL: Programming failed!")),
             qPrintable(cell(lanes, 1, 1)));
    QCOMPARE(bench.beacons.at(0)->ships(), crewShips());
    for (int row = 0; row < 2; ++row) {
        const bool failed = cell(results, row, 1) == QLatin1String("lane2");
        QCOMPARE(cell(results, row, 2), failed ? "211538471" : "211538470");
        QCOMPARE(cell(results, row, 3), QStringLiteral("2.3"));
        QCOMPARE(cell(results, row, 5), failed ? "FAILED" : "OK");
    }

    QFile report(bench.window.reportFile());
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QList<QStringList> records = parseCsv(QString::fromUtf8(report.readAll()));
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.first(), CrewReport::Header);

    // The newest row's record, as double-clicking it opens it.
    const QString newestOwn = cell(results, 0, 2);
    const QRect rect = results->visualItemRect(results->item(0, 2));
    // A double-click is a press, a release, and a second press that is the double-click.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, rect.center());
    QTRY_COMPARE(bench.opened.size(), 1);
    QVERIFY2(bench.dialogs.seen().isEmpty(), qPrintable(bench.dialogs.texts().join('\n')));
    const QString pdf = bench.opened.first().toLocalFile();
    QVERIFY(QFile::exists(pdf));
    QFile html(serviceRecordHtmlPath(pdf));
    QVERIFY(html.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(html.readAll()).contains(newestOwn));

    // Closing while nobody is written to stops the lanes without asking; the ports close.
    bench.window.close();
    QTRY_VERIFY(!bench.window.isVisible());
    QVERIFY(bench.dialogs.seen().isEmpty());
    for (const auto& lane : bench.window.station().lanes())
        QVERIFY(!lane->link().port().isOpen());
}

// "Demo beacon (simulated)" chosen twice: two demo beacons, each on its own line inside the
// program, programmed at once.
void TestCrewWindow::twoDemoBeacons()
{
    CrewBench bench(0);
    bench.window.setPortChooser([](QWidget*, auto chosen) { chosen(std::nullopt, true); });
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(bench.child<QPushButton>("CrewAddPort"), Qt::LeftButton);
    auto* lanes = bench.child<QTableWidget>("CrewLanes");
    QCOMPARE(lanes->rowCount(), 2);
    QCOMPARE(cell(lanes, 0, 0), QStringLiteral("Demo beacon 1"));
    QCOMPARE(cell(lanes, 1, 0), QStringLiteral("Demo beacon 2"));

    QTest::mouseClick(bench.child<QPushButton>("CrewStart"), Qt::LeftButton);
    auto* results = bench.child<QTableWidget>("CrewResults");
    QTRY_COMPARE_WITH_TIMEOUT(results->rowCount(), 2, 60000);
    QStringList rows;
    for (int row = 0; row < 2; ++row)
        rows.append(cell(results, row, 1) + QLatin1Char(' ') + cell(results, row, 2) +
                    QLatin1Char(' ') + cell(results, row, 5));
    rows.sort();
    QCOMPARE(rows, (QStringList{QStringLiteral("Demo beacon 1 211538470 OK"),
                                QStringLiteral("Demo beacon 2 211538471 OK")}));
    QVERIFY2(bench.dialogs.seen().isEmpty(), qPrintable(bench.dialogs.texts().join('\n')));
    // Each on a line of its own inside the program.
    QStringList ports;
    for (const auto& lane : bench.window.station().lanes()) {
        QVERIFY(lane->link().port().isInProcess());
        ports.append(lane->link().port().settings().portName);
    }
    QCOMPARE(ports, (QStringList{QStringLiteral("demo"), QStringLiteral("demo 2")}));
    bench.window.station().stop();
    QTRY_VERIFY(!bench.window.station().isRunning());
}

void TestCrewWindow::closingWhileUpdatingAsksFirst_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("No: the update goes on") << false;
    QTest::newRow("Yes: stopped, then closed") << true;
}

// A beacon in the middle of its firmware update: closing asks first (No the default); No
// leaves the lane updating, Yes stops it, gives the beacon its row and closes the window.
void TestCrewWindow::closingWhileUpdatingAsksFirst()
{
    QFETCH(bool, stop);
    CrewBench bench(1);
    const QString update = bench.files.filePath(QStringLiteral("fw.qxy"));
    QFile file(update);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(updateFile(testHeader(), testImage(UpdateBlock * 2 + 10)));
    file.close();
    bench.window.setUpdateFile(update);
    // The bootloader checks the image for a long time: the update stays under way.
    bench.beacons.at(0)->setRestartDelay(60000);
    CrewLane& lane = *bench.window.station().lanes().front();

    bench.window.start();
    QTRY_COMPARE_WITH_TIMEOUT(lane.state(), CrewLane::State::Updating, 10000);
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bench.dialogs.enqueue([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        defaultButton = box->standardButton(box->defaultButton());
        box->button(stop ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    bench.window.close();
    QTRY_COMPARE(bench.dialogs.seen().size(), 1);
    QCOMPARE(bench.dialogs.seen().first().text, CrewWindow::stopQuestion());
    QTRY_COMPARE(defaultButton, QMessageBox::No);
    if (!stop) {
        QTest::qWait(200);
        QVERIFY(bench.window.isVisible());
        QCOMPARE(lane.state(), CrewLane::State::Updating);
        QVERIFY(lane.stateText().startsWith(QStringLiteral("Updating ")));
        bench.window.station().stop();
        QTRY_VERIFY(!bench.window.station().isRunning());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!bench.window.isVisible(), 5000);
    QCOMPARE(lane.state(), CrewLane::State::Stopped);
    auto* results = bench.child<QTableWidget>("CrewResults");
    QCOMPARE(results->rowCount(), 1);
    QCOMPARE(cell(results, 0, 6), QStringLiteral("interrupted during the firmware update"));
}

QTEST_MAIN(TestCrewWindow)
#include "tst_crewwindow.moc"
