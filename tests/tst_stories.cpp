// Whole stories of a technician at the tool, across its windows: the built-in demo beacon from
// the port dialog to a configured, converted and reflashed beacon, and the DK-Update road from
// the button to "Bootload finished." (or "Bootload not confirmed.") against the simulator.
#include "demo/DemoBeacon.h"
#include "demo/DemoFirmware.h"
#include "demo/DemoUpdateFile.h"
#include "firmware/UpdateFile.h"
#include "serial/DemoPortHook.h"
#include "sim/BeaconSentence.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/StoryBench.h"
#include "tests/support/UpdateFileCopy.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

class TestStories : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void demoBeaconFromThePortDialogToAReflashedBeacon();
    void dkUpdateRoad_data();
    void dkUpdateRoad();
};

namespace {

const QStringList kEndOfDkRoad = {QStringLiteral("Programming successful."),
                                  QStringLiteral("Start Bootload."),
                                  QStringLiteral("Bootload finished.")};
const QStringList kEndOfUnconfirmedDkRoad = {QStringLiteral("Programming successful."),
                                             QStringLiteral("Start Bootload."),
                                             QStringLiteral("Bootload not confirmed.")};
const QString kUpdateSucceeded = QStringLiteral("Update successfully finished.");
const QString kUpdateNotConfirmed =
    QStringLiteral("The beacon did not confirm the update. Check its firmware version with Load.");

// The port dialog as the technician answers it: the demo entry is picked (unless it is already
// the choice) and "OK" pressed. Notes what the dialog offered and what it had preselected.
ModalAnswerer::Action pickDemoEntry(QStringList* entries, QString* preselected)
{
    return [entries, preselected](QWidget* dialog) {
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("ComboBox_Port"));
        for (int i = 0; i < combo->count(); ++i)
            entries->append(combo->itemText(i));
        *preselected = combo->currentText();
        combo->setCurrentIndex(combo->findText(DemoPortHook::caption()));
        // Pressed from the dialog's own loop: "OK" starts the demo beacon first.
        QMetaObject::invokeMethod(dialog->findChild<QPushButton*>(QStringLiteral("Button_OK")),
                                  &QPushButton::click, Qt::QueuedConnection);
    };
}

QStringList shipCells(StoryBench& bench)
{
    auto* grid = bench.mainChild<QTableWidget>("StringGrid_ShipID");
    QStringList cells;
    for (int row = 0; row < 8; ++row)
        cells.append(grid->item(row, 1)->text());
    return cells;
}

QStringList configCells(StoryBench& bench)
{
    auto* grid = bench.updateChild<QTableWidget>("StringGrid_Config");
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row)
        cells.append(grid->item(row, 1)->text());
    return cells;
}

void setConfigCell(StoryBench& bench, int row, const QString& text)
{
    bench.updateChild<QTableWidget>("StringGrid_Config")->item(row, 1)->setText(text);
}

QString ownMmsi(StoryBench& bench)
{
    return bench.mainChild<QLineEdit>("Edit_OwnMMSI")->text();
}

// "Load", left to the window's timer until the scan has ended.
bool load(StoryBench& bench)
{
    bench.mainChild<QPushButton>("Button_Connect")->click();
    return QTest::qWaitFor(
        [&bench] {
            return bench.mainWindow().scan().state() == MmsiScan::State::Done &&
                   !bench.mainWindow().scan().timer().isActive();
        },
        20000);
}

struct UpdateFileParts {
    QByteArray header;
    QByteArray data;
};

UpdateFileParts partsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !seekUpdateHeader(file))
        return {};
    UpdateFileParts parts;
    parts.header = file.read(UpdateHeaderSize);
    parts.data = file.readAll();
    return parts;
}

// The lines of the main window's log that end the DK road, wherever they stand (the question
// of who answers may follow them).
QStringList endOfDkRoad(StoryBench& bench, const QString& last)
{
    const QStringList log = bench.mainLog();
    const qsizetype at = log.lastIndexOf(last);
    return at < 2 ? QStringList() : log.mid(at - 2, 3);
}

// What the update window looked like when the DK road had just shown it.
struct DkShowing {
    bool dkUpdate = false;
    bool transferStarted = false;
    bool mainPortOpen = true;
    QString mainOwnMmsi;
};

DkShowing noteDkShowing(StoryBench& bench)
{
    DkShowing seen;
    seen.dkUpdate = bench.updateWindow().dkUpdate();
    seen.transferStarted = bench.updateWindow().update().updateFileOpen() &&
                           bench.updateLog().contains(QStringLiteral("Sending Initstring."));
    seen.mainPortOpen = bench.mainWindow().port().isOpen();
    seen.mainOwnMmsi = ownMmsi(bench);
    return seen;
}

// The update window's first showing in the demo story: the shipped update file is chosen, the
// device information read, and a production configuration with a new serial number written and read
// back.
void chooseFileAndConfigure(StoryBench& bench, DemoBeacon& demo, const QString& updateFile)
{
    UpdateWindow& update = bench.updateWindow();
    auto* pages = bench.updateChild<QTabWidget>("PageControl2");
    auto* configPage = bench.updateChild<QWidget>("TabSheet_Config");
    QVERIFY(update.port().isOpen());
    QVERIFY(pages->isTabVisible(pages->indexOf(configPage)));
    QCOMPARE(bench.updateChild<QLabel>("Panel_SW_old")->text(), QStringLiteral("2.3"));

    bench.updateChild<QPushButton>("BitBtnOpenCrypt")->click();
    QCOMPARE(bench.updateChild<QLineEdit>("Edit_Crypt")->text(), updateFile);
    QCOMPARE(bench.updateChild<QLabel>("Panel_SW_new")->text(),
             QString::fromLatin1(DemoFirmwareVersion));

    pages->setCurrentWidget(configPage);
    bench.updateChild<QPushButton>("BitBtn_ReadConf")->click();
    QTRY_COMPARE_WITH_TIMEOUT(configCells(bench).mid(0, 4),
                              (QStringList{"03", "100482731", "0117", "140323"}), 10000);
    QCOMPARE(bench.lastMessageBox()->caption, QStringLiteral("Device-Information"));

    setConfigCell(bench, 1, QStringLiteral("100482999"));
    bench.updateChild<QPushButton>("BitBtn_SendConfig")->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        bench.messageBoxes().contains(QStringLiteral("Config successfully finished.")), 20000);
    const QByteArray record = update.config().configBlock().wireBytes();
    QTRY_COMPARE(demo.simulator().configRecord(), record);

    // The beacon now reports what it was given.
    setConfigCell(bench, 1, QString());
    bench.updateChild<QPushButton>("BitBtn_ReadConf")->click();
    QTRY_COMPARE_WITH_TIMEOUT(configCells(bench).at(1), QStringLiteral("100482999"), 10000);
    QVERIFY(bench.lastMessageBox()->text.contains(QStringLiteral("SNR-100482999")));
}

} // namespace

void TestStories::demoBeaconFromThePortDialogToAReflashedBeacon()
{
    QVERIFY2(!demoUpdateFilePath().isEmpty(), "no demo update file in the build tree");
    QTemporaryDir copies;
    const QString demoFile = copyOfUpdateFile(demoUpdateFilePath(), copies);
    QVERIFY(!demoFile.isEmpty());

    // As the program starts: the demo beacon offered in the port dialog, then the windows.
    DemoBeacon demo;
    demo.offerInPortDialog();
    StoryBench bench;
    bench.updateWindow().setFileChooser(
        [demoFile](QWidget*, auto answered) { answered(demoFile); });

    // "Open COM": the real port dialog lists the demo beacon; choosing it opens its port.
    QStringList entries;
    QString preselected;
    bench.answerNext(pickDemoEntry(&entries, &preselected));
    QVERIFY(bench.clickComButton());
    QVERIFY(entries.contains(DemoPortHook::caption()));
    QCOMPARE(bench.mainWindow().port().settings().portName, demo.simulator().portName());
    QCOMPARE(bench.mainChild<QLabel>("Panel_Connected")->text(), QStringLiteral("connected"));

    // "Load" fills the own MMSI and the ship grid.
    QVERIFY(load(bench));
    QCOMPARE(ownMmsi(bench), QStringLiteral("211538470"));
    QCOMPARE(shipCells(bench),
             (QStringList{"211220480", "218004630", "244690115", "", "", "", "", ""}));
    QCOMPARE(bench.mainWindow().scan().dialect().version(), QStringLiteral("2.3"));
    QVERIFY(bench.messageBoxes().isEmpty());

    QVERIFY(bench.unlockAdmin());

    // File -> Update: the demo file is chosen, the configuration read and written.
    bench.handOver([&] { chooseFileAndConfigure(bench, demo, demoFile); });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(bench.mainChild<QPushButton>("Button_DK_Update")->isEnabled());
    // Back from the update window, the port is open again with the same settings.
    QVERIFY(bench.mainWindow().port().isOpen());
    QVERIFY(bench.waitForProbe());

    // Closing and connecting again: the dialog comes back with the demo beacon chosen.
    QVERIFY(!bench.clickComButton());
    entries.clear();
    bench.answerNext(pickDemoEntry(&entries, &preselected));
    QVERIFY(bench.clickComButton());
    QCOMPARE(preselected, DemoPortHook::caption());
    QVERIFY(bench.mainChild<QPushButton>("Button_DK_Update")->isEnabled());

    // DK-Update: the own MMSI becomes a man-overboard number, then the firmware is flashed
    // from the demo file at the wire's pace.
    DkShowing shown;
    bench.planUntilDone([&] { shown = noteDkShowing(bench); }, false);
    bench.mainChild<QPushButton>("Button_DK_Update")->click();
    QTRY_VERIFY_WITH_TIMEOUT(bench.mainLog().contains(QStringLiteral("Bootload finished.")),
                             240000);

    QVERIFY(shown.dkUpdate);
    QVERIFY(shown.transferStarted);
    // One session: the main window's port stays open while the update window works on it.
    QVERIFY(shown.mainPortOpen);
    QCOMPARE(shown.mainOwnMmsi, QStringLiteral("972538470"));
    QCOMPARE(demo.simulator().ownMmsi(), QStringLiteral("972538470"));
    const UpdateFileParts parts = partsOf(demoFile);
    QVERIFY(!parts.data.isEmpty());
    QCOMPARE(demo.simulator().header(), parts.header);
    QTRY_COMPARE(demo.simulator().image().size(), parts.data.size());
    QVERIFY(demo.simulator().image() == parts.data);
    QCOMPARE(endOfDkRoad(bench, kEndOfDkRoad.last()), kEndOfDkRoad);
    QCOMPARE(bench.mainChild<QProgressBar>("ProgressBar_Comm")->value(), 100);
    QVERIFY(!bench.mainWindow().dkUpdate());
    QVERIFY(!bench.updateWindow().update().updateFileOpen());
    // Asked first, with the demo file's name and version; the success was seen, once.
    QCOMPARE(bench.messageBoxesSincePlan(),
             (QStringList{QStringLiteral("Convert beacon 211538470 to 972538470 and update its "
                                         "firmware with demo-firmware-2.4.qxy (2.4)? The "
                                         "beacon's own MMSI changes for good."),
                          kUpdateSucceeded}));

    // The port stayed open: the reflashed beacon says who it is now, and a Load reports the new
    // firmware and the new number.
    QVERIFY(bench.mainWindow().port().isOpen());
    QTRY_COMPARE(bench.mainChild<QLabel>("Label_BeaconStatus")->text(),
                 QStringLiteral("Beacon 972538470 answers (firmware %1).")
                     .arg(QString::fromLatin1(DemoFirmwareVersion)));
    QVERIFY(load(bench));
    QCOMPARE(ownMmsi(bench), QStringLiteral("972538470"));
    QCOMPARE(bench.mainWindow().scan().dialect().version(),
             QString::fromLatin1(DemoFirmwareVersion));
}

void TestStories::dkUpdateRoad_data()
{
    QTest::addColumn<bool>("confirms");
    QTest::newRow("bootloader confirms") << true;
    // The image goes out whole, but no "Restarting" comes back.
    QTest::newRow("bootloader stays silent") << false;
}

void TestStories::dkUpdateRoad()
{
    QFETCH(bool, confirms);

    BeaconSimulator beacon;
    QVERIFY2(beacon.start(), qPrintable(beacon.errorString()));
    beacon.setRestartSilent(!confirms);
    // Three full blocks and a short one: the last block ends the transfer.
    QByteArray header;
    for (int i = 0; i < 32; ++i)
        header.append(char(0xE0 + i));
    QByteArray data(3 * 1552 + 700, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char((i * 13 + 5) & 0xFF);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fw.qxy"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Orvalo MOB firmware\r\nSWver: 2.4.1\r\n\r\n" + header + data);
    }

    StoryBench bench;
    bench.pickPort([&beacon] { return beacon.portName(); });
    bench.mainWindow().scan().setPauseAfterWrite(0);
    bench.updateWindow().setFileChooser([path](QWidget*, auto answered) { answered(path); });
    // How long the tool waits for the confirmation is not the story here.
    if (!confirms)
        bench.updateWindow().update().setRestartTimeout(200);

    // Load, so that the beacon is known as new firmware; then admin mode.
    QVERIFY(bench.clickComButton());
    QVERIFY(load(bench));
    QCOMPARE(bench.mainWindow().scan().dialect().version(), QStringLiteral("2.3"));
    QVERIFY(bench.unlockAdmin());
    auto* dkButton = bench.mainChild<QPushButton>("Button_DK_Update");
    QVERIFY(dkButton->isVisible());
    QVERIFY(!dkButton->isEnabled());

    // The update window's first showing, where the update file is chosen; with the port still
    // open it makes DK-Update usable.
    bench.handOver([&] {
        bench.updateChild<QPushButton>("BitBtnOpenCrypt")->click();
        QCOMPARE(bench.updateChild<QLabel>("Panel_SW_new")->text(), QStringLiteral("2.4.1"));
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(dkButton->isEnabled());
    // The port is open again, and the beacon was asked who it is.
    QVERIFY(bench.mainWindow().port().isOpen());
    QVERIFY(bench.waitForProbe());
    beacon.clearTranscript();

    DkShowing shown;
    bench.planUntilDone([&] { shown = noteDkShowing(bench); }, true);
    dkButton->click();
    QVERIFY(bench.mainWindow().dkUpdate());
    const QStringList expectedEnd = confirms ? kEndOfDkRoad : kEndOfUnconfirmedDkRoad;
    QTRY_VERIFY_WITH_TIMEOUT(bench.mainLog().contains(expectedEnd.last()), 60000);

    // The conversion went over the wire before the update window took the port.
    QByteArrayList wire;
    for (const QByteArray body : {"PQXY,GET,MMSI", "PQXY,SET,MMSI,972234567", "PQXY,GET,MMSI",
                                  "PQXY,SET,RESET", "PQXY,BOO,QXbootload"})
        wire.append(frameBeaconLine(body).chopped(2));
    // A confirmed update asks the restarted beacon what it runs, and the main window, its port
    // kept, asks who answers now.
    if (confirms) {
        wire.append(frameBeaconLine("PQXY,GET,MMSI").chopped(2));
        wire.append(frameBeaconLine("PQXY,GET,MMSI").chopped(2));
    }
    QTRY_COMPARE(beacon.sentences(), wire);
    QCOMPARE(beacon.badChecksums(), 0);
    QCOMPARE(beacon.ownMmsi(), QStringLiteral("972234567"));
    QVERIFY(shown.dkUpdate);
    QVERIFY(shown.transferStarted);
    // One session: the main window's port stays open while the update window works on it.
    QVERIFY(shown.mainPortOpen);
    QCOMPARE(shown.mainOwnMmsi, QStringLiteral("972234567"));

    // The image reached the bootloader exactly as it stands in the file.
    QCOMPARE(beacon.header(), header);
    // The beacon takes a block as complete once the wire has been quiet for a moment.
    QTRY_COMPARE(beacon.image().size(), data.size());
    QVERIFY(beacon.image() == data);
    QCOMPARE(beacon.frames().size(), 5);

    QCOMPARE(endOfDkRoad(bench, expectedEnd.last()), expectedEnd);
    // A full bar says the update is done: only the confirmed one is.
    QCOMPARE(bench.mainChild<QProgressBar>("ProgressBar_Comm")->value() == 100, confirms);
    QCOMPARE(ownMmsi(bench), QStringLiteral("972234567"));
    QVERIFY(!bench.mainWindow().dkUpdate());
    QVERIFY(!bench.updateWindow().isVisible());
    QVERIFY(!bench.updateWindow().update().updateFileOpen());
    // The port stays open; after a failed DK road nothing more goes out until the technician
    // asks (the wire above ends with the update).
    QVERIFY(bench.mainWindow().port().isOpen());
    QVERIFY(bench.mainChild<QPushButton>("Button_Connect")->isEnabled());
    // Asked first; then the window kept the port until the bootloader answered, or until it
    // gave up waiting.
    QCOMPARE(bench.messageBoxesSincePlan(),
             (QStringList{QStringLiteral("Convert beacon 211234567 to 972234567 and update its "
                                         "firmware with fw.qxy (2.4.1)? The beacon's own MMSI "
                                         "changes for good."),
                          confirms ? kUpdateSucceeded : kUpdateNotConfirmed}));
}

QTEST_MAIN(TestStories)
#include "tst_stories.moc"
