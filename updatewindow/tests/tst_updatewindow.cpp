// The update window against a simulated beacon: its controls, showing and closing it, its own
// connection and log, received lines going to the job that runs, the update file, and how it
// binds the firmware update (progress, prompts, the file it holds, the question before a
// running update is stopped).
#include "firmware/ShareLockedFile.h"
#include "tests/support/LayoutChecks.h"
#include "updatewindow/tests/UpdateWindowBench.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using UpdateState = BootloaderSession::State;
using ConfigState = ConfigSession::State;

namespace {

const QString StopQuestion =
    QStringLiteral("A firmware update is running. If you stop it now, the beacon has no working "
                   "firmware until an update is run again. Stop the update?");
const QString Confirmed = QStringLiteral("Update successfully finished.");
const QString StoppedAfterTheImage =
    QStringLiteral("The update was stopped after the whole image had been sent, before the beacon "
                   "confirmed it: check its firmware version with Load.");
const QString StoppedWithoutFirmware = QStringLiteral(
    "The update was stopped: the beacon stays in its bootloader without working firmware until "
    "an update completes. Run the update again before the beacon goes back into service.");

} // namespace

class TestUpdateWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showingLaysOutTheWindowAndOpensThePort();
    void windowGrowsAndShrinks();
    void portThatCannotBeOpenedClosesTheWindow();
    void dkUpdateStartsOnShowing();
    void sentencesAndReceivedLinesAreLogged();
    void receivedLinesGoToTheJobThatRuns();

    void aboutUpdateShowsThePreamble_data();
    void aboutUpdateShowsThePreamble();
    void startUpdateRefusals_data();
    void startUpdateRefusals();
    void transferHoldsTheFile();

    void progressBarFollowsTheUpdate_data();
    void progressBarFollowsTheUpdate();
    void closingMidTransferDeliversTheLastBlock();
    void lostConnectionEndsTheTransfer();
    void escapeDuringAnUpdate_data();
    void escapeDuringAnUpdate();
    void closingDuringAConfigurationWrite();
    void silentBootloader();
    void answeringNoNeverDisturbsTheTransfer();
    void updateFileChangedDuringTheTransfer_data();
    void updateFileChangedDuringTheTransfer();
    void jobsAfterAFinishedUpdate();
    void controlsFollowTheSession();
};

// ---- The window ---------------------------------------------------------------------------

void TestUpdateWindow::showingLaysOutTheWindowAndOpensThePort()
{
    UpdateWindowBench bench;
    UpdateWindow& window = bench.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Firmware Update"));
    QCOMPARE(window.size(), QSize(661, 450));
    QVERIFY(!window.update().timer().isActive());
    QVERIFY(!window.update().isRunning());

    const QList<std::pair<const char*, QString>> buttons = {
        {"BitBtnOpenCrypt", QStringLiteral("Open update file")},
        {"BitBtn_Info", QStringLiteral("About update")},
        {"BitBtn_Send", QStringLiteral("Start Update")},
        {"BitBtn_SendConfig", QStringLiteral("Write Config")},
        {"BitBtn_ReadConf", QStringLiteral("Read Config")},
        {"Button_Now", QStringLiteral("Now")},
    };
    for (const auto& [name, caption] : buttons)
        QCOMPARE(bench.child<QPushButton>(name)->text(), caption);
    QVERIFY(bench.child<QLineEdit>("Edit_Crypt")->isReadOnly());

    QVERIFY(bench.show(false));
    // The bootloader's line on the session's port, which the main window opened.
    const QSerialPort& device = *window.port().serialDevice();
    QCOMPARE(window.port().settings().portName, bench.beacon.portName());
    QCOMPARE(device.baudRate(), 19200);
    QCOMPARE(device.dataBits(), QSerialPort::Data8);
    QCOMPARE(device.parity(), QSerialPort::NoParity);
    QCOMPARE(device.stopBits(), QSerialPort::OneStop);
    QCOMPARE(device.flowControl(), QSerialPort::NoFlowControl);
    // Until a bootloader job starts, the line ends as the MMSI sentences' (the session's own
    // test follows the switch to LF).
    QCOMPARE(window.capture().lineEnding(), LineEnding::CrLf);
    QCOMPARE(bench.child<QLabel>("Panel_SW_old")->text(), QStringLiteral("2.3"));
    auto* pages = bench.child<QTabWidget>("PageControl2");
    const int configTab = pages->indexOf(bench.child<QWidget>("TabSheet_Config"));
    QCOMPARE(pages->tabText(configTab), QStringLiteral("Config"));
    QCOMPARE(pages->tabText(pages->indexOf(bench.child<QWidget>("TabSheet3"))),
             QStringLiteral("Boot-Loader"));
    QVERIFY(!pages->isTabVisible(configTab));

    auto* grid = bench.child<QTableWidget>("StringGrid_Config");
    QCOMPARE(grid->columnWidth(0), 120);
    QCOMPARE(grid->columnWidth(1), 200);
    QCOMPARE(grid->width(), 324);
    const QStringList labels = {"Hardware-Revision",  "Serial-Number",      "Model-Number",
                                "Date of production", "CP (not available)", "CRC-32"};
    const QString today = QDate::currentDate().toString(QStringLiteral("ddMMyy"));
    const QStringList values = {"", "", "", today, "0", ""};
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(grid->item(row, 0)->text(), labels[row]);
        QCOMPARE(grid->item(row, 1)->text(), values[row]);
    }

    // Closing leaves the session's port open for the main window; the next showing, in admin
    // mode, shows the "Config" page and the firmware the session knows now. What the
    // technician typed into the grid is laid out afresh.
    grid->item(0, 1)->setText(QStringLiteral("7"));
    grid->item(3, 1)->setText(QStringLiteral("x"));
    bench.child<QPushButton>("Button_Now")->click();
    QCOMPARE(grid->item(3, 1)->text(), today);
    window.reject();
    QVERIFY(!window.isVisible());
    QVERIFY(window.port().isOpen());
    bench.session.knowAnswer(bench.beacon.ownMmsi(), QStringLiteral("3.0"));
    QVERIFY(bench.show(true));
    QVERIFY(pages->isTabVisible(configTab));
    QCOMPARE(grid->item(0, 1)->text(), QString());
    QCOMPARE(bench.child<QLabel>("Panel_SW_old")->text(), QStringLiteral("3.0"));
    QVERIFY(bench.dialogs.seen().isEmpty());
}

void TestUpdateWindow::windowGrowsAndShrinks()
{
    UpdateWindowBench bench;
    UpdateWindow& window = bench.window;
    QVERIFY(bench.show(true));
    // The longest texts the pages show: a deep path, and every device-information value.
    QTemporaryDir deep(bench.folder.filePath(QStringLiteral("a-rather-long-folder-name-XXXXXX")));
    bench.chooseFile(bench.writeFile(QDir(bench.folder.path()).relativeFilePath(deep.path()) +
                                         QStringLiteral("/firmware-2.4.1.qxy"),
                                     updateFile(testHeader(), testImage(10))));
    bench.beacon.setDeviceInfo({QStringLiteral("PN-0117-A"), QStringLiteral("HW-03"),
                                QStringLiteral("1.4"), QStringLiteral("2.3"),
                                QStringLiteral("DATE-140323"), QStringLiteral("SNR-100482731")});
    window.readDeviceInformation();
    QTRY_COMPARE(bench.child<QLabel>("Label_SerialNumber")->text(),
                 QStringLiteral("SNR-100482731"));

    auto* pages = bench.child<QTabWidget>("PageControl2");
    const QList<std::pair<const char*, QStringList>> pageControls = {
        {"TabSheet3",
         {"BitBtnOpenCrypt", "Edit_Crypt", "BitBtn_Info", "Label13", "Panel_SW_old", "Label12",
          "Panel_SW_new", "Memo_Update", "BitBtn_Send", "ProgressBar_Trans"}},
        {"TabSheet_Config",
         {"StringGrid_Config", "BitBtn_ReadConf", "BitBtn_SendConfig", "Button_Now",
          "GroupBox_DeviceInformation", "Label_PartNumber", "Label_HardwareRevision",
          "Label_BootloaderVersion", "Label_SoftwareVersion", "Label_ProductionDate",
          "Label_SerialNumber"}},
    };
    const auto showPage = [&](const char* page) {
        pages->setCurrentWidget(bench.child<QWidget>(page));
        QCoreApplication::processEvents();
    };
    const auto faults = [&] {
        QStringList found = layoutFaults(window, {"PageControl2", "Memo_Log"});
        for (const auto& [page, controls] : pageControls) {
            showPage(page);
            found += layoutFaults(window, controls);
        }
        return found.join(QStringLiteral("; "));
    };
    QVERIFY2(faults().isEmpty(), qPrintable(faults()));

    // Growing: the log, the path and the preamble take the room; the grid keeps its size.
    showPage("TabSheet3");
    auto* log = bench.child<QWidget>("Memo_Log");
    auto* preamble = bench.child<QWidget>("Memo_Update");
    auto* path = bench.child<QWidget>("Edit_Crypt");
    const QSize logBefore = log->size();
    const int preambleBefore = preamble->width();
    const int pathBefore = path->width();
    window.resize(window.size() + QSize(200, 150));
    showPage("TabSheet3");
    QCOMPARE(log->width(), logBefore.width() + 200);
    QCOMPARE(log->height(), logBefore.height() + 150);
    QCOMPARE(preamble->width(), preambleBefore + 200);
    QCOMPARE(path->width(), pathBefore + 200);
    showPage("TabSheet_Config");
    QCOMPARE(bench.child<QWidget>("StringGrid_Config")->size(), QSize(324, 6 * 24 + 10));

    // The smallest the window goes: nothing cut off, nothing over another.
    window.resize(1, 1);
    QCoreApplication::processEvents();
    QCOMPARE(window.size(), window.minimumSize());
    QVERIFY2(faults().isEmpty(), qPrintable(faults()));
}

void TestUpdateWindow::portThatCannotBeOpenedClosesTheWindow()
{
    UpdateWindowBench bench;
    DkUpdate* dkUpdate = bench.convertedDkUpdate();
    QVERIFY(dkUpdate);
    // The port went away before the window was shown.
    bench.session.port().close();

    QVERIFY(!bench.show(false, false));
    QTRY_COMPARE(bench.dialogs.seen().size(), 1);
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("ERROR"));
    QCOMPARE(bench.dialogs.seen().first().text,
             QStringLiteral("Could not open COM-Port for bootloader."));
    // The window closes once the technician has read why.
    QTRY_VERIFY(!bench.window.isVisible());
    // The DK-Update start did not run: no refusal of a missing file, nothing logged, and the
    // DK-Update still waits for a line (the main window ends it).
    QVERIFY(bench.log().isEmpty());
    QVERIFY(!bench.window.update().timer().isActive());
    QVERIFY(dkUpdate->awaitsFirmwareUpdate());
}

void TestUpdateWindow::dkUpdateStartsOnShowing()
{
    UpdateWindowBench bench;
    DkUpdate* dkUpdate = bench.convertedDkUpdate();
    QVERIFY(dkUpdate);
    QVERIFY(bench.show());
    // The update starts once the window is up.
    QTRY_COMPARE(bench.dialogs.texts(), QStringList{"Please choose \"Update file\" first."});
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Warning"));
    QCOMPARE(bench.log(), QStringList{"Please choose \"Update file\" first."});
    QVERIFY(!bench.window.update().timer().isActive());
    // The DK road ends there: its update never started.
    QCOMPARE(dkUpdate->result().outcome, DkResult::Outcome::NotConfirmed);

    bench.window.reject();
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(10))));
    dkUpdate = bench.convertedDkUpdate();
    QVERIFY(dkUpdate);
    QVERIFY(bench.show());
    // The DK-Update's own firmware update runs in the window's session.
    QTRY_COMPARE(dkUpdate->state(), DkUpdate::State::Updating);
    QCOMPARE(bench.window.update().state(), UpdateState::Resetting);
    QVERIFY(bench.window.update().timer().isActive());
    QCOMPARE(bench.window.update().timer().interval(), 1000);
    QCOMPARE(bench.log().last(), QStringLiteral("Sending Initstring."));
}

void TestUpdateWindow::sentencesAndReceivedLinesAreLogged()
{
    UpdateWindowBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.show());

    // "-->", the sentence, and the empty line after it.
    bench.window.update().sendSentence(QStringLiteral("PQXY,SET,RESET"));
    QCOMPARE(bench.log(), (QStringList{"-->$PQXY,SET,RESET*17", ""}));
    QTRY_COMPARE(bench.beacon.received(), ResetLine);

    // While no job runs, received lines are nobody's: dropped, not even logged.
    bench.beacon.sendRaw("$PQXY,BOO,Idle*00\r\n");
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    QCOMPARE(bench.log().size(), 2);

    // A running update logs each line without the CR of its line end; the capture ends lines
    // at LF alone.
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(10))));
    bench.startByHand();
    bench.beacon.sendRaw("$PQXY,BOO,Hello*00\r\nno CR\n");
    QTRY_COMPARE(bench.log().mid(bench.log().size() - 2),
                 (QStringList{"$PQXY,BOO,Hello*00", "no CR"}));
    QCOMPARE(bench.window.update().state(), UpdateState::Resetting);
}

void TestUpdateWindow::receivedLinesGoToTheJobThatRuns()
{
    // "Initialized" moves whichever job runs, and only that one.
    UpdateWindowBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.show(true));
    const auto initialized = [&bench] {
        const qsizetype before = bench.log().size();
        bench.beacon.sendSentence("PQXY,BOO,Initialized");
        QTest::qWait(2 * BeaconSimulator::QuietMs);
        return bench.log().size() > before;
    };

    // The firmware update.
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(10))));
    bench.startByHand();
    QVERIFY(bench.driveUpdateTo(UpdateState::AwaitingInitialized));
    QVERIFY(initialized());
    QCOMPARE(bench.window.update().state(), UpdateState::SendingHeader);

    // One job at a time: the configuration write has the line once the update has stopped
    // (before its next frame).
    bench.window.update().stop();
    QCOMPARE(bench.window.update().state(), UpdateState::Stopping);
    QTRY_COMPARE(bench.window.update().state(), UpdateState::Done);
    QVERIFY(bench.window.port().isOpen());
    auto* grid = bench.child<QTableWidget>("StringGrid_Config");
    const QStringList example = {"2", "123456789", "0042", "010124"};
    for (int row = 0; row < example.size(); ++row)
        grid->item(row, 1)->setText(example[row]);
    bench.writeConfigByHand();
    QVERIFY(bench.driveConfigTo(ConfigState::AwaitingInitialized));
    QVERIFY(initialized());
    QCOMPARE(bench.window.config().state(), ConfigState::SendingRecord);
    QCOMPARE(bench.beacon.frames().size(), 0);

    // The device information, once the write has stopped: only its sentence counts, nothing
    // else is even logged.
    bench.window.config().stop();
    QCOMPARE(bench.window.config().state(), ConfigState::Done);
    bench.window.readDeviceInformation();
    QCOMPARE(bench.window.config().state(), ConfigState::AwaitingDeviceInformation);
    QVERIFY(!initialized());
    bench.beacon.setSilent(false);
    bench.window.readDeviceInformation();
    QTRY_COMPARE(bench.window.config().state(), ConfigState::Done);
    QCOMPARE(bench.dialogs.seen().last().caption, QStringLiteral("Device-Information"));

    // No job runs: everything is dropped.
    bench.beacon.setSilent(true);
    QVERIFY(!initialized());
    QCOMPARE(bench.window.update().state(), UpdateState::Done);
    QCOMPARE(bench.window.config().state(), ConfigState::Done);
}

// ---- The update file ----------------------------------------------------------------------

void TestUpdateWindow::aboutUpdateShowsThePreamble_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file chosen
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("version"); // what the panel shows afterwards
    QTest::addColumn<QString>("warning"); // empty: none

    const QByteArray header = testHeader();
    QTest::newRow("CR LF lines, blank line ends")
        << "Orvalo\r\nSWver: 2.4.1\r\n\r\n" + header + testImage(50) << "Orvalo\nSWver: 2.4.1\n\n"
        << "2.4.1"
        << "";
    QTest::newRow("LF LF LF LF ends, later version wins")
        << "SWver: 1.0\nSWver: 1.1 \n\n\n\n" + header << "SWver: 1.0\nSWver: 1.1 \n\n\n\n"
        << "1.1 "
        << "";
    QTest::newRow("no version line keeps the panel") << "Orvalo\r\n\r\n" + header << "Orvalo\n\n"
                                                     << "before"
                                                     << "";
    QTest::newRow("version without its space is none")
        << "SWver:1.0\r\n\r\n" + header << "SWver:1.0\n\n"
        << "before"
        << "";
    QTest::newRow("ends before the end of preamble")
        << QByteArray("SWver: 3.0\r\n\rX") << "SWver: 3.0\n\nX"
        << "3.0"
        << "The update file has no end of preamble: it ends before four CR or LF bytes in a row.";
    QTest::newRow("header cut short")
        << "SWver: 3.1\r\n\r\n" + header.left(20) << "SWver: 3.1\n\n"
        << "3.1"
        << "The update file is too short: only 20 of the 32 header bytes follow the end of its "
           "preamble.";
    QTest::newRow("no file chosen") << QByteArray() << "kept"
                                    << "before"
                                    << "Please open update file!";
}

void TestUpdateWindow::aboutUpdateShowsThePreamble()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, memo);
    QFETCH(QString, version);
    QFETCH(QString, warning);

    UpdateWindowBench bench;
    QVERIFY(bench.show());
    auto* memoUpdate = bench.child<QPlainTextEdit>("Memo_Update");
    auto* panel = bench.child<QLabel>("Panel_SW_new");
    memoUpdate->setPlainText(QStringLiteral("kept"));
    panel->setText(QStringLiteral("before"));

    if (!file.isEmpty())
        bench.chooseFile(bench.writeFile("fw.qxy", file));
    else
        bench.window.showUpdateFileInformation();

    QCOMPARE(memoUpdate->toPlainText(), memo);
    QCOMPARE(panel->text(), version);
    QCOMPARE(bench.dialogs.texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    if (!warning.isEmpty())
        QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Warning"));
    if (!file.isEmpty())
        QCOMPARE(bench.child<QLineEdit>("Edit_Crypt")->text(), bench.folder.filePath("fw.qxy"));
}

void TestUpdateWindow::startUpdateRefusals_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("logLine"); // "%1": the file's path
    QTest::addColumn<QString>("warning");

    const QByteArray good = updateFile(testHeader(), testImage(10));
    // The port went away and cannot be opened again (a closed port that is still there is
    // opened again for the job).
    QTest::newRow("port gone")
        << "closed" << good << "Please press \"Open COM\" in the main window first."
        << "Close this window and press \"Open COM\" in the main window first.";
    QTest::newRow("no file chosen") << "none" << good << "Please choose \"Update file\" first."
                                    << "Please choose \"Update file\" first.";
    QTest::newRow("file gone") << "gone" << good << "Failed to open %1"
                               << "Please open update file!";
    QTest::newRow("no end of preamble")
        << "" << QByteArray("SWver: 1\r\n\r") << "%2"
        << "The update file has no end of preamble: it ends before four CR or LF bytes in a row.";
    QTest::newRow("header cut short")
        << ""
        << "SWver: 1\r\n\r\n" + testHeader().left(31) << "%2"
        << "The update file is too short: only 31 of the 32 header bytes follow the end of its "
           "preamble.";
}

void TestUpdateWindow::startUpdateRefusals()
{
    QFETCH(QString, situation);
    QFETCH(QByteArray, file);
    QFETCH(QString, logLine);
    QFETCH(QString, warning);

    UpdateWindowBench bench;
    QVERIFY(bench.show());
    const QString path = bench.writeFile("fw.qxy", file);
    if (situation != QLatin1String("none"))
        bench.chooseFile(path);
    bench.dialogs.clear();
    if (situation == QLatin1String("closed")) {
        bench.window.port().close();
        PortSettings gone;
        gone.portName = QStringLiteral("/dev/ttyNoSuchAdapter0");
        bench.window.port().setSettings(gone);
    }
    if (situation == QLatin1String("gone"))
        QVERIFY(QFile::remove(path));
    const QStringList logBefore = bench.log();

    bench.window.startUpdate();

    QCOMPARE(bench.dialogs.texts(), QStringList{warning});
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Warning"));
    logLine.replace(QStringLiteral("%1"), path).replace(QStringLiteral("%2"), warning);
    QCOMPARE(bench.log(), logBefore + QStringList{logLine});
    QCOMPARE(bench.window.update().state(), UpdateState::Idle);
    QVERIFY(!bench.window.update().timer().isActive());
    QVERIFY(!bench.window.update().updateFileOpen());
    QTest::qWait(20);
    QVERIFY(bench.beacon.received().isEmpty());
}

void TestUpdateWindow::transferHoldsTheFile()
{
    UpdateWindowBench bench;
    QVERIFY(bench.show());
    const QString path = bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(100)));
    bench.chooseFile(path);
    bench.startByHand();
    QVERIFY(bench.window.update().updateFileOpen());

    // While the transfer holds the file, reading it to oneself fails.
    bench.window.showUpdateFileInformation();
    bench.chooseFile(path);
    QCOMPARE(bench.dialogs.texts(), QStringList(2, QStringLiteral("Please open update file!")));
    QCOMPARE(bench.dialogs.seen().last().caption, QStringLiteral("Warning"));

    // Another opener may share it for reading, but not have it to itself.
    ShareLockedFile other;
    QVERIFY(!other.open(path, ShareLockedFile::Sharing::Exclusive));
    QVERIFY(other.open(path, ShareLockedFile::Sharing::DenyWrite));
    other.close();

    // Closed with the update stopped: the file is free again.
    bench.answerNext(QMessageBox::Yes);
    bench.window.reject();
    QTRY_VERIFY(!bench.window.isVisible());
    QVERIFY(bench.window.port().isOpen());
    QVERIFY(!bench.window.update().updateFileOpen());
    bench.dialogs.clear();
    bench.child<QLabel>("Panel_SW_new")->clear();
    bench.window.showUpdateFileInformation();
    QVERIFY(bench.dialogs.seen().isEmpty());
    QCOMPARE(bench.child<QLabel>("Panel_SW_new")->text(), QStringLiteral("2.4.1"));
}

// ---- Binding the firmware update ----------------------------------------------------------

void TestUpdateWindow::progressBarFollowsTheUpdate_data()
{
    QTest::addColumn<qsizetype>("dataSize");
    QTest::addColumn<int>("progress"); // when the last block has gone out

    // A full block moves the bar by 6.
    QTest::newRow("three blocks") << 2 * UpdateBlock + 100 << 2 * 6;
    // The whole file is under 256 bytes: the bar still has an end, never the busy animation.
    QTest::newRow("a file under 256 bytes") << qsizetype(10) << 0;
}

void TestUpdateWindow::progressBarFollowsTheUpdate()
{
    QFETCH(qsizetype, dataSize);
    QFETCH(int, progress);

    UpdateWindowBench bench;
    QVERIFY(bench.show());
    const QByteArray file = updateFile(testHeader(), testImage(dataSize));
    bench.chooseFile(bench.writeFile("fw.qxy", file));
    auto* bar = bench.child<QProgressBar>("ProgressBar_Trans");
    int atTheEnd = -1;
    QString shownAtTheEnd;
    QObject::connect(&bench.window.update(), &BootloaderJob::logLine, bar,
                     [&](const QString& line) {
                         if (line == QLatin1String("Transmission finished")) {
                             atTheEnd = bar->value();
                             shownAtTheEnd = bar->text();
                         }
                     });
    bench.startByHand();
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), std::max(1, int(file.size() / 256)));
    QCOMPARE(bar->value(), 0);
    // The bar shows its percentage.
    QVERIFY(bar->isTextVisible());
    QCOMPARE(bar->text(), QStringLiteral("0%"));

    QVERIFY(bench.driveToEnd());
    QCOMPARE(atTheEnd, progress);
    QCOMPARE(shownAtTheEnd, QStringLiteral("%1%").arg(progress * 100 / bar->maximum()));
    // Confirmed: the bar stands at its end.
    QCOMPARE(bar->value(), bar->maximum());
    // The confirmation is a message box over the window, and the window remembers it for the
    // main window until it is shown again.
    QCOMPARE(bench.dialogs.texts(), QStringList{"Update successfully finished."});
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Information"));
    QVERIFY(bench.window.updateConfirmed());
    QVERIFY(!bench.window.update().updateFileOpen());
    QVERIFY(bench.log().contains(QStringLiteral("Waiting for the beacon to restart.")));

    bench.window.reject();
    QVERIFY(bench.show());
    QVERIFY(!bench.window.updateConfirmed());
}

void TestUpdateWindow::closingMidTransferDeliversTheLastBlock()
{
    UpdateWindowBench bench;
    QVERIFY(bench.show());
    const QByteArray data = testImage(UpdateBlock);
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), data)));
    bench.startByHand();
    QVERIFY(bench.driveUpdateTo(UpdateState::SendingBlock));

    // The last block is handed to the port and the window is closed (the technician insists)
    // before the event loop has had a chance to write anything out.
    bench.tick();
    QCOMPARE(bench.window.update().state(), UpdateState::AwaitingLastFrameSent);
    bench.answerNext(QMessageBox::Yes);
    bench.window.reject();
    QCOMPARE(bench.dialogs.texts(), QStringList{StopQuestion});
    QTRY_VERIFY(!bench.window.isVisible());
    // The whole image went out, unconfirmed: the window says so.
    QCOMPARE(bench.dialogs.texts(), (QStringList{StopQuestion, StoppedAfterTheImage}));
    QVERIFY(bench.window.port().isOpen());
    QVERIFY(!bench.window.update().updateFileOpen());
    QCOMPARE(bench.window.update().state(), UpdateState::Done);
    QTRY_COMPARE(bench.beacon.image(), data);
    // Closed before the confirmation: nothing claims success.
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    QCOMPARE(bench.dialogs.texts(), (QStringList{StopQuestion, StoppedAfterTheImage}));
    QVERIFY(!bench.window.updateConfirmed());
}

void TestUpdateWindow::lostConnectionEndsTheTransfer()
{
    UpdateWindowBench bench;
    bench.beacon.setHangUpAtFrame(1);
    QVERIFY(bench.show());
    bench.chooseFile(
        bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(2 * UpdateBlock))));
    bench.startByHand();

    QVERIFY(bench.drive([&] { return !bench.dialogs.seen().isEmpty(); }));
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Error"));
    QVERIFY(bench.dialogs.seen().first().text.startsWith(
        QStringLiteral("The connection to the beacon was lost.")));
    QVERIFY(!bench.window.port().isOpen());
    QVERIFY(!bench.window.update().updateFileOpen());
    QCOMPARE(bench.window.update().state(), UpdateState::Done);
    QVERIFY(!bench.window.update().timer().isActive());
}

// ---- Closing while a job runs, a silent bootloader ------------------------------------------

void TestUpdateWindow::escapeDuringAnUpdate_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("No: the update goes on") << false;
    QTest::newRow("Yes: the update stops") << true;
}

void TestUpdateWindow::escapeDuringAnUpdate()
{
    QFETCH(bool, stop);

    UpdateWindowBench bench;
    QVERIFY(bench.show());
    const QByteArray header = testHeader();
    const QByteArray data = testImage(3 * UpdateBlock + 100);
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(header, data)));
    bench.startByHand();
    // Two frames are out, and the beacon's "Next" for the second has asked for the third.
    QVERIFY(bench.drive([&] {
        return bench.beacon.frames().size() == 2 &&
               bench.window.update().state() == UpdateState::SendingBlock;
    }));
    const int framesBefore = int(bench.beacon.frames().size());

    // Escape, as the technician presses it: the question, window-modal, No the default.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bench.dialogs.enqueue([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        defaultButton = box->standardButton(box->defaultButton());
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        box->button(stop ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    QTest::keyClick(&bench.window, Qt::Key_Escape);
    QCOMPARE(bench.dialogs.texts(), QStringList{StopQuestion});
    // The job goes on while the question is open.
    QVERIFY(bench.window.isVisible());
    QTRY_COMPARE(defaultButton, QMessageBox::No);

    if (!stop) {
        QVERIFY(bench.driveToEnd());
        QCOMPARE(bench.beacon.image(), data);
        QCOMPARE(bench.beacon.received(), updateOnTheWire(header, data) + FirmwareRequestLine);
        QCOMPARE(bench.dialogs.texts(), (QStringList{StopQuestion, Confirmed}));
        QVERIFY(bench.window.isVisible());
        QVERIFY(bench.window.updateConfirmed());
        QCOMPARE(bench.session.entries().last().result, HistoryEntry::Result::Ok);
        return;
    }
    // Stopped before its next frame: the window closes, the session's port stays open.
    QTRY_VERIFY(!bench.window.isVisible());
    QVERIFY(bench.window.port().isOpen());
    QCOMPARE(bench.window.update().state(), UpdateState::Done);
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    QCOMPARE(bench.beacon.frames().size(), framesBefore);
    QVERIFY(bench.log().contains(QStringLiteral("Firmware update stopped by the user.")));
    // The technician learns what the beacon is left with: it answers only in its bootloader.
    QVERIFY(bench.log().contains(StoppedWithoutFirmware));
    QCOMPARE(bench.dialogs.texts(), (QStringList{StopQuestion, StoppedWithoutFirmware}));
    QVERIFY(!bench.beacon.firmwareWorking());
    QVERIFY(!bench.window.updateConfirmed());
    // The session recorded the stopped update.
    QCOMPARE(bench.session.entries().size(), 1);
    QCOMPARE(bench.session.entries().first().job, HistoryEntry::Job::FirmwareUpdate);
    QCOMPARE(bench.session.entries().first().result, HistoryEntry::Result::Stopped);
}

void TestUpdateWindow::closingDuringAConfigurationWrite()
{
    UpdateWindowBench bench;
    QVERIFY(bench.show(true));
    auto* grid = bench.child<QTableWidget>("StringGrid_Config");
    const QStringList example = {"2", "123456789", "0042", "010124"};
    for (int row = 0; row < example.size(); ++row)
        grid->item(row, 1)->setText(example[row]);
    bench.beacon.setSilent(true);
    bench.writeConfigByHand();
    QVERIFY(bench.driveConfigTo(ConfigState::AwaitingInitialized));

    bench.answerNext(QMessageBox::Yes);
    bench.window.reject();
    // After the question before the write, the question before closing.
    QCOMPARE(bench.dialogs.texts().last(),
             QStringLiteral("A configuration write is running. Stop the configuration write?"));
    QCOMPARE(bench.dialogs.texts().size(), 2);
    QTRY_VERIFY(!bench.window.isVisible());
    QVERIFY(bench.window.port().isOpen());
    QCOMPARE(bench.window.config().state(), ConfigState::Done);
    QVERIFY(bench.log().contains(QStringLiteral("Configuration write stopped by the user.")));
    QVERIFY(bench.beacon.configRecord().isEmpty());
    // The stopped write is one of the session's jobs, for the service record.
    QCOMPARE(bench.session.entries().size(), 1);
    QCOMPARE(bench.session.entries().first().job, HistoryEntry::Job::ConfigurationWrite);
    QCOMPARE(bench.session.entries().first().result, HistoryEntry::Result::Stopped);
}

void TestUpdateWindow::silentBootloader()
{
    UpdateWindowBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.show());
    bench.window.update().setAnswerTimeout(300);
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(100))));
    bench.window.startUpdate();

    // 1 s to the reset, 0.8 s to the entry command, then no "Initialized": the wait ends.
    const QString warning =
        QStringLiteral("The beacon's bootloader does not answer. Check the cable and the "
                       "beacon's power, then try again.");
    QTRY_COMPARE_WITH_TIMEOUT(bench.dialogs.texts(), QStringList{warning}, 5000);
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Warning"));
    QVERIFY(bench.log().contains(warning));
    QVERIFY(!bench.window.update().updateFileOpen());
    QCOMPARE(bench.beacon.received(), ResetLine + BootloadLine);
    QCOMPARE(bench.session.entries().size(), 1);
    QCOMPARE(bench.session.entries().first().result, HistoryEntry::Result::NoAnswer);
    // The window keeps its port for the next try; nothing runs now: closing asks nothing.
    QVERIFY(bench.window.port().isOpen());
    bench.window.reject();
    QVERIFY(!bench.window.isVisible());
    QCOMPARE(bench.dialogs.seen().size(), 1);
}

// ---- What an update leaves, and the window after it ----------------------------------------

// The technician asks to close during a transfer and answers No, again and again, with the
// real timers and a beacon that reads at the wire's pace: the update goes on untouched.
void TestUpdateWindow::answeringNoNeverDisturbsTheTransfer()
{
    constexpr int Questions = 20;
    UpdateWindowBench bench;
    bench.beacon.setPaced(true);
    QVERIFY(bench.show());
    const QByteArray header = testHeader();
    const QByteArray data = testImage(10 * UpdateBlock + 321);
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(header, data)));
    auto* start = bench.child<QPushButton>("BitBtn_Send");
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!bench.beacon.frames().isEmpty(), 5000);
    // While the transfer runs, "Start Update" is not offered, and no button takes Enter.
    QVERIFY(!start->isEnabled());
    for (auto* button : bench.window.findChildren<QPushButton*>())
        QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));

    // Each question stays open a moment, as a technician reads it, and is answered No; the next
    // one is asked a moment after that, by Escape or the window's close button in turn. The
    // Enter of a technician who answers twice reaches the window: it starts nothing.
    bench.dialogs.setHolding(true);
    int asked = 0;
    for (; asked < Questions && bench.window.update().isTransferring(); ++asked) {
        if (asked % 2 == 0)
            QTest::keyClick(&bench.window, Qt::Key_Escape);
        else
            bench.window.close();
        auto* box = bench.window.findChild<QMessageBox*>();
        QVERIFY(box);
        QCOMPARE(box->text(), StopQuestion);
        QTest::qWait(40 + QRandomGenerator::global()->bounded(160));
        box->button(QMessageBox::No)->click();
        QVERIFY(bench.window.isVisible());
        QTRY_VERIFY(!bench.window.findChild<QMessageBox*>());
        QTest::keyClick(&bench.window, Qt::Key_Return);
        QTest::keyClick(start, Qt::Key_Return);
        QTest::keyClick(start, Qt::Key_Space);
        QTest::qWait(20 + QRandomGenerator::global()->bounded(100));
    }
    bench.dialogs.setHolding(false);
    QVERIFY2(asked >= Questions, qPrintable(QStringLiteral("only %1 questions").arg(asked)));
    QCOMPARE(bench.log().count(QStringLiteral("Sending Initstring.")), 1);

    QTRY_COMPARE_WITH_TIMEOUT(bench.window.update().state(), UpdateState::Done, 30000);
    QCOMPARE(bench.dialogs.texts(), QStringList(Questions, StopQuestion) << Confirmed);
    QCOMPARE(bench.beacon.image(), data);
    QCOMPARE(bench.beacon.received(), updateOnTheWire(header, data) + FirmwareRequestLine);
    QVERIFY(bench.window.updateConfirmed());
    QVERIFY(bench.window.isVisible());
    QVERIFY(start->isEnabled());
}

void TestUpdateWindow::updateFileChangedDuringTheTransfer_data()
{
    QTest::addColumn<QByteArray>("replacement"); // what the file holds from the third frame on
    QTest::newRow("cut short") << updateFile(testHeader(), testImage(UpdateBlock / 2));
    QTest::newRow("rewritten") << updateFile(testHeader(), QByteArray(4 * UpdateBlock, 'x'));
    QTest::newRow("emptied") << QByteArray();
}

// The frames come from the copy read before the first one: whatever happens to the file
// meanwhile, the beacon gets the image as it was checked.
void TestUpdateWindow::updateFileChangedDuringTheTransfer()
{
    QFETCH(QByteArray, replacement);
    UpdateWindowBench bench;
    QVERIFY(bench.show());
    const QByteArray header = testHeader();
    const QByteArray data = testImage(3 * UpdateBlock + 100);
    const QString path = bench.writeFile("fw.qxy", updateFile(header, data));
    bench.chooseFile(path);
    bench.startByHand();
    QVERIFY(bench.drive([&] { return bench.beacon.frames().size() == 2; }));

    // Another program writes the file (the transfer's sharing lock is advisory).
    bench.writeFile("fw.qxy", replacement);

    QVERIFY(bench.driveToEnd());
    QCOMPARE(bench.beacon.image(), data);
    QCOMPARE(bench.beacon.received(), updateOnTheWire(header, data) + FirmwareRequestLine);
    QCOMPARE(bench.dialogs.texts(), QStringList{Confirmed});
}

// After a confirmed update the window shows the firmware the beacon reports, and takes the
// next job on the same port without being closed: the same update again, and the device
// information.
void TestUpdateWindow::jobsAfterAFinishedUpdate()
{
    UpdateWindowBench bench;
    QSignalSpy ends(&bench.window.update(), &BootloaderSession::finished);
    QVERIFY(ends.isValid());
    // The file claims one version; the beacon runs another once flashed.
    bench.beacon.setFlashedVersion(QStringLiteral("2.4.7"));
    QVERIFY(bench.show(true));
    auto* current = bench.child<QLabel>("Panel_SW_old");
    QCOMPARE(current->text(), QStringLiteral("2.3"));
    const QByteArray header = testHeader();
    const QByteArray data = testImage(UpdateBlock + 200);
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(header, data, "9.9")));
    QCOMPARE(bench.child<QLabel>("Panel_SW_new")->text(), QStringLiteral("9.9"));

    auto* start = bench.child<QPushButton>("BitBtn_Send");
    for (int run = 1; run <= 2; ++run) {
        bench.beacon.clearTranscript();
        start->click();
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), run, 15000);
        const auto result = ends.last().first().value<UpdateResult>();
        QVERIFY(result.confirmed());
        QCOMPARE(result.firmwareAfter, QStringLiteral("2.4.7"));
        QCOMPARE(current->text(), QStringLiteral("2.4.7"));
        QCOMPARE(bench.beacon.received(), updateOnTheWire(header, data) + FirmwareRequestLine);
        QVERIFY(bench.window.port().isOpen());
        QVERIFY(bench.window.isVisible());
    }
    QCOMPARE(bench.dialogs.texts(), (QStringList{Confirmed, Confirmed}));
    // The log tells where the version comes from.
    QVERIFY(bench.log().contains(QStringLiteral("The beacon reports firmware 2.4.7 after its "
                                                "restart.")));

    // Read Config right after: the beacon announces itself with the new version.
    bench.beacon.clearTranscript();
    bench.child<QPushButton>("BitBtn_ReadConf")->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.window.config().state(), ConfigState::Done, 10000);
    QCOMPARE(bench.beacon.received(), ResetLine);
    QCOMPARE(bench.dialogs.seen().last().caption, QStringLiteral("Device-Information"));
    QVERIFY(bench.dialogs.texts().last().contains(QStringLiteral("\nSoftware version: 2.4.7\n")));
}

// One job at a time on the session both windows share: while the main window's Load runs, the
// update window offers nothing that would start a second job, and a start asked for all the
// same is refused with the reason, nothing sent.
void TestUpdateWindow::controlsFollowTheSession()
{
    UpdateWindowBench bench;
    QVERIFY(bench.show(true));
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(10))));
    auto* start = bench.child<QPushButton>("BitBtn_Send");
    auto* readConfig = bench.child<QPushButton>("BitBtn_ReadConf");
    auto* writeConfig = bench.child<QPushButton>("BitBtn_SendConfig");
    QVERIFY(start->isEnabled() && readConfig->isEnabled() && writeConfig->isEnabled());

    RecordingPrompts mainWindow;
    QVERIFY(bench.session.startLoad(mainWindow));
    QVERIFY(!start->isEnabled());
    QVERIFY(!readConfig->isEnabled());
    QVERIFY(!writeConfig->isEnabled());
    QVERIFY(bench.child<QPushButton>("BitBtnOpenCrypt")->isEnabled());
    bench.dialogs.clear();
    bench.window.startUpdate();
    QCOMPARE(bench.dialogs.texts(),
             QStringList{"Load is running on this port: Firmware update can start once it has "
                         "ended."});
    QCOMPARE(bench.window.update().state(), UpdateState::Idle);

    QTRY_COMPARE_WITH_TIMEOUT(bench.session.runningJob(), BeaconSession::Job::None, 10000);
    QVERIFY(start->isEnabled() && readConfig->isEnabled() && writeConfig->isEnabled());
    // Only the Load's sentences went out.
    for (const QByteArray& sentence : bench.beacon.sentences())
        QVERIFY2(sentence.startsWith("$PQXY,GET,"), sentence.constData());
}

QTEST_MAIN(TestUpdateWindow)
#include "tst_updatewindow.moc"
