// The main window against a simulated beacon: start state, connection states, what goes over
// the wire and into the log, and how the window binds the MMSI scan: its fields, its messages
// and the DK road into the update window.
#include "tests/support/LayoutChecks.h"
#include "tests/support/SimFixture.h"

#include "jobs/BootloaderSession.h"
#include "record/TechnicianSetting.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/UpdateFiles.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startState();
    void cancelledPortDialogChangesNothing();
    void portThatCannotBeOpened();
    void openAndCloseConnection();
    void nothingSentWhileClosed();
    void receivedLinesAreLogged();

    void loadFillsTheFields();
    void saveRefusalIsAnErrorBox();
    void saveWritesWhatWasTyped();
    void dkUpdateHandsOverToTheUpdateWindow_data();
    void dkUpdateHandsOverToTheUpdateWindow();
    void failedDkScanEndsTheDkRoad();

    void statusLineSaysWhoAnswers_data();
    void statusLineSaysWhoAnswers();
    void loadRightAfterOpenCom();
    void incompleteLoadKeepsTheMotherships();

    void initTestCase();
    void everyMmsiSaysWhatItIs();
    void saveQuestionsSuspiciousEntries_data();
    void saveQuestionsSuspiciousEntries();
    void ownMmsiOfAConvertedBeaconMustKeep972();
    void serviceRecordOfTheSession();

    void firmwareVersionAfterLoad_data();
    void firmwareVersionAfterLoad();
    void layoutGrowsAndShrinks_data();
    void layoutGrowsAndShrinks();
    void tabFollowsTheReadingOrder_data();
    void tabFollowsTheReadingOrder();
    void shipTableIsOneTabStop();
    void menusByKeyboard();
    void crewProgrammingTakesTheGridsShips();
    void aboutNamesToolVersionQtAndLicense();
    void closingAsksAboutTypedMmsis_data();
    void closingAsksAboutTypedMmsis();
    void saveBeforeAnyLoad();
    void loadAsksBeforeDiscardingTyping_data();
    void loadAsksBeforeDiscardingTyping();
    void deleteClearsAShipCell_data();
    void deleteClearsAShipCell();
    void logFollowsTheNewestLineUnlessScrolledUp();
    void maximisedWindowGivesItsRoomToTableAndLog();
};

namespace {

const QString kSaved = QStringLiteral("Programming successful.");

bool updateMenuVisible(SimFixture& bench)
{
    return bench.mainChild<QAction>("MenuItem_Update")->isVisible();
}

void verifyClosedState(SimFixture& bench)
{
    QCOMPARE(bench.mainChild<QToolButton>("SpeedButton_COM_Port")->text(),
             QStringLiteral("Open COM"));
    auto* panel = bench.mainChild<QLabel>("Panel_Connected");
    QCOMPARE(panel->text(), QStringLiteral("disconnected"));
    QVERIFY(panel->palette().color(QPalette::Window) != QColor(0, 255, 0));
    QVERIFY(!bench.mainChild<QPushButton>("Button_Connect")->isEnabled());
    QVERIFY(!bench.mainChild<QPushButton>("Button_Save")->isEnabled());
    QVERIFY(!updateMenuVisible(bench));
}

// The window with its jobs, and the update window played by the test: every request for it is
// recorded; a DK-Update's firmware update runs on the main window's session, as the update
// window runs it (confirmed or not, as the test says), and the window is "closed" once it has
// ended. A plain request is closed at once.
class ScanWindowBench : public SimFixture {
public:
    ScanWindowBench()
    {
        QObject::disconnect(&mainWindow(), &MainWindow::updateRequested, nullptr, nullptr);
        QObject::connect(&mainWindow(), &MainWindow::updateRequested, &mainWindow(),
                         [this](const UpdateRequest& request) { playUpdateWindow(request); });
    }

    QLineEdit* ownMmsi() { return mainChild<QLineEdit>("Edit_OwnMMSI"); }
    QTableWidget* grid() { return mainChild<QTableWidget>("StringGrid_ShipID"); }
    QProgressBar* progressBar() { return mainChild<QProgressBar>("ProgressBar_Comm"); }
    QLabel* status() { return mainChild<QLabel>("Label_BeaconStatus"); }
    MmsiScan& scan() { return mainWindow().scan(); }

    QStringList cells()
    {
        QStringList texts;
        for (int row = 0; row < 8; ++row)
            texts.append(grid()->item(row, 1)->text());
        return texts;
    }

    // A click into the own-MMSI field, answered with the default admin password.
    bool unlockAdmin()
    {
        dialogs.enqueue([](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_Passwort"));
            QTest::keyClicks(edit, QStringLiteral("marlin7Q"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(ownMmsi(), Qt::LeftButton);
        const bool unlocked = QTest::qWaitFor([this] { return mainWindow().isAdmin(); }, 3000);
        dialogs.clear();
        return unlocked;
    }

    // Gives the main window the keyboard (a closed prompt does not hand it back on a
    // display without a window manager).
    bool activate()
    {
        mainWindow().activateWindow();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &mainWindow(); });
    }

    // What the technician types replaces what the field shows.
    void typeOwnMmsi(const QString& text)
    {
        ownMmsi()->selectAll();
        QTest::keyClicks(ownMmsi(), text);
    }

    // Types `text` into slot `row`'s cell as the technician does: the first key opens the
    // cell's editor, Enter commits it (on the next turn of the event loop).
    void typeIntoSlot(int row, const QString& text)
    {
        grid()->setCurrentCell(row, 1);
        QTest::keyClick(grid(), text.at(0).toLatin1());
        auto* editor = grid()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid()->item(row, 1)->text(), text);
    }

    bool load()
    {
        mainChild<QPushButton>("Button_Connect")->click();
        return waitForScanEnd();
    }

    bool waitForScanEnd()
    {
        return QTest::qWaitFor(
            [this] {
                return scan().state() == MmsiScan::State::Done && !scan().timer().isActive();
            },
            15000);
    }

    QStringList wireBodies()
    {
        QStringList bodies;
        for (const QByteArray& sentence : beacon.sentences())
            bodies.append(QString::fromLatin1(sentence.mid(1, sentence.lastIndexOf('*') - 1)));
        return bodies;
    }

    // What the update window was asked for with: whether a DK-Update waited for its firmware
    // update, and admin mode.
    struct HandOver {
        bool dkUpdate = false;
        bool admin = false;
    };

    bool confirmUpdate = true;
    QList<HandOver> handOvers;
    QStringList logAtHandOver;
    int progressAtHandOver = -1;
    bool portOpenAtHandOver = true;
    // The update window has been "closed" as often as it was asked for.
    bool updateWindowClosed() const { return m_closed == handOvers.size(); }

private:
    // The update window's part, played: the DK road's firmware update on the main window's
    // session.
    struct PlayedUpdateWindow {
        RecordingPrompts prompts;
        QTemporaryDir folder;
        QMetaObject::Connection ended;
    };

    void playUpdateWindow(const UpdateRequest& request)
    {
        BeaconSession& session = mainWindow().session();
        handOvers.append({session.dkUpdate().awaitsFirmwareUpdate(), request.admin});
        logAtHandOver = mainLog();
        progressAtHandOver = progressBar()->value();
        portOpenAtHandOver = mainWindow().port().isOpen();
        if (!handOvers.last().dkUpdate) {
            QTimer::singleShot(0, &mainWindow(), [this] { closeUpdateWindow(); });
            return;
        }
        if (m_played)
            QObject::disconnect(m_played->ended);
        m_played = std::make_unique<PlayedUpdateWindow>();
        if (!confirmUpdate) {
            beacon.setRestartSilent(true);
            session.update().setRestartTimeout(200);
        }
        const QString path = m_played->folder.filePath(QStringLiteral("fw.qxy"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(updateFile(testHeader(), testImage(UpdateBlock + 10))) < 0)
            qFatal("cannot write %s", qPrintable(path));
        file.close();
        m_played->ended = QObject::connect(
            &session.update(), &BootloaderSession::finished, &mainWindow(),
            [this] { closeUpdateWindow(); }, Qt::QueuedConnection);
        session.startFirmwareUpdate(m_played->prompts, path, QString());
    }

    void closeUpdateWindow()
    {
        ++m_closed;
        mainWindow().updateWindowClosed();
    }

    std::unique_ptr<PlayedUpdateWindow> m_played;
    int m_closed = 0;
};

} // namespace

void TestMainWindow::initTestCase()
{
    // Never the technician's own settings (the technician's name goes there).
    startWithFreshSettings();
}

// ---- Layout and connection ------------------------------------------------------------------

void TestMainWindow::startState()
{
    SimFixture bench;
    MainWindow& window = bench.mainWindow();
    QCOMPARE(window.windowTitle(), QStringLiteral("Orvalo  2.3"));
    // The size it has always opened with, wider than the design's 291 by the grid's station
    // column, and a line taller for the firmware version.
    const QSize client = window.centralWidget()->size();
    QCOMPARE(client.width(), 491);
    QVERIFY2(client.height() >= 497 && client.height() <= 497 + 40,
             qPrintable(QString::number(client.height())));
    verifyClosedState(bench);

    // Load above Save, both of their old size at least.
    auto* load = bench.mainChild<QPushButton>("Button_Connect");
    auto* save = bench.mainChild<QPushButton>("Button_Save");
    QCOMPARE(load->text(), QStringLiteral("Load"));
    QCOMPARE(load->x(), save->x());
    QVERIFY(load->geometry().bottom() < save->y());
    QVERIFY(load->width() >= 104 && load->height() >= 41);
    QCOMPARE(save->size(), load->size());
    auto* progress = bench.mainChild<QProgressBar>("ProgressBar_Comm");
    QCOMPARE(progress->value(), 0);
    QVERIFY(progress->isTextVisible());
    QCOMPARE(progress->text(), QStringLiteral("0%"));
    // Only shown until admin mode.
    QCOMPARE(bench.mainChild<QLineEdit>("Edit_OwnMMSI")->isReadOnly(), true);
    QCOMPARE(bench.mainChild<QLabel>("Label_FirmwareVersion")->text(), QString());

    auto* grid = bench.mainChild<QTableWidget>("StringGrid_ShipID");
    QCOMPARE(grid->rowCount(), 8);
    QCOMPARE(grid->columnCount(), 3);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("ShipID #1"));
    QCOMPARE(grid->item(7, 0)->text(), QStringLiteral("ShipID #8"));
    QCOMPARE(grid->columnWidth(0), 64);
    QCOMPARE(grid->columnWidth(1), 100);
    QVERIFY(!(grid->item(0, 2)->flags() & Qt::ItemIsEditable));
    QCOMPARE(grid->rowHeight(0), 24);

    // The log, Clear and DK-Update belong to admin mode; the File menu is there from the start.
    // The log is not even made before its first line or admin mode.
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("Memo1")));
    QVERIFY(!bench.mainChild<QWidget>("Button_Clear")->isVisible());
    auto* dkUpdate = bench.mainChild<QPushButton>("Button_DK_Update");
    QVERIFY(!dkUpdate->isVisible());
    QVERIFY(!dkUpdate->isEnabled());
    QVERIFY(bench.mainChild<QMenu>("MenuItem_File")->menuAction()->isVisible());
    // No indicator shows: none of them tells anything yet.
    QVERIFY(!bench.mainChild<QWidget>("SpeedButton_MMSI7")->isVisible());
    QVERIFY(!bench.mainChild<QWidget>("SpeedButton_Own")->isVisible());
    QVERIFY(!window.isAdmin());
    QVERIFY(!window.dkUpdate());
}

void TestMainWindow::cancelledPortDialogChangesNothing()
{
    SimFixture bench;
    bench.chosenPort = QString();
    bench.clickComButton();
    QVERIFY(!bench.mainWindow().port().isOpen());
    verifyClosedState(bench);
    QVERIFY(bench.dialogs.seen().isEmpty());
}

void TestMainWindow::portThatCannotBeOpened()
{
    SimFixture bench;
    bench.chosenPort = QStringLiteral("/dev/ttyDOESNOTEXIST");
    QVERIFY(!bench.connectMain());
    QCOMPARE(bench.dialogs.seen().size(), 1);
    QVERIFY(bench.dialogs.seen().first().text.startsWith(QStringLiteral("Cannot open COM-Port!")));
    verifyClosedState(bench);
}

void TestMainWindow::openAndCloseConnection()
{
    ScanWindowBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.connectMain());
    QCOMPARE(bench.mainChild<QToolButton>("SpeedButton_COM_Port")->text(),
             QStringLiteral("Close COM"));
    // Open, but nobody answers who is there: "no answer" on amber, never green.
    auto* panel = bench.mainChild<QLabel>("Panel_Connected");
    QTRY_COMPARE(panel->text(), QStringLiteral("no answer"));
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(255, 191, 0));
    QVERIFY(bench.mainChild<QPushButton>("Button_Connect")->isEnabled());
    QVERIFY(bench.mainChild<QPushButton>("Button_Save")->isEnabled());
    QVERIFY(updateMenuVisible(bench));

    // Load's first request (its tick driven here): framed, CR LF, 19 bytes on the wire, and
    // logged as sent.
    bench.mainChild<QPushButton>("Button_Connect")->click();
    bench.scan().tick();
    bench.scan().timer().stop();
    QTRY_COMPARE(bench.beacon.received(), QByteArray("$PQXY,GET,MMSI*4C\r\n"));
    QCOMPARE(bench.beacon.received().size(), 19);
    QCOMPARE(bench.mainLog(), QStringList{QStringLiteral("--> $PQXY,GET,MMSI*4C")});

    // Closing empties the configuration fields but keeps the log.
    bench.ownMmsi()->setText(QStringLiteral("123456789"));
    bench.grid()->item(3, 1)->setText(QStringLiteral("1"));
    bench.clickComButton();
    QVERIFY(!bench.mainWindow().port().isOpen());
    verifyClosedState(bench);
    QVERIFY(bench.ownMmsi()->text().isEmpty());
    QVERIFY(bench.grid()->item(3, 1)->text().isEmpty());
    QCOMPARE(bench.mainLog(), QStringList{QStringLiteral("--> $PQXY,GET,MMSI*4C")});
    QVERIFY(bench.dialogs.seen().isEmpty());
}

void TestMainWindow::nothingSentWhileClosed()
{
    ScanWindowBench bench;
    // A tick while the port is closed (the Load button is disabled then: its handler alone).
    bench.mainWindow().load();
    bench.scan().tick();
    bench.scan().timer().stop();
    // Nothing was held back for later either.
    QVERIFY(bench.connectMain());
    QTest::qWait(50);
    QVERIFY(bench.mainLog().isEmpty());
    QVERIFY(bench.beacon.received().isEmpty());
}

void TestMainWindow::receivedLinesAreLogged()
{
    SimFixture bench;
    QVERIFY(bench.connectMain());
    bench.beacon.sendRaw("$GPRMC,1,2*00\r\n");
    QTRY_COMPARE(bench.mainLog(), QStringList{QStringLiteral("$GPRMC,1,2*00")});
}

// ---- The scan's fields and messages -------------------------------------------------------

void TestMainWindow::loadFillsTheFields()
{
    ScanWindowBench bench;
    BeaconSimulator::Ships ships;
    ships[0] = QStringLiteral("211000001");
    ships[7] = QStringLiteral("211000008");
    bench.beacon.setShips(ships);
    QVERIFY(bench.connectMain());
    bench.grid()->item(4, 1)->setText(QStringLiteral("211000005")); // emptied by the Load

    bench.mainChild<QPushButton>("Button_Connect")->click();
    QVERIFY(bench.waitForScanEnd());

    QCOMPARE(bench.ownMmsi()->text(), QStringLiteral("211234567"));
    QStringList expected(8);
    expected[0] = QStringLiteral("211000001");
    expected[7] = QStringLiteral("211000008");
    QCOMPARE(bench.cells(), expected);
    QCOMPARE(bench.progressBar()->value(), 100);
    QVERIFY(bench.dialogs.seen().isEmpty());
}

void TestMainWindow::saveRefusalIsAnErrorBox()
{
    ScanWindowBench bench;
    // The own MMSI is typed in admin mode, over what a Load read.
    QVERIFY(bench.unlockAdmin());
    QVERIFY(bench.connectMain());
    QVERIFY(bench.load());
    bench.beacon.clearTranscript();
    const QStringList logBefore = bench.mainLog();
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bench.dialogs.enqueue([&icon](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            icon = box->icon();
        ModalAnswerer::pressOk(dialog);
    });
    bench.ownMmsi()->setText(QStringLiteral("123"));
    bench.grid()->item(4, 1)->setText(QStringLiteral("21100000"));

    bench.mainChild<QPushButton>("Button_Save")->click();

    // The message names the slot, and the refused cell is selected for correcting.
    QCOMPARE(bench.dialogs.texts(),
             QStringList{QStringLiteral("ShipID #5: Ships MMSI must be 9 digits long!")});
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Error"));
    QTRY_COMPARE(icon, QMessageBox::Critical);
    QCOMPARE(bench.grid()->currentRow(), 4);
    QCOMPARE(bench.grid()->currentColumn(), 1);
    // The own MMSI passed and is shown padded; the refused cell stays for correcting.
    QCOMPARE(bench.ownMmsi()->text(), QStringLiteral("000000123"));
    QCOMPARE(bench.grid()->item(4, 1)->text(), QStringLiteral("21100000"));
    QVERIFY(!bench.scan().timer().isActive());
    QCOMPARE(bench.mainLog(), logBefore);
    QVERIFY(bench.wireBodies().isEmpty());
}

void TestMainWindow::saveWritesWhatWasTyped()
{
    ScanWindowBench bench;
    QVERIFY(bench.connectMain());
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QVERIFY(bench.waitForScanEnd());
    bench.beacon.clearTranscript();

    // The own MMSI is typed in admin mode (outside it, tst_admin shows, nothing typed counts).
    QVERIFY(bench.unlockAdmin());
    bench.typeOwnMmsi(QStringLiteral("211999999"));
    bench.grid()->item(2, 1)->setText(QStringLiteral("211000003"));
    bench.mainChild<QPushButton>("Button_Save")->click();
    QVERIFY(bench.waitForScanEnd());

    QCOMPARE(bench.dialogs.texts(), QStringList{kSaved});
    QCOMPARE(bench.wireBodies().first(), QStringLiteral("PQXY,SET,MMSI,211999999"));
    QCOMPARE(bench.beacon.ownMmsi(), QStringLiteral("211999999"));
    QCOMPARE(bench.beacon.ships()[2], QStringLiteral("211000003"));
    // Refilled from the read-back.
    QCOMPARE(bench.ownMmsi()->text(), QStringLiteral("211999999"));
    QCOMPARE(bench.grid()->item(2, 1)->text(), QStringLiteral("211000003"));
    QVERIFY(bench.handOvers.isEmpty());
}

// ---- The DK road ----------------------------------------------------------------------------

void TestMainWindow::dkUpdateHandsOverToTheUpdateWindow_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("update confirmed") << true;
    QTest::newRow("update not confirmed") << false;
}

void TestMainWindow::dkUpdateHandsOverToTheUpdateWindow()
{
    QFETCH(bool, confirmed);

    ScanWindowBench bench;
    bench.confirmUpdate = confirmed;
    QVERIFY(bench.connectMain());

    bench.mainWindow().startDkUpdate();
    QVERIFY(bench.mainWindow().dkUpdate());
    QTRY_COMPARE(bench.handOvers.size(), 1);

    // The scan converted the beacon's MMSI before anything was handed over.
    QCOMPARE(bench.wireBodies(), (QStringList{QStringLiteral("PQXY,GET,MMSI"),
                                              QStringLiteral("PQXY,SET,MMSI,972234567"),
                                              QStringLiteral("PQXY,GET,MMSI")}));
    QCOMPARE(bench.beacon.ownMmsi(), QStringLiteral("972234567"));
    const ScanWindowBench::HandOver& handOver = bench.handOvers.first();
    QVERIFY(handOver.dkUpdate);
    QCOMPARE(bench.mainWindow().session().firmware(), QStringLiteral("2.3"));
    QVERIFY(!handOver.admin);
    // The update window works on the same session, on the port that stays open, and the
    // converted MMSI stays in view.
    QVERIFY(bench.portOpenAtHandOver);
    QCOMPARE(bench.ownMmsi()->text(), QStringLiteral("972234567"));
    QVERIFY(bench.logAtHandOver.size() >= 2);
    QCOMPARE(bench.logAtHandOver.mid(bench.logAtHandOver.size() - 2),
             (QStringList{kSaved, QStringLiteral("Start Bootload.")}));

    // Once the update window has closed, only an update the bootloader confirmed is reported
    // as done; the port stays open either way.
    QTRY_VERIFY_WITH_TIMEOUT(bench.updateWindowClosed(), 15000);
    const QStringList log = bench.mainLog();
    QVERIFY(log.size() > bench.logAtHandOver.size());
    QVERIFY(bench.progressAtHandOver < 100);
    if (confirmed) {
        QCOMPARE(log.at(bench.logAtHandOver.size()), QStringLiteral("Bootload finished."));
        QCOMPARE(bench.progressBar()->value(), 100);
        QVERIFY(bench.mainWindow().port().isOpen());
    } else {
        QCOMPARE(log.mid(bench.logAtHandOver.size()),
                 QStringList{QStringLiteral("Bootload not confirmed.")});
        QCOMPARE(bench.progressBar()->value(), bench.progressAtHandOver);
        QVERIFY(bench.mainWindow().port().isOpen());
    }
    // Only the question before the conversion (answered Yes), nothing about the outcome.
    QCOMPARE(bench.dialogs.texts().size(), 1);
    QVERIFY(bench.dialogs.texts().first().startsWith(
        QStringLiteral("Convert beacon 211234567 to 972234567 and update its firmware with ")));
    QVERIFY(!bench.mainWindow().dkUpdate());
    // No update file is chosen in this window: DK-Update waits for one.
    QVERIFY(!bench.mainChild<QPushButton>("Button_DK_Update")->isEnabled());
}

void TestMainWindow::failedDkScanEndsTheDkRoad()
{
    ScanWindowBench bench;
    QVERIFY(bench.unlockAdmin());
    QVERIFY(bench.connectMain());
    // A Load first: the beacon's firmware is known, so the Save below runs its indexed job.
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QVERIFY(bench.waitForScanEnd());

    // The beacon falls silent during the DK-Update: its scan runs out (ticks driven here).
    bench.beacon.setSilent(true);
    bench.mainWindow().startDkUpdate();
    for (int tick = 0; tick < 40 && bench.scan().state() != MmsiScan::State::Done; ++tick)
        bench.scan().tick();
    bench.scan().timer().stop();
    QCOMPARE(bench.dialogs.texts(),
             QStringList{QStringLiteral("No information! Please check COM-Port.")});
    QVERIFY(!bench.mainWindow().dkUpdate());

    // Back again: a successful Save is only a Save.
    bench.beacon.setSilent(false);
    bench.typeOwnMmsi(QStringLiteral("211234567"));
    bench.mainChild<QPushButton>("Button_Save")->click();
    QVERIFY(bench.waitForScanEnd());
    QCOMPARE(bench.dialogs.texts().last(), kSaved);
    QVERIFY(bench.handOvers.isEmpty());
    QVERIFY(!bench.mainLog().contains(QStringLiteral("Start Bootload.")));

    // And File -> Update afterwards is a plain update.
    bench.mainChild<QAction>("MenuItem_Update")->trigger();
    QCOMPARE(bench.handOvers.size(), 1);
    QVERIFY(!bench.handOvers.first().dkUpdate);
}

// ---- Who answers, and an incomplete Load ----------------------------------------------------

void TestMainWindow::statusLineSaysWhoAnswers_data()
{
    QTest::addColumn<QString>("beacon"); // "indexed", "older" or "silent"
    QTest::addColumn<QString>("status"); // "%1": the port's name
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QColor>("colour");

    const QColor green(0, 255, 0);
    const QColor amber(255, 191, 0);
    QTest::newRow("indexed firmware") << "indexed"
                                      << "Beacon 211234567 answers (firmware 2.3)."
                                      << "connected" << green;
    QTest::newRow("older firmware") << "older"
                                    << "Beacon 211234567 answers."
                                    << "connected" << green;
    QTest::newRow("no beacon") << "silent"
                               << "No beacon answers on %1. Check the cable and the port."
                               << "no answer" << amber;
}

void TestMainWindow::statusLineSaysWhoAnswers()
{
    QFETCH(QString, beacon);
    QFETCH(QString, status);
    QFETCH(QString, panel);
    QFETCH(QColor, colour);

    ScanWindowBench bench;
    bench.beacon.setGeneration(beacon == QLatin1String("older")
                                   ? BeaconSimulator::Generation::Older
                                   : BeaconSimulator::Generation::Indexed);
    bench.beacon.setSilent(beacon == QLatin1String("silent"));
    bench.clickComButton();
    QVERIFY(bench.mainWindow().port().isOpen());

    status.replace(QStringLiteral("%1"), bench.beacon.portName());
    QTRY_COMPARE_WITH_TIMEOUT(bench.status()->text(), status, 3000);
    // The panel says whether a beacon answers on the open port: green only when one does.
    auto* connectedPanel = bench.mainChild<QLabel>("Panel_Connected");
    QCOMPARE(connectedPanel->text(), panel);
    QCOMPARE(connectedPanel->palette().color(QPalette::Window), colour);
    // The same request as a Load, nothing written: once an answer came, or three times 400 ms
    // apart without one.
    const QStringList asked = bench.wireBodies();
    QCOMPARE(asked, QStringList(beacon == QLatin1String("silent") ? 3 : 1,
                                QStringLiteral("PQXY,GET,MMSI")));
    QVERIFY(bench.dialogs.seen().isEmpty());
    // Closing forgets it.
    bench.clickComButton();
    QVERIFY(bench.status()->text().isEmpty());
}

void TestMainWindow::loadRightAfterOpenCom()
{
    // Load pressed while the window still asks who answers: the question gives way, and the
    // Load's traffic is the Load's alone.
    ScanWindowBench bench;
    BeaconSimulator::Ships ships;
    ships[1] = QStringLiteral("211000002");
    bench.beacon.setShips(ships);
    bench.clickComButton();
    QVERIFY(bench.mainWindow().probe().isRunning());
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QVERIFY(!bench.mainWindow().probe().isRunning());
    QVERIFY(bench.waitForScanEnd());

    QStringList load{QStringLiteral("PQXY,GET,MMSI")};
    for (int slot = 0; slot < 8; ++slot)
        load.append(QStringLiteral("PQXY,GET,NSHID,%1").arg(slot));
    // The question's one request went out at Open COM; the Load's follow as they always do.
    QCOMPARE(bench.wireBodies(), QStringList{QStringLiteral("PQXY,GET,MMSI")} + load);
    QCOMPARE(bench.cells().at(1), QStringLiteral("211000002"));
    QCOMPARE(bench.status()->text(), QStringLiteral("Beacon 211234567 answers (firmware 2.3)."));
    QVERIFY(bench.dialogs.seen().isEmpty());
}

void TestMainWindow::incompleteLoadKeepsTheMotherships()
{
    ScanWindowBench bench;
    BeaconSimulator::Ships ships;
    ships[3] = QStringLiteral("211000004");
    ships[4] = QStringLiteral("211000005");
    ships[6] = QStringLiteral("211000007");
    bench.beacon.setShips(ships);
    // Slot 7 never answers its read.
    QObject::connect(&bench.beacon, &BeaconSimulator::sentenceReceived, &bench.beacon,
                     [&bench](const QByteArray& sentence) {
                         bench.beacon.setSilent(sentence.startsWith("$PQXY,GET,NSHID,7*"));
                     });
    QVERIFY(bench.connectMain());

    bench.mainChild<QPushButton>("Button_Connect")->click();
    QVERIFY(bench.waitForScanEnd());
    const QString incomplete =
        QStringLiteral("Load incomplete: ShipID #8 did not answer. Load again before saving.");
    QCOMPARE(bench.dialogs.texts(), QStringList{incomplete});
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Warning"));
    QCOMPARE(bench.grid()->item(7, 2)->text(), QStringLiteral("not read"));
    QCOMPARE(bench.grid()->item(6, 2)->text(), QStringLiteral("ship station, Germany"));

    // Save as shown: slot 8 would go out as free. Refused, after the values' own checks, and
    // nothing reaches the beacon.
    bench.beacon.clearTranscript();
    bench.mainChild<QPushButton>("Button_Save")->click();
    QTRY_COMPARE(
        bench.dialogs.texts().last(),
        QStringLiteral("ShipID #8 was not read from the beacon. Load again before saving."));
    QTest::qWait(200);
    QVERIFY(bench.beacon.received().isEmpty());
    QCOMPARE(bench.beacon.ships()[7], QString());
    QCOMPARE(bench.beacon.ships()[6], QStringLiteral("211000007"));
    // The Load is in the service record as it ended; the Save refused before anything was sent
    // is no job.
    const QList<ServiceRecord::Job> jobs = bench.mainWindow().serviceRecord().jobs;
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.at(0).what, QStringLiteral("Load"));
    QCOMPARE(jobs.at(0).result, incomplete);
    QVERIFY(!jobs.at(0).ok);

    // The technician types into the slot: it is the technician's value now, and the Save goes.
    bench.beacon.setSilent(false);
    QObject::disconnect(&bench.beacon, &BeaconSimulator::sentenceReceived, nullptr, nullptr);
    bench.grid()->item(7, 1)->setText(QStringLiteral("232000004"));
    QCOMPARE(bench.grid()->item(7, 2)->text(), QStringLiteral("ship station, United Kingdom"));
    bench.mainChild<QPushButton>("Button_Save")->click();
    QVERIFY(bench.waitForScanEnd());
    QCOMPARE(bench.dialogs.texts().last(), kSaved);
    QCOMPARE(bench.beacon.ships()[6], QStringLiteral("211000007"));
    QCOMPARE(bench.beacon.ships()[7], QStringLiteral("232000004"));
}

// ---- What every MMSI is, and questions before a Save ---------------------------------------

void TestMainWindow::everyMmsiSaysWhatItIs()
{
    ScanWindowBench bench;
    bench.beacon.setShips({QStringLiteral("211000001"), QString(), QStringLiteral("972123456"),
                           QString(), QString(), QString(), QString(),
                           QStringLiteral("200000008")});
    QVERIFY(bench.connectMain());
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QVERIFY(bench.waitForScanEnd());

    QCOMPARE(bench.mainChild<QLabel>("Label_OwnMMSIKind")->text(),
             QStringLiteral("ship station, Germany"));
    QCOMPARE(bench.grid()->item(0, 2)->text(), QStringLiteral("ship station, Germany"));
    QCOMPARE(bench.grid()->item(1, 2)->text(), QString());
    QCOMPARE(bench.grid()->item(2, 2)->text(), QStringLiteral("man-overboard device"));
    QCOMPARE(bench.grid()->item(7, 2)->text(), QStringLiteral("ship station, MID 200 unknown"));
    // What the technician types is described at once; a closed port leaves nothing behind.
    bench.grid()->item(1, 1)->setText(QStringLiteral("232000004"));
    QCOMPARE(bench.grid()->item(1, 2)->text(), QStringLiteral("ship station, United Kingdom"));
    bench.clickComButton();
    QCOMPARE(bench.mainChild<QLabel>("Label_OwnMMSIKind")->text(), QString());
    QCOMPARE(bench.grid()->item(1, 2)->text(), QString());
}

void TestMainWindow::saveQuestionsSuspiciousEntries_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("doubt");
    QTest::addColumn<bool>("answerYes");

    const auto cells = [](std::initializer_list<std::pair<int, const char*>> filled) {
        QStringList texts(8);
        for (const auto& [row, text] : filled)
            texts[row] = QString::fromLatin1(text);
        return texts;
    };
    const struct {
        const char* name;
        QStringList cells;
        const char* doubt;
    } cases[] = {
        {"man-overboard number", cells({{1, "972123456"}}),
         "ShipID #2: 972123456 is not a ship (man-overboard device)."},
        {"MID of no country", cells({{0, "200000001"}}),
         "ShipID #1: the MID 200 of 200000001 belongs to no country."},
        {"the same ship twice", cells({{0, "211000001"}, {5, "211000001"}}),
         "ShipID #1 and ShipID #6 hold the same MMSI 211000001."},
        {"the beacon's own MMSI", cells({{3, "211234567"}}),
         "ShipID #4 holds the beacon's own MMSI 211234567."},
    };
    for (const auto& row : cases) {
        QTest::addRow("%s, Yes", row.name) << row.cells << QString::fromLatin1(row.doubt) << true;
        QTest::addRow("%s, No", row.name) << row.cells << QString::fromLatin1(row.doubt) << false;
    }
}

void TestMainWindow::saveQuestionsSuspiciousEntries()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, doubt);
    QFETCH(bool, answerYes);

    ScanWindowBench bench;
    QVERIFY(bench.connectMain());
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QVERIFY(bench.waitForScanEnd());
    bench.beacon.clearTranscript();
    QString question;
    bench.dialogs.enqueue([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        question = box->text();
        box->button(answerYes ? QMessageBox::Yes : QMessageBox::No)->click();
    });

    for (int row = 0; row < 8; ++row)
        bench.grid()->item(row, 1)->setText(cells.at(row));
    bench.mainChild<QPushButton>("Button_Save")->click();

    // The question is window-modal and answered a moment later.
    QTRY_VERIFY(!question.isEmpty());
    QVERIFY(question.contains(doubt));
    QVERIFY(question.endsWith(QStringLiteral("Save anyway?")));
    if (!answerYes) {
        // Nothing was written, nothing was sent.
        QTest::qWait(200);
        QVERIFY(bench.beacon.received().isEmpty());
        QVERIFY(!bench.scan().timer().isActive());
        QCOMPARE(bench.dialogs.texts().size(), 1);
        return;
    }
    QVERIFY(bench.waitForScanEnd());
    QCOMPARE(bench.dialogs.texts().last(), kSaved);
    for (int row = 0; row < 8; ++row)
        QCOMPARE(bench.beacon.ships()[std::size_t(row)], cells.at(row));
}

void TestMainWindow::ownMmsiOfAConvertedBeaconMustKeep972()
{
    ScanWindowBench bench;
    bench.beacon.setOwnMmsi(QStringLiteral("972234567"));
    QVERIFY(bench.unlockAdmin());
    QVERIFY(bench.connectMain());
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QVERIFY(bench.waitForScanEnd());
    bench.beacon.clearTranscript();
    QString question;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bench.dialogs.enqueue([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        question = box->text();
        icon = box->icon();
        box->button(QMessageBox::No)->click();
    });

    bench.typeOwnMmsi(QStringLiteral("211234567"));
    bench.mainChild<QPushButton>("Button_Save")->click();

    QTRY_VERIFY(!question.isEmpty());
    QVERIFY(question.contains(QStringLiteral("Error: the own MMSI 211234567 does not start with "
                                             "972")));
    QCOMPARE(icon, QMessageBox::Critical);
    QTest::qWait(200);
    QVERIFY(bench.beacon.received().isEmpty());
    QCOMPARE(bench.beacon.ownMmsi(), QStringLiteral("972234567"));
}

void TestMainWindow::serviceRecordOfTheSession()
{
    QSettings(QStringLiteral("Orvalo"), QStringLiteral("Orvalo"))
        .remove(QStringLiteral("Technician"));
    ScanWindowBench bench;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("record.pdf"));
    int asked = 0;
    bench.mainWindow().setTechnicianAsker([&asked](QWidget*, auto answered) {
        ++asked;
        answered(QStringLiteral("A. Technician"));
    });
    QString suggested;
    bench.mainWindow().setRecordFileChooser([&](QWidget*, const QString& name, auto answered) {
        suggested = name;
        answered(pdf);
    });
    bench.beacon.setShips({QStringLiteral("211000001"), QString(), QString(), QString(), QString(),
                           QString(), QString(), QString()});
    QVERIFY(bench.connectMain());
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QVERIFY(bench.waitForScanEnd());
    bench.grid()->item(1, 1)->setText(QStringLiteral("232000004"));
    bench.mainChild<QPushButton>("Button_Save")->click();
    QVERIFY(bench.waitForScanEnd());

    bench.mainChild<QAction>("MenuItem_SaveServiceRecord")->trigger();
    bench.mainChild<QAction>("MenuItem_SaveServiceRecord")->trigger();

    // Asked once, kept for the next record.
    QCOMPARE(asked, 1);
    QCOMPARE(TechnicianSetting::load(), QStringLiteral("A. Technician"));
    // Named after the beacon, in the user's documents (never where the program was started).
    QVERIFY2(
        QFileInfo(suggested).fileName().startsWith(QStringLiteral("service-record-211234567-")),
        qPrintable(suggested));
    QCOMPARE(QFileInfo(suggested).absolutePath(),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY(QFile::exists(pdf));
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("record.html"))));
    const QStringList text =
        serviceRecordText(bench.mainWindow().serviceRecord()).split(QLatin1Char('\n'));
    for (const QString& expected :
         {QStringLiteral("Technician: A. Technician"),
          QStringLiteral("Own MMSI: 211234567 (ship station, Germany)"),
          QStringLiteral("Firmware version: 2.3"),
          QStringLiteral("ShipID #1: 211000001 (ship station, Germany)"),
          QStringLiteral("ShipID #2: 232000004 (ship station, United Kingdom)"),
          QStringLiteral("ShipID #3: free")}) {
        QVERIFY2(text.contains(expected), qPrintable(expected));
    }
    // The session's jobs as the history keeps them: the Load, and the Save with what it changed.
    QVERIFY(text.filter(QStringLiteral("Load")).filter(QStringLiteral("OK")).size() == 1);
    QVERIFY2(text.filter(QStringLiteral("Save"))
                     .filter(QStringLiteral("ShipID #2 free → 232000004"))
                     .size() == 1,
             qPrintable(text.join(QLatin1Char('\n'))));
    QCOMPARE(bench.dialogs.texts().count(kSaved), 1);
}

// ---- The firmware version, the layout, the keyboard, the menus, closing ---------------------

void TestMainWindow::firmwareVersionAfterLoad_data()
{
    QTest::addColumn<bool>("older");
    QTest::addColumn<QString>("shown");

    QTest::newRow("indexed firmware") << false << "Firmware version: 2.3";
    QTest::newRow("older firmware") << true << "Firmware version: not reported (older firmware)";
}

void TestMainWindow::firmwareVersionAfterLoad()
{
    QFETCH(bool, older);
    QFETCH(QString, shown);

    ScanWindowBench bench;
    if (older)
        bench.beacon.setGeneration(BeaconSimulator::Generation::Older);
    auto* label = bench.mainChild<QLabel>("Label_FirmwareVersion");
    QVERIFY(bench.connectMain());
    QCOMPARE(label->text(), QString());
    QVERIFY(bench.load());
    QTRY_COMPARE(label->text(), shown);
    // Near the own MMSI: under its field.
    const QRect field = bench.ownMmsi()->geometry();
    QCOMPARE(label->x(), field.x());
    QVERIFY(label->y() > field.bottom());
    QVERIFY(label->width() >= label->sizeHint().width());

    bench.clickComButton();
    QCOMPARE(label->text(), QString());
}

void TestMainWindow::layoutGrowsAndShrinks_data()
{
    QTest::addColumn<bool>("admin");
    QTest::newRow("outside admin mode") << false;
    QTest::newRow("admin mode") << true;
}

void TestMainWindow::layoutGrowsAndShrinks()
{
    QFETCH(bool, admin);

    const QStringList controls = {"GroupBox1",
                                  "GroupBox2",
                                  "SpeedButton_COM_Port",
                                  "Button_Connect",
                                  "Button_Save",
                                  "Panel_Connected",
                                  "ProgressBar_Comm",
                                  "Label1",
                                  "Edit_OwnMMSI",
                                  "Label_OwnMMSIKind",
                                  "Label_FirmwareVersion",
                                  "Label2",
                                  "StringGrid_ShipID",
                                  "Memo1",
                                  "Button_Clear",
                                  "Button_DK_Update"};
    ScanWindowBench bench;
    MainWindow& window = bench.mainWindow();
    // The texts of a Load are what the labels have to show.
    bench.beacon.setOwnMmsi(QStringLiteral("366123456"));
    QVERIFY(bench.connectMain());
    QVERIFY(bench.load());
    QTRY_VERIFY(!bench.mainChild<QLabel>("Label_FirmwareVersion")->text().isEmpty());
    const QSize before = window.size();
    if (admin) {
        QVERIFY(bench.unlockAdmin());
        // The window widened for the log and grew for DK-Update, within the screen.
        QVERIFY(window.width() > before.width());
        QVERIFY(window.height() > before.height());
        QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));
        // The log was made hidden by the Load's first line; it shows that Load's lines.
        auto* log = bench.mainChild<QWidget>("Memo1");
        QVERIFY(log->isVisible());
        QVERIFY(bench.mainLog().size() >= 9);
        auto* box = bench.mainChild<QWidget>("GroupBox1");
        auto* dkUpdate = bench.mainChild<QWidget>("Button_DK_Update");
        QVERIFY(log->x() > box->geometry().right());
        QVERIFY(bench.mainChild<QWidget>("Button_Clear")->y() > log->geometry().bottom());
        QVERIFY(dkUpdate->y() > bench.mainChild<QWidget>("GroupBox2")->geometry().bottom());
        QVERIFY(window.centralWidget()->rect().contains(dkUpdate->geometry()));
    }
    QStringList faults = layoutFaults(window, controls);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));

    // Growing: the ship table (and the log) take the room.
    auto* grid = bench.grid();
    auto* log = bench.mainChild<QWidget>("Memo1");
    const QSize gridBefore = grid->size();
    const QSize logBefore = log->size();
    window.resize(window.size() + QSize(200, 120));
    QCoreApplication::processEvents();
    QVERIFY(grid->height() > gridBefore.height());
    if (admin) {
        QVERIFY(log->width() > logBefore.width());
        QVERIFY(log->height() > logBefore.height());
    } else {
        QVERIFY(grid->width() > gridBefore.width());
    }

    // Shrinking to the smallest the window goes: everything still shows, all eight slots
    // without a scroll bar.
    window.resize(1, 1);
    QCoreApplication::processEvents();
    QCOMPARE(window.size(), window.minimumSize());
    faults = layoutFaults(window, controls);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(grid->rowAt(grid->viewport()->height() - 1), 7);
    QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
}

void TestMainWindow::tabFollowsTheReadingOrder_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QStringList>("order");

    // Outside admin mode Tab passes through the own MMSI without the password prompt.
    QTest::newRow("outside admin mode")
        << false
        << QStringList{"SpeedButton_COM_Port", "Button_Connect",    "Button_Save",
                       "Edit_OwnMMSI",         "StringGrid_ShipID", "SpeedButton_COM_Port"};
    QTest::newRow("admin mode, update file chosen")
        << true
        << QStringList{"SpeedButton_COM_Port", "Button_Connect",   "Button_Save", "Edit_OwnMMSI",
                       "StringGrid_ShipID",    "Button_DK_Update", "Memo1",       "Button_Clear",
                       "SpeedButton_COM_Port"};
}

void TestMainWindow::tabFollowsTheReadingOrder()
{
    QFETCH(bool, admin);
    QFETCH(QStringList, order);

    ScanWindowBench bench;
    if (admin) {
        QVERIFY(bench.unlockAdmin());
        bench.mainWindow().setUpdateFile(QStringLiteral("fw.qxy"));
    }
    QVERIFY(bench.connectMain());
    QVERIFY(bench.activate());
    bench.mainChild<QWidget>("SpeedButton_COM_Port")->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int stop = 0; stop < order.size(); ++stop) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        visited.append(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, order);
    // Tab passes through the own MMSI: the password prompt is never asked for on the way.
    QCOMPARE(bench.dialogs.seen().size(), 0);
}

void TestMainWindow::shipTableIsOneTabStop()
{
    ScanWindowBench bench;
    QVERIFY(bench.connectMain());
    QVERIFY(bench.load());
    QVERIFY(bench.activate());
    QTableWidget* grid = bench.grid();

    // Reached by Tab, the table starts at the first MMSI.
    grid->setFocus(Qt::TabFocusReason);
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->currentColumn(), 1);
    // The arrow keys move between the MMSIs only: the slot labels and what each MMSI is take no
    // cursor and no selection.
    const struct {
        Qt::Key key;
        int row;
    } moves[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Left, 2}, {Qt::Key_Right, 2},
                 {Qt::Key_Home, 2}, {Qt::Key_End, 2},  {Qt::Key_Up, 1},   {Qt::Key_PageDown, 7}};
    for (const auto& move : moves) {
        QTest::keyClick(grid, move.key);
        QCOMPARE(grid->currentRow(), move.row);
        QCOMPARE(grid->currentColumn(), 1);
    }
    for (int row = 0; row < 8; ++row) {
        QCOMPARE(grid->item(row, 0)->flags(), Qt::NoItemFlags);
        QCOMPARE(grid->item(row, 2)->flags(), Qt::NoItemFlags);
    }
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(3, 0)).center());
    QCOMPARE(grid->currentColumn(), 1);

    // Typing into an MMSI edits it, and what it is follows.
    bench.typeIntoSlot(4, QStringLiteral("232000004"));
    QCOMPARE(grid->item(4, 1)->text(), QStringLiteral("232000004"));
    QCOMPARE(grid->item(4, 2)->text(), QStringLiteral("ship station, United Kingdom"));

    // Tab leaves the table: outside admin mode for the first control again.
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("SpeedButton_COM_Port"));
}

void TestMainWindow::menusByKeyboard()
{
    ScanWindowBench bench;
    MainWindow& window = bench.mainWindow();
    QVERIFY(bench.activate());
    auto* file = bench.mainChild<QMenu>("MenuItem_File");
    auto* help = bench.mainChild<QMenu>("MenuItem_Help");

    // Every menu and item has its mnemonic.
    QCOMPARE(file->title(), QStringLiteral("&File"));
    QCOMPARE(help->title(), QStringLiteral("&Help"));
    QStringList items;
    for (const QAction* action : file->actions() + help->actions()) {
        if (!action->isSeparator())
            items.append(action->text());
    }
    QCOMPARE(items, (QStringList{"&Update", "&Admin mode\u2026", "&Leave admin mode",
                                 "&Change admin password\u2026", "Crew &programming\u2026",
                                 "Save service &record\u2026", "Service &history\u2026",
                                 "History &database\u2026", "&Quit", "&About Orvalo\u2026"}));

    // Alt+F opens File, Escape closes it.
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());

    // Ctrl+Q quits: with nothing typed, the window closes at once.
    QVERIFY(bench.mainChild<QAction>("MenuItem_Quit")
                ->shortcuts()
                .contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    QVERIFY(bench.activate());
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(bench.dialogs.seen().isEmpty());
}

// File -> "Crew programming…" opens the crew window with the ships the grid shows.
void TestMainWindow::crewProgrammingTakesTheGridsShips()
{
    ScanWindowBench bench;
    auto* grid = bench.mainChild<QTableWidget>("StringGrid_ShipID");
    grid->item(0, 1)->setText(QStringLiteral("211220480"));
    grid->item(2, 1)->setText(QStringLiteral("218004630"));
    bench.mainChild<QAction>("MenuItem_CrewProgramming")->trigger();
    CrewWindow& crew = bench.windows->crewWindow();
    QTRY_VERIFY(crew.isVisible());
    QCOMPARE(crew.windowTitle(), QStringLiteral("Crew programming"));
    QCOMPARE(crew.ships()[0], QStringLiteral("211220480"));
    QCOMPARE(crew.ships()[1], QString());
    QCOMPARE(crew.ships()[2], QStringLiteral("218004630"));
    crew.close();
}

void TestMainWindow::aboutNamesToolVersionQtAndLicense()
{
    ScanWindowBench bench;
    bench.dialogs.setHolding(true);
    bench.mainChild<QAction>("MenuItem_About")->trigger();
    // Up without a loop of its own: the trigger has returned, the box stays.
    QTRY_VERIFY(bench.dialogs.current());
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(bench.dialogs.current());
    QVERIFY(box);
    QCOMPARE(box->objectName(), QStringLiteral("MessageBox_About"));
    QCOMPARE(box->windowTitle(), QStringLiteral("About Orvalo"));
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    const QString text = box->text();
    // The project's version, of which the window title shows major and minor.
    const QString version = QStringLiteral(ORVALO_VERSION);
    QVERIFY(version.startsWith(bench.mainWindow().windowTitle().section(QLatin1Char(' '), -1)));
    for (const QString& expected :
         {QStringLiteral("Orvalo Service Tool ") + version,
          QStringLiteral("Qt ") + QString::fromLatin1(qVersion()), QStringLiteral("License: MIT")})
        QVERIFY2(text.contains(expected), qPrintable(text));

    bench.dialogs.setHolding(false);
    QTRY_VERIFY(!box);
}

void TestMainWindow::closingAsksAboutTypedMmsis_data()
{
    QTest::addColumn<bool>("type");
    QTest::addColumn<bool>("loadAfterTyping");
    QTest::addColumn<QMessageBox::StandardButton>("answer"); // NoButton: no question
    QTest::addColumn<bool>("closes");

    QTest::newRow("nothing typed") << false << false << QMessageBox::NoButton << true;
    QTest::newRow("typed, No keeps the window") << true << false << QMessageBox::No << false;
    QTest::newRow("typed, Yes discards") << true << false << QMessageBox::Yes << true;
    QTest::newRow("typed, then loaded") << true << true << QMessageBox::NoButton << true;
}

void TestMainWindow::closingAsksAboutTypedMmsis()
{
    QFETCH(bool, type);
    QFETCH(bool, loadAfterTyping);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, closes);

    ScanWindowBench bench;
    QVERIFY(bench.connectMain());
    QVERIFY(bench.load());
    if (type)
        bench.typeIntoSlot(4, QStringLiteral("232000004"));
    if (loadAfterTyping) {
        // The Load asks first; Yes lets it read the beacon over what was typed.
        bench.dialogs.enqueue([](QWidget* dialog) {
            qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Yes)->click();
        });
        bench.mainChild<QPushButton>("Button_Connect")->click();
        QTRY_COMPARE(bench.grid()->item(4, 1)->text(), QString());
        QVERIFY(bench.waitForScanEnd());
        bench.dialogs.clear();
    }

    QString question;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::WindowModality modality = Qt::NonModal;
    bench.dialogs.enqueue([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        question = box->text();
        defaultButton = box->standardButton(box->defaultButton());
        modality = box->windowModality();
        box->button(answer)->click();
    });
    const bool closedAtOnce = bench.mainWindow().close();

    QCOMPARE(closedAtOnce, answer == QMessageBox::NoButton);
    if (answer == QMessageBox::NoButton) {
        QVERIFY(!bench.mainWindow().isVisible());
        QVERIFY(bench.dialogs.seen().isEmpty());
        return;
    }
    // Seen when shown, answered a moment later.
    QTRY_VERIFY(!question.isEmpty());
    QCOMPARE(bench.dialogs.seen().size(), 1);
    QCOMPARE(question, QStringLiteral("Discard the changes that were not saved to the beacon?"));
    QCOMPARE(defaultButton, QMessageBox::No);
    QCOMPARE(modality, Qt::WindowModal);
    QTRY_COMPARE(bench.mainWindow().isVisible(), !closes);
    if (!closes) {
        QTest::qWait(50);
        QVERIFY(bench.mainWindow().isVisible());
        QCOMPARE(bench.grid()->item(4, 1)->text(), QStringLiteral("232000004"));
    }
}

// Save before anything was read: the technician is told to Load first, and nothing is sent.
void TestMainWindow::saveBeforeAnyLoad()
{
    ScanWindowBench bench;
    QVERIFY(bench.connectMain());
    QTRY_VERIFY(!bench.status()->text().isEmpty());
    bench.beacon.clearTranscript();
    bench.grid()->item(0, 1)->setText(QStringLiteral("211000001"));
    bench.dialogs.enqueue(&ModalAnswerer::pressOk);
    bench.mainChild<QPushButton>("Button_Save")->click();
    QTRY_COMPARE(bench.dialogs.texts(),
                 QStringList{QStringLiteral("Load first: nothing was read from this beacon yet.")});
    QTest::qWait(500);
    QVERIFY(bench.wireBodies().isEmpty());
    QVERIFY(!bench.scan().timer().isActive());
}

// A Load over typed MMSIs that were not saved asks first (No is the default): No keeps them
// and sends nothing, Yes reads the beacon.
void TestMainWindow::loadAsksBeforeDiscardingTyping_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("No keeps what was typed") << QMessageBox::No;
    QTest::newRow("Yes loads") << QMessageBox::Yes;
}

void TestMainWindow::loadAsksBeforeDiscardingTyping()
{
    QFETCH(QMessageBox::StandardButton, answer);
    ScanWindowBench bench;
    QVERIFY(bench.connectMain());
    QVERIFY(bench.load());
    bench.typeIntoSlot(4, QStringLiteral("232000004"));
    bench.beacon.clearTranscript();

    QString question;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bench.dialogs.enqueue([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        question = box->text();
        defaultButton = box->standardButton(box->defaultButton());
        box->button(answer)->click();
    });
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QTRY_VERIFY(!question.isEmpty());
    QCOMPARE(question, QStringLiteral("Discard the changes that were not saved to the beacon?"));
    QCOMPARE(defaultButton, QMessageBox::No);
    if (answer == QMessageBox::No) {
        QTest::qWait(600);
        QVERIFY(bench.wireBodies().isEmpty());
        QCOMPARE(bench.grid()->item(4, 1)->text(), QStringLiteral("232000004"));
        return;
    }
    QTRY_VERIFY(!bench.wireBodies().isEmpty());
    QVERIFY(bench.waitForScanEnd());
    QCOMPARE(bench.wireBodies().first(), QStringLiteral("PQXY,GET,MMSI"));
    QCOMPARE(bench.grid()->item(4, 1)->text(), QString());
}

// Delete and Backspace on a ship cell empty it, as typing over it would: the slot counts as
// typed, and the next Save frees it.
void TestMainWindow::deleteClearsAShipCell_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Delete") << Qt::Key_Delete;
    QTest::newRow("Backspace") << Qt::Key_Backspace;
}

void TestMainWindow::deleteClearsAShipCell()
{
    QFETCH(Qt::Key, key);
    ScanWindowBench bench;
    bench.beacon.setShips({QStringLiteral("211000001"), QStringLiteral("211000002")});
    QVERIFY(bench.connectMain());
    QVERIFY(bench.load());
    QCOMPARE(bench.grid()->item(1, 1)->text(), QStringLiteral("211000002"));
    QVERIFY(bench.activate());
    bench.grid()->setFocus();
    bench.grid()->setCurrentCell(1, 1);
    QTest::keyClick(bench.grid(), key);
    QCOMPARE(bench.grid()->item(1, 1)->text(), QString());
    QCOMPARE(bench.grid()->item(0, 1)->text(), QStringLiteral("211000001"));

    bench.dialogs.enqueue(&ModalAnswerer::pressOk);
    bench.mainChild<QPushButton>("Button_Save")->click();
    QVERIFY(bench.waitForScanEnd());
    QCOMPARE(bench.beacon.ships()[0], QStringLiteral("211000001"));
    QCOMPARE(bench.beacon.ships()[1], QString());
}

// The traffic log follows the newest line, unless the technician has scrolled up to read an
// older one; scrolled back to the end, it follows again.
void TestMainWindow::logFollowsTheNewestLineUnlessScrolledUp()
{
    ScanWindowBench bench;
    QVERIFY(bench.unlockAdmin());
    QVERIFY(bench.connectMain());
    QVERIFY(bench.load());
    QVERIFY(bench.load());
    QVERIFY(bench.load());
    QScrollBar* bar = bench.mainChild<QPlainTextEdit>("Memo1")->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());

    bar->setValue(bar->maximum() / 2);
    const int reading = bar->value();
    QVERIFY(bench.load());
    QCOMPARE(bar->value(), reading);

    bar->setValue(bar->maximum());
    QVERIFY(bench.load());
    QCOMPARE(bar->value(), bar->maximum());
}

// Maximised (here: 400 pixels taller, more than the test screen has), the window gives its
// room to the ship table (its rows fill it) and, in admin mode, to the log; no empty area is
// left below the last slot.
void TestMainWindow::maximisedWindowGivesItsRoomToTableAndLog()
{
    ScanWindowBench bench;
    QVERIFY(bench.unlockAdmin());
    MainWindow& window = bench.mainWindow();
    const int logHeight = bench.mainChild<QPlainTextEdit>("Memo1")->height();
    const int tableHeight = bench.grid()->height();
    window.resize(window.width() + 200, window.height() + 400);
    QTRY_VERIFY(bench.grid()->height() > tableHeight + 200);
    QTableWidget* grid = bench.grid();
    const int rows = grid->rowViewportPosition(7) + grid->rowHeight(7);
    QVERIFY2(
        grid->viewport()->height() - rows < 8,
        qPrintable(QStringLiteral("table %1, rows %2").arg(grid->viewport()->height()).arg(rows)));
    QVERIFY(bench.mainChild<QPlainTextEdit>("Memo1")->height() > logHeight + 200);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
