// The main window against a simulated beacon: start state, connection states and the senders.
#include "tests/support/SimFixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

// Drives the real main window through a bench that pairs it with a simulated beacon and records
// the dialogs shown. Each test builds its own bench, so window, port and log start fresh; the
// sentence dialect is a global and is reset separately. The tests read the outcome from the
// controls, from the traffic log and from the bytes that reached the beacon.
class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test and each data row. Without it, the true left by
    // nothingSentWhileClosedOrForEmptyBody would carry over into the tests after it.
    void init() { bNewFirmware = false; }
    void startState();
    void cancelledPortDialogChangesNothing();
    void portThatCannotBeOpened();
    void openAndCloseConnection();
    void sendersFrameLogAndWrite_data();
    void sendersFrameLogAndWrite();
    void nothingSentWhileClosedOrForEmptyBody();
    void receivedLinesAreLogged();
};

namespace {

// QAction::isVisible reports the action's own setting, so the menu need not be open for this to be
// true.
bool updateMenuVisible(SimFixture& bench)
{
    return bench.mainChild<QAction>("MenuItem_Update")->isVisible();
}

// A failing check returns from this helper only; the failure is recorded, but the calling test
// runs on.
void verifyClosedState(SimFixture& bench)
{
    QCOMPARE(bench.mainChild<QToolButton>("SpeedButton_COM_Port")->text(), QStringLiteral("Open COM"));
    auto* panel = bench.mainChild<QLabel>("Panel_Connected");
    QCOMPARE(panel->text(), QStringLiteral("disconnected"));
    // Just "not green" is required, as the closed panel's colour may come from the desktop
    // palette.
    QVERIFY(panel->palette().color(QPalette::Window) != QColor(0, 255, 0));
    QVERIFY(!bench.mainChild<QPushButton>("Button_Connect")->isEnabled());
    QVERIFY(!bench.mainChild<QPushButton>("Button_Save")->isEnabled());
    QVERIFY(!updateMenuVisible(bench));
}

} // namespace

void TestMainWindow::startState()
{
    SimFixture bench;
    TForm_Main& window = bench.mainWindow();
    QCOMPARE(window.windowTitle(), QStringLiteral("Orvalo  2.3"));
    QCOMPARE(window.centralWidget()->size(), QSize(291, 497));
    verifyClosedState(bench);

    QCOMPARE(bench.mainChild<QPushButton>("Button_Connect")->text(), QStringLiteral("Load"));
    QCOMPARE(bench.mainChild<QPushButton>("Button_Connect")->geometry(), QRect(129, 24, 104, 41));
    QCOMPARE(bench.mainChild<QPushButton>("Button_Save")->geometry(), QRect(129, 71, 104, 41));
    QCOMPARE(bench.mainChild<QProgressBar>("ProgressBar_Comm")->value(), 0);
    QCOMPARE(bench.mainChild<QLineEdit>("Edit_OwnMMSI")->isReadOnly(), false);

    auto* grid = bench.mainChild<QTableWidget>("StringGrid_ShipID");
    QCOMPARE(grid->rowCount(), 8);
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("ShipID #1"));
    QCOMPARE(grid->item(7, 0)->text(), QStringLiteral("ShipID #8"));
    QCOMPARE(grid->columnWidth(1), 100);
    QCOMPARE(grid->rowHeight(0), 24);

    // The log, Clear and DK-Update belong to admin mode; the File menu is there from the start.
    QVERIFY(!bench.mainChild<QWidget>("Memo1")->isVisible());
    QVERIFY(!bench.mainChild<QWidget>("Button_Clear")->isVisible());
    auto* dkUpdate = bench.mainChild<QPushButton>("Button_DK_Update");
    QVERIFY(!dkUpdate->isVisible());
    QVERIFY(!dkUpdate->isEnabled());
    QVERIFY(bench.mainChild<QMenu>("MenuItem_File")->menuAction()->isVisible());
    // A child widget counts as visible only while its window is shown, so this line also proves
    // that the checks for hidden controls mean something.
    QVERIFY(bench.mainChild<QWidget>("SpeedButton_MMSI7")->isVisible());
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
    // Cancelling is no error and must stay silent, unlike a failed open, which shows exactly one
    // message.
    QVERIFY(bench.dialogs.seen().isEmpty());
}

void TestMainWindow::portThatCannotBeOpened()
{
    SimFixture bench;
    bench.chosenPort = QStringLiteral("/dev/ttyDOESNOTEXIST");
    QVERIFY(!bench.connectMain());
    QCOMPARE(bench.dialogs.seen().size(), 1);
    // Just the start is compared, which leaves the rest of the message free to vary.
    QVERIFY(bench.dialogs.seen().first().text.startsWith(QStringLiteral("Cannot open COM-Port!")));
    verifyClosedState(bench);
}

void TestMainWindow::openAndCloseConnection()
{
    SimFixture bench;
    QVERIFY(bench.connectMain());
    QCOMPARE(bench.mainChild<QToolButton>("SpeedButton_COM_Port")->text(), QStringLiteral("Close COM"));
    auto* panel = bench.mainChild<QLabel>("Panel_Connected");
    QCOMPARE(panel->text(), QStringLiteral("connected"));
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(0, 255, 0));
    QVERIFY(bench.mainChild<QPushButton>("Button_Connect")->isEnabled());
    QVERIFY(bench.mainChild<QPushButton>("Button_Save")->isEnabled());
    QVERIFY(updateMenuVisible(bench));

    // Closing empties the configuration fields but keeps the log.
    bench.mainWindow().SendGetRequest(REQ_MMSI);
    // Both fields are filled by hand so that closing has something to empty.
    bench.mainChild<QLineEdit>("Edit_OwnMMSI")->setText(QStringLiteral("123456789"));
    bench.mainChild<QTableWidget>("StringGrid_ShipID")->item(3, 1)->setText(QStringLiteral("1"));
    bench.clickComButton();
    QVERIFY(!bench.mainWindow().port().isOpen());
    verifyClosedState(bench);
    QVERIFY(bench.mainChild<QLineEdit>("Edit_OwnMMSI")->text().isEmpty());
    QVERIFY(bench.mainChild<QTableWidget>("StringGrid_ShipID")->item(3, 1)->text().isEmpty());
    // The beacon is not silenced here and may answer, so just the first log entry is fixed. The
    // checksum is the XOR of the characters between $ and *, here 4C.
    QCOMPARE(bench.mainLog().first(), QStringLiteral("--> $PQXY,GET,MMSI*4C"));
    QVERIFY(bench.dialogs.seen().isEmpty());
}

// Each row names a sender, an item and a dialect, and gives the exact bytes expected, line end
// included.
void TestMainWindow::sendersFrameLogAndWrite_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("indexedDialect");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("own MMSI request") << false << int(REQ_MMSI) << false
                                      << QByteArray("$PQXY,GET,MMSI*4C\r\n");
    QTest::newRow("DK read asks for the own MMSI") << false << int(REQ_DK_READ) << false
                                                   << QByteArray("$PQXY,GET,MMSI*4C\r\n");
    // Slot 5 is asked for, yet the sentence carries no index, because older firmware answers with
    // its whole list.
    QTest::newRow("older ship request names no slot") << false << int(REQ_SHIPID_5) << false
                                                      << QByteArray("$PQXY,GET,NSHID*0E\r\n");
    // The request for this item is itself a SET, the same sentence as its write. A Save on older
    // firmware calls both senders for it, so the sentence goes out twice, with the pause in
    // between.
    QTest::newRow("older clear-list request") << false << int(REQ_SHID_CLEAR) << false
                                              << QByteArray("$PQXY,SET,NSHID,0*06\r\n");
    QTest::newRow("own MMSI write") << true << int(REQ_MMSI) << false
                                    << QByteArray("$PQXY,SET,MMSI,972234567*49\r\n");
    QTest::newRow("DK write") << true << int(REQ_DK_SETMMSI) << false
                              << QByteArray("$PQXY,SET,MMSI,972234567*49\r\n");
    // Slot 2 is not filled by the test, and an empty slot goes out as nine zeros after its
    // zero-based index.
    QTest::newRow("indexed free slot write") << true << int(REQ_SHIPID_2) << true
                                             << QByteArray("$PQXY,SET,NSHID,2,000000000*18\r\n");
    // Without an index, the MMSI follows NSHID directly; the value is the one stored for slot 0.
    QTest::newRow("older slot write") << true << int(REQ_SHIPID_0) << false
                                      << QByteArray("$PQXY,SET,NSHID,211000001*05\r\n");
    QTest::newRow("older clear-list write") << true << int(REQ_SHID_CLEAR) << false
                                            << QByteArray("$PQXY,SET,NSHID,0*06\r\n");
}

void TestMainWindow::sendersFrameLogAndWrite()
{
    QFETCH(bool, write);
    QFETCH(int, item);
    QFETCH(bool, indexedDialect);
    QFETCH(QByteArray, wire);

    SimFixture bench;
    // An answer would add a line to the log, which is compared as a whole below.
    bench.beacon.setSilent(true);
    QVERIFY(bench.connectMain());
    // The configuration a Save would have stored.
    TNMEA_Orvalo& stored = const_cast<TNMEA_Orvalo&>(bench.mainWindow().orvalo());
    stored.MMSI_Own.sMMSI = QStringLiteral("972234567");
    stored.a8MMSI_Ship[0] = QStringLiteral("211000001");
    // The senders take their dialect from this global. The window's own version text plays no
    // part, since a silent beacon never reports one.
    bNewFirmware = indexedDialect;

    if (write)
        bench.mainWindow().SendSetRequest(TScanReq(item));
    else
        bench.mainWindow().SendGetRequest(TScanReq(item));

    // The bytes arrive through the event loop, so the comparison is repeated until it holds or
    // times out.
    QTRY_COMPARE(bench.beacon.received(), wire);
    QCOMPARE(bench.beacon.badChecksums(), 0);
    // Chopping two characters drops the CR and LF, which the log does not show. Comparing the full
    // list also proves that one call logs one line.
    QCOMPARE(bench.mainLog(), QStringList{QStringLiteral("--> ") + QString::fromLatin1(wire.chopped(2))});
}

void TestMainWindow::nothingSentWhileClosedOrForEmptyBody()
{
    SimFixture bench;
    bench.mainWindow().SendGetRequest(REQ_MMSI);
    QVERIFY(bench.connectMain());
    // With the port now open, what stops these calls is that the item has no sentence in that
    // direction: no request for REQ_VER, no write for REQ_DK_READ.
    bench.mainWindow().SendGetRequest(REQ_VER);
    bench.mainWindow().SendSetRequest(REQ_DK_READ);
    bNewFirmware = false;
    bench.mainWindow().SendSetRequest(REQ_SHIPID_4); // a free slot on older firmware
    bNewFirmware = true;
    // The indexed dialect has no clear-list write, as each slot is overwritten by its number.
    bench.mainWindow().SendSetRequest(REQ_SHID_CLEAR);
    // Absence cannot be polled for, so the test gives a stray sentence 50 ms to arrive.
    QTest::qWait(50);
    // The log must be empty too: a sentence that is not sent must not be logged as sent.
    QVERIFY(bench.mainLog().isEmpty());
    QVERIFY(bench.beacon.received().isEmpty());
}

void TestMainWindow::receivedLinesAreLogged()
{
    SimFixture bench;
    QVERIFY(bench.connectMain());
    // The characters XOR to 48, not 00, and the type is neither an MMSI nor a ship answer. The
    // line is still logged, because VaCapture1Message logs before it classifies.
    bench.beacon.sendRaw("$GPRMC,1,2*00\r\n");
    QTRY_COMPARE(bench.mainLog(), QStringList{QStringLiteral("$GPRMC,1,2*00")});
}

// Supplies main() with the application object that widgets need.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
