// File -> Update: the update window works on the main window's session, on the port that stays
// open; when it closes, the main window asks who answers now; at the end of a DK-Update it
// learns whether the beacon confirmed the update.
#include "tests/support/SimFixture.h"
#include "tests/support/UpdateFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPort>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// What the update window looked like while it was shown modally.
struct WhileShown {
    bool visible = false;
    bool updatePortOpen = false;
    QString updatePortName;
    bool mainPortOpen = true;
    QString currentVersion;
};

// The message boxes shown so far. The update window itself is modal too: it is left alone
// and not counted.
QStringList messageBoxes(SimFixture& bench)
{
    QStringList texts;
    for (const ModalAnswerer::Seen& seen : bench.dialogs.seen()) {
        if (seen.className == QLatin1String("QMessageBox"))
            texts.append(seen.text);
    }
    return texts;
}

void leaveUpdateWindowAlone(SimFixture& bench)
{
    UpdateWindow* update = &bench.windows->updateWindow();
    bench.dialogs.setDefaultAction([update](QWidget* dialog) {
        if (dialog != update)
            ModalAnswerer::pressOk(dialog);
    });
}

// Shows the update window over the main window; `during` runs once the update window is up,
// and the window is closed right after it. Returns once it has closed.
WhileShown whileShown(SimFixture& bench, const std::function<void()>& during = {})
{
    WhileShown seen;
    leaveUpdateWindowAlone(bench);
    UpdateWindow& update = bench.windows->updateWindow();
    bench.mainWindow().openUpdateWindow();
    if (!QTest::qWaitFor([&update] { return update.isVisible(); }, 5000))
        return seen;
    seen.visible = update.isVisible();
    seen.updatePortOpen = update.port().isOpen();
    seen.updatePortName = update.port().settings().portName;
    seen.mainPortOpen = bench.mainWindow().port().isOpen();
    seen.currentVersion = update.findChild<QLabel*>(QStringLiteral("Panel_SW_old"))->text();
    if (during)
        during();
    update.reject();
    [[maybe_unused]] const bool closed =
        QTest::qWaitFor([&update] { return !update.isVisible(); }, 5000);
    return seen;
}

} // namespace

class TestUpdateHandOver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void updateWindowTakesTheSamePort();
    void updateWindowWithTheConnectionClosed();
    void dkUpdateNeedsThePortAndAnUpdateFile();
    void bootloaderLinkIsFixed();
    void dkUpdateReportsWhatTheBootloaderSaid_data();
    void dkUpdateReportsWhatTheBootloaderSaid();
    void whoAnswersAfterAnUpdate();
    void dkUpdateAsksFirst_data();
    void dkUpdateAsksFirst();
};

void TestUpdateHandOver::updateWindowTakesTheSamePort()
{
    SimFixture bench;
    QVERIFY(bench.connectMain());
    UpdateWindow& update = bench.windows->updateWindow();

    const WhileShown seen = whileShown(bench, [&] {
        // The update window talks to the beacon on the main window's session.
        update.update().sendSentence(QStringLiteral("PQXY,SET,RESET"));
        QTRY_VERIFY(bench.beacon.sentences().contains("$PQXY,SET,RESET*17"));
    });

    QVERIFY(seen.visible);
    QVERIFY(seen.updatePortOpen);
    QCOMPARE(seen.updatePortName, bench.beacon.portName());
    // Nothing handed over: the one port stays open, and the update window shows the firmware
    // the session knows.
    QVERIFY(seen.mainPortOpen);
    QCOMPARE(seen.currentVersion, QStringLiteral("2.3"));
    QVERIFY(bench.beacon.sentences().contains("$PQXY,SET,RESET*17"));

    // Back in the main window: the port still open, Load and Save ready, and the beacon asked
    // who it is.
    QVERIFY(!update.isVisible());
    QVERIFY(bench.mainWindow().port().isOpen());
    QVERIFY(bench.mainChild<QPushButton>("Button_Connect")->isEnabled());
    QVERIFY(bench.mainChild<QPushButton>("Button_Save")->isEnabled());
    // No update file was chosen in the update window.
    QVERIFY(!bench.mainChild<QPushButton>("Button_DK_Update")->isEnabled());
    QVERIFY(!bench.mainWindow().dkUpdate());
    QTRY_COMPARE(bench.mainChild<QLabel>("Label_BeaconStatus")->text(),
                 QStringLiteral("Beacon 211234567 answers (firmware 2.3)."));
    QVERIFY(messageBoxes(bench).isEmpty());

    // Closing and connecting again works as before.
    bench.clickComButton();
    QVERIFY(!bench.mainWindow().port().isOpen());
    QVERIFY(bench.connectMain());
}

void TestUpdateHandOver::updateWindowWithTheConnectionClosed()
{
    SimFixture bench;
    leaveUpdateWindowAlone(bench);
    // No port was ever chosen: the update window cannot open one and closes itself once the
    // technician has read why.
    bench.mainWindow().openUpdateWindow();

    QTRY_COMPARE(messageBoxes(bench), QStringList{"Could not open COM-Port for bootloader."});
    QTRY_VERIFY(!bench.windows->updateWindow().isVisible());
    QVERIFY(!bench.mainChild<QPushButton>("Button_DK_Update")->isEnabled());
    QVERIFY(!bench.mainChild<QPushButton>("Button_Connect")->isEnabled());
}

void TestUpdateHandOver::dkUpdateNeedsThePortAndAnUpdateFile()
{
    // DK-Update converts the own MMSI and then flashes the file chosen in the update window:
    // usable only with both.
    SimFixture bench;
    auto* dkUpdate = bench.mainChild<QPushButton>("Button_DK_Update");
    const QString noFile = QStringLiteral("Choose an update file first: File \u2192 Update.");
    QVERIFY(!dkUpdate->isEnabled());
    QCOMPARE(dkUpdate->toolTip(), noFile);
    QVERIFY(bench.connectMain());
    QVERIFY(!dkUpdate->isEnabled());
    QCOMPARE(dkUpdate->toolTip(), noFile);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fw.qxy"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(updateFile(testHeader(), testImage(100))) > 0);
    }
    UpdateWindow& update = bench.windows->updateWindow();
    update.setFileChooser([path](QWidget*, auto answered) { answered(path); });
    whileShown(bench,
               [&] { update.findChild<QPushButton*>(QStringLiteral("BitBtnOpenCrypt"))->click(); });
    // Back from the update window the port is open again, and a file is chosen.
    QTRY_VERIFY(bench.mainWindow().port().isOpen());
    QVERIFY(dkUpdate->isEnabled());
    QCOMPARE(dkUpdate->toolTip(), QString());
    bench.clickComButton();
    QVERIFY(!dkUpdate->isEnabled());
}

void TestUpdateHandOver::bootloaderLinkIsFixed()
{
    SimFixture bench;
    // The technician ran the main connection with other line settings.
    bench.mainWindow().setPortChooser([&bench](QWidget*, const PortSettings&, auto chosen) {
        PortSettings settings;
        settings.portName = bench.beacon.portName();
        settings.baudRate = 9600;
        settings.dataBits = 7;
        settings.parity = Parity::Even;
        settings.stopBits = StopBits::Two;
        settings.flowControl = FlowControl::Software;
        chosen(settings);
    });
    QVERIFY(bench.connectMain());
    QCOMPARE(bench.mainWindow().port().serialDevice()->baudRate(), 9600);

    // The bootloader's line while a bootloader job runs (Read Config's reset).
    UpdateWindow& update = bench.windows->updateWindow();
    QSerialPort::DataBits dataBits = QSerialPort::Data5;
    qint32 baudRate = 0;
    QSerialPort::Parity parity = QSerialPort::MarkParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneAndHalfStop;
    QSerialPort::FlowControl flow = QSerialPort::HardwareControl;
    const WhileShown seen = whileShown(bench, [&] {
        update.readDeviceInformation();
        const QSerialPort& device = *update.port().serialDevice();
        baudRate = device.baudRate();
        dataBits = device.dataBits();
        parity = device.parity();
        stopBits = device.stopBits();
        flow = device.flowControl();
    });

    QVERIFY(seen.updatePortOpen);
    QCOMPARE(seen.updatePortName, bench.beacon.portName());
    QCOMPARE(baudRate, 19200);
    QCOMPARE(dataBits, QSerialPort::Data8);
    QCOMPARE(parity, QSerialPort::NoParity);
    QCOMPARE(stopBits, QSerialPort::OneStop);
    QCOMPARE(flow, QSerialPort::NoFlowControl);
    // Back in the main window, the MMSI sentences go out with the connection's own settings
    // again once the next job starts.
    QTRY_VERIFY(!update.isVisible());
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QCOMPARE(bench.mainWindow().port().serialDevice()->baudRate(), 9600);
    QCOMPARE(bench.mainWindow().port().serialDevice()->parity(), QSerialPort::EvenParity);
}

void TestUpdateHandOver::dkUpdateReportsWhatTheBootloaderSaid_data()
{
    QTest::addColumn<bool>("confirms");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("reported");

    QTest::newRow("the bootloader confirms") << true << "Update successfully finished."
                                             << "Bootload finished.";
    QTest::newRow("the bootloader never confirms")
        << false << "The beacon did not confirm the update. Check its firmware version with Load."
        << "Bootload not confirmed.";
}

void TestUpdateHandOver::dkUpdateReportsWhatTheBootloaderSaid()
{
    QFETCH(bool, confirms);
    QFETCH(QString, box);
    QFETCH(QString, reported);

    SimFixture bench;
    bench.beacon.setRestartSilent(!confirms);
    UpdateWindow& update = bench.windows->updateWindow();
    update.update().setRestartTimeout(500);
    // The technician chose the update file earlier; the DK-Update starts it on showing.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fw.qxy"));
    const QByteArray data = testImage(UpdateBlock + 100);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(updateFile(testHeader(), data)) > 0);
    }
    update.setFileChooser([path](QWidget*, auto answered) { answered(path); });
    update.chooseUpdateFile();

    // Message boxes are answered; the update window is closed once its update has ended.
    leaveUpdateWindowAlone(bench);
    QObject::connect(
        &update.update(), &BootloaderSession::finished, &update, [&update] { update.reject(); },
        Qt::QueuedConnection);
    auto* progress = bench.mainChild<QProgressBar>("ProgressBar_Comm");
    int progressAtShowing = -1;
    QObject::connect(&bench.dialogs, &ModalAnswerer::dialogSeen, &bench.dialogs,
                     [&](const ModalAnswerer::Seen& seen) {
                         if (seen.objectName == QLatin1String("Form_BootL"))
                             progressAtShowing = progress->value();
                     });

    QVERIFY(bench.connectMain());
    bench.mainWindow().startDkUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(bench.mainLog().contains(reported), 20000);

    // The question before the conversion (answered Yes), then what the bootloader said.
    QCOMPARE(messageBoxes(bench),
             (QStringList{"Convert beacon 211234567 to 972234567 and update its firmware with "
                          "fw.qxy (2.4.1)? The beacon's own MMSI changes for good.",
                          box}));
    QCOMPARE(bench.beacon.image(), data);
    QVERIFY(!update.isVisible());
    const QStringList log = bench.mainLog();
    const qsizetype reportedAt = log.indexOf(reported);
    QCOMPARE(log.mid(reportedAt - 2, 3),
             (QStringList{"Programming successful.", "Start Bootload.", reported}));
    // The scan's bar stands short of its end when the update window comes up.
    QVERIFY(progressAtShowing >= 0 && progressAtShowing < 100);
    QCOMPARE(progress->value(), confirms ? 100 : progressAtShowing);
    QVERIFY(!bench.mainWindow().dkUpdate());
    // The port stays open; a confirmed DK road asks who answers, one that ended without the
    // confirmation sends nothing more.
    QVERIFY(bench.mainWindow().port().isOpen());
    if (confirms)
        QCOMPARE(log.mid(reportedAt + 1, 1), QStringList{QStringLiteral("--> $PQXY,GET,MMSI*4C")});
    else
        QCOMPARE(log.size(), reportedAt + 1);
}

// After a confirmed update the main window asks who answers on the port it kept, and shows
// the firmware the beacon runs now.
void TestUpdateHandOver::whoAnswersAfterAnUpdate()
{
    SimFixture bench;
    UpdateWindow& update = bench.windows->updateWindow();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fw.qxy"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(updateFile(testHeader(), testImage(UpdateBlock + 100))) > 0);
    }
    update.setFileChooser([path](QWidget*, auto answered) { answered(path); });
    // The beacon runs the new firmware once it has taken the image.
    QObject::connect(&bench.beacon, &BeaconSimulator::frameReceived, &bench.beacon, [&bench] {
        if (bench.beacon.frames().size() == 3)
            bench.beacon.setSoftwareVersion(QStringLiteral("2.4.1"));
    });
    QVERIFY(bench.connectMain());
    auto* status = bench.mainChild<QLabel>("Label_BeaconStatus");

    whileShown(bench, [&] {
        update.chooseUpdateFile();
        update.startUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(update.updateConfirmed(), 15000);
        // The window shows what the beacon reports now, and keeps its port for the next job.
        QCOMPARE(update.findChild<QLabel*>(QStringLiteral("Panel_SW_old"))->text(),
                 QStringLiteral("2.4.1"));
        QVERIFY(update.port().isOpen());
    });

    QVERIFY(!update.isVisible());
    QVERIFY(bench.mainWindow().port().isOpen());
    QCOMPARE(bench.mainChild<QLabel>("Panel_Connected")->text(), QStringLiteral("connected"));
    QTRY_COMPARE(status->text(), QStringLiteral("Beacon 211234567 answers (firmware 2.4.1)."));
    QCOMPARE(messageBoxes(bench), QStringList{"Update successfully finished."});
}

void TestUpdateHandOver::dkUpdateAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No: nothing is written") << false;
    QTest::newRow("Yes: converted and updated") << true;
}

// DK-Update through the real windows: the question names the beacon, its new MMSI and the
// update file; after Yes the update window runs the update, shows the firmware the beacon
// reports, reads the device information and runs the update once more without being closed,
// while the main window keeps the MMSIs it loaded.
void TestUpdateHandOver::dkUpdateAsksFirst()
{
    QFETCH(bool, yes);

    SimFixture bench;
    bench.beacon.setOwnMmsi(QStringLiteral("211538470"));
    BeaconSimulator::Ships ships;
    ships[0] = QStringLiteral("211220480");
    ships[1] = QStringLiteral("218004630");
    bench.beacon.setShips(ships);
    bench.beacon.setFlashedVersion(QStringLiteral("2.4"));
    UpdateWindow& update = bench.windows->updateWindow();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("demo-firmware-2.4.qxy"));
    const QByteArray data = testImage(UpdateBlock + 100);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(updateFile(testHeader(), data, "2.4")) > 0);
    }
    update.setFileChooser([path](QWidget*, auto answered) { answered(path); });
    update.chooseUpdateFile();
    leaveUpdateWindowAlone(bench);

    // Admin mode, the port, and a Load.
    bench.dialogs.enqueue([](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_Passwort"));
        QTest::keyClicks(edit, QStringLiteral("marlin7Q"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(bench.mainChild<QLineEdit>("Edit_OwnMMSI"), Qt::LeftButton);
    QTRY_VERIFY(bench.mainWindow().isAdmin());
    QVERIFY(bench.connectMain());
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.mainWindow().scan().state(), MmsiScan::State::Done, 10000);
    auto* ownMmsi = bench.mainChild<QLineEdit>("Edit_OwnMMSI");
    auto* grid = bench.mainChild<QTableWidget>("StringGrid_ShipID");
    QCOMPARE(ownMmsi->text(), QStringLiteral("211538470"));
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("218004630"));
    bench.beacon.clearTranscript();
    bench.dialogs.clear();

    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bench.dialogs.enqueue([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        defaultButton = box->standardButton(box->defaultButton());
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    auto* dkButton = bench.mainChild<QPushButton>("Button_DK_Update");
    QVERIFY(dkButton->isEnabled());
    dkButton->click();
    QTRY_VERIFY(!bench.dialogs.seen().isEmpty());
    QCOMPARE(bench.dialogs.seen().first().text,
             QStringLiteral("Convert beacon 211538470 to 972538470 and update its firmware with "
                            "demo-firmware-2.4.qxy (2.4)? The beacon's own MMSI changes for "
                            "good."));
    QTRY_COMPARE(defaultButton, QMessageBox::No);

    if (!yes) {
        QTRY_VERIFY(!bench.mainWindow().dkUpdate());
        QTest::qWait(500);
        // Only the reading went out; the beacon keeps its MMSI, and no update window came.
        QCOMPARE(bench.beacon.sentences(), QByteArrayList{"$PQXY,GET,MMSI*4C"});
        QCOMPARE(bench.beacon.ownMmsi(), QStringLiteral("211538470"));
        QCOMPARE(ownMmsi->text(), QStringLiteral("211538470"));
        QVERIFY(!update.isVisible());
        QCOMPARE(bench.windows->updateWindow().updateConfirmed(), false);
        QCOMPARE(messageBoxes(bench).size(), 1);
        return;
    }

    // The update window comes up and updates at once; the main window keeps what it loaded.
    QTRY_VERIFY_WITH_TIMEOUT(update.isVisible(), 10000);
    QCOMPARE(ownMmsi->text(), QStringLiteral("972538470"));
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("211220480"));
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("218004630"));
    QTRY_VERIFY_WITH_TIMEOUT(update.updateConfirmed(), 20000);
    QTRY_COMPARE(update.update().state(), BootloaderSession::State::Done);
    auto* current = update.findChild<QLabel*>(QStringLiteral("Panel_SW_old"));
    QCOMPARE(current->text(), QStringLiteral("2.4"));
    QCOMPARE(bench.beacon.image(), data);

    // Read Config right after the DK-Update.
    update.findChild<QPushButton*>(QStringLiteral("BitBtn_ReadConf"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(update.config().state(), ConfigSession::State::Done, 10000);
    QTRY_VERIFY(messageBoxes(bench).last().startsWith(
        QStringLiteral("Part number: PN-0042-A\nHardware revision: HW-02\nBootloader version: "
                       "1.4\nSoftware version: 2.4\n")));

    // A second "Start Update" on the same window.
    bench.beacon.clearTranscript();
    update.findChild<QPushButton*>(QStringLiteral("BitBtn_Send"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(
        messageBoxes(bench).count(QStringLiteral("Update successfully finished.")), 2, 20000);
    QCOMPARE(bench.beacon.received(), updateOnTheWire(testHeader(), data) + FirmwareRequestLine);
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("218004630"));

    update.reject();
    QTRY_VERIFY(!update.isVisible());
    QTRY_VERIFY(bench.mainWindow().port().isOpen());
    QCOMPARE(ownMmsi->text(), QStringLiteral("972538470"));
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("211220480"));
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("218004630"));
    QTRY_COMPARE(bench.mainChild<QLabel>("Label_BeaconStatus")->text(),
                 QStringLiteral("Beacon 972538470 answers (firmware 2.4)."));
}

QTEST_MAIN(TestUpdateHandOver)
#include "tst_updatehandover.moc"
