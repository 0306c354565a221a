// The update window against a simulated beacon: showing and closing it, its log, the update
// file, and firmware updates as the beacon receives them.
#include "update/ShareLockedFile.h"
#include "update/tests/UpdateWindowBench.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Puts a real TForm_BootL in front of a simulated beacon and checks what passes between them. A
// test writes an update file, chooses it and starts the transfer; timer ticks then move the window
// through its steps, frames reach the beacon, and its answers come back through the event loop as
// log lines, message boxes and step changes. Most tests fire the ticks themselves instead of
// waiting for the timer, so they depend on the order show, choose file, start, drive. Each test
// builds its own bench, so no window, port or file carries over from one to the next.
constexpr qsizetype Block = 1552;

// A frame carries no length and no checksum of its own: the keyword is followed directly by the
// raw bytes.
QByteArray dataFrame(const QByteArray& block)
{
    return "DataNext" + block;
}

// What the beacon must receive for a whole update of `header` + `data`.
QByteArray updateOnTheWire(const QByteArray& header, const QByteArray& data)
{
    // The header travels once, directly behind its keyword, after the reset and bootload lines;
    // nothing separates the parts.
    QByteArray wire = ResetLine + BootloadLine + "DataStart" + header;
    // mid() stops at the end of the data, so the last frame may be short: 3204 bytes give frames
    // of 1552, 1552 and 100. An exact multiple such as 3104 gives two full frames and no empty one
    // after them.
    for (qsizetype at = 0; at < data.size(); at += Block)
        wire += dataFrame(data.mid(at, Block));
    // The loop doesn't run for empty data, yet the beacon still gets one DataNext with nothing
    // behind it.
    if (data.isEmpty())
        wire += dataFrame({});
    return wire;
}

// Reduces the frames to their keywords in order of arrival, so a test can compare the sequence
// without the payloads.
QStringList keywords(const QList<BeaconSimulator::ReceivedFrame>& frames)
{
    QStringList list;
    for (const BeaconSimulator::ReceivedFrame& frame : frames)
        list.append(QString::fromLatin1(frame.keyword));
    return list;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills a table first, and its
// namesake then runs once per row. The step numbers compared below are the window's own: 0 when no
// transfer runs, 1 right after a start, 6 while a block waits for its answer, 7 when the next tick
// sends a block, and 9 when the next tick cleans up.
class TestUpdateWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showingLaysOutTheWindowAndOpensThePort();
    void portThatCannotBeOpenedClosesTheWindow();
    void dkUpdateStartsOnShowing();
    void sentencesAreLoggedAndReceivedLinesRouted();

    void aboutUpdateShowsThePreamble_data();
    void aboutUpdateShowsThePreamble();
    void startUpdateRefusals_data();
    void startUpdateRefusals();
    void transferHoldsTheFile();

    void updateReachesTheBeaconByteForByte_data();
    void updateReachesTheBeaconByteForByte();
    void repeatSendsTheSameFrameAgain_data();
    void repeatSendsTheSameFrameAgain();
    void errorCancelsAndNextTickLetsGo();
    void secondInitializedSendsNothing();
    void restartingAnswer_data();
    void restartingAnswer();
    void startingAgainBeginsFromTheHeader();
    void lastBlockSurvivesTheClose_data();
    void lastBlockSurvivesTheClose();
    void pacedUpdateDeliversTheLastFrameWhole();
    void tickDoesNothingWhilePortClosed();
    void lostConnectionEndsTheTransfer();
};

// ---- The window ---------------------------------------------------------------------------

void TestUpdateWindow::showingLaysOutTheWindowAndOpensThePort()
{
    // Nothing is shown yet, so the checks up to the buttons hold for a window that is only
    // constructed.
    UpdateWindowBench bench;
    TForm_BootL& window = bench.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Firmware Update"));
    QCOMPARE(window.size(), QSize(661, 450));
    QVERIFY(!window.bootTimer().isActive());
    QCOMPARE(window.status(), BL_DO_BOOTLOAD);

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
    QCOMPARE(window.port().settings().portName, bench.beacon.portName());
    QCOMPARE(window.capture().dataFinish(), QByteArray("\n"));
    QCOMPARE(bench.child<QLabel>("Panel_SW_old")->text(), QStringLiteral("2.3"));
    auto* pages = bench.child<QTabWidget>("PageControl2");
    // The index is taken once and used again after the second showing. A hidden page stays in the
    // tab widget, so its index remains valid.
    const int configTab = pages->indexOf(bench.child<QWidget>("TabSheet_Config"));
    QCOMPARE(pages->tabText(configTab), QStringLiteral("Config"));
    QCOMPARE(pages->tabText(pages->indexOf(bench.child<QWidget>("TabSheet3"))),
             QStringLiteral("Boot-Loader"));
    QVERIFY(!pages->isTabVisible(configTab));

    auto* grid = bench.child<QTableWidget>("StringGrid_Config");
    QCOMPARE(grid->columnWidth(0), 120);
    QCOMPARE(grid->columnWidth(1), 200);
    // Four pixels more than the two columns together: 120 + 200 + 4.
    QCOMPARE(grid->width(), 324);
    const QStringList labels = {"Hardware-Revision",  "Serial-Number",      "Model-Number",
                                "Date of production", "CP (not available)", "CRC-32"};
    // Day, month and two-digit year, each padded to two digits, so the value is always six
    // characters long.
    const QString today = QDate::currentDate().toString(QStringLiteral("ddMMyy"));
    const QStringList values = {"", "", "", today, "0", ""};
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(grid->item(row, 0)->text(), labels[row]);
        QCOMPARE(grid->item(row, 1)->text(), values[row]);
    }

    // Closing lets go of the port; the next showing, in admin mode, opens it again and shows
    // the "Config" page. What the technician typed into the grid is laid out afresh.
    grid->item(0, 1)->setText(QStringLiteral("7"));
    // The "x" makes the click on "Now" visible: without it, row 3 would already hold today's date
    // and the comparison would pass even if the button did nothing.
    grid->item(3, 1)->setText(QStringLiteral("x"));
    bench.child<QPushButton>("Button_Now")->click();
    QCOMPARE(grid->item(3, 1)->text(), today);
    window.reject();
    QVERIFY(!window.isVisible());
    QVERIFY(!window.port().isOpen());
    // Set between the two showings, because the panel is compared with it only after the window is
    // shown again.
    window.setSWver(QStringLiteral("3.0"));
    QVERIFY(bench.show(true));
    QVERIFY(pages->isTabVisible(configTab));
    QCOMPARE(grid->item(0, 1)->text(), QString());
    QCOMPARE(bench.child<QLabel>("Panel_SW_old")->text(), QStringLiteral("3.0"));
    QVERIFY(bench.dialogs.seen().isEmpty());
}

void TestUpdateWindow::portThatCannotBeOpenedClosesTheWindow()
{
    UpdateWindowBench bench;
    PortSettings settings;
    settings.portName = QStringLiteral("/dev/ttyDOESNOTEXIST");
    bench.window.setCOM_Port(settings.portName);
    // With this flag, showing the window also starts an update. No file is chosen, so a start that
    // ran despite the closed port would add a second message box and a log line.
    bench.window.setDK_Update(true);

    QVERIFY(!bench.show());
    QCOMPARE(bench.dialogs.seen().size(), 1);
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("ERROR"));
    QCOMPARE(bench.dialogs.seen().first().text,
             QStringLiteral("Could not open COM-Port for bootloader."));
    // The window may still be visible when show() returns, so this keeps processing events until
    // it is gone.
    QTRY_VERIFY(!bench.window.isVisible());
    // The DK-Update start did not run: no refusal of a missing file, nothing logged.
    QVERIFY(bench.log().isEmpty());
    QVERIFY(!bench.window.bootTimer().isActive());
}

void TestUpdateWindow::dkUpdateStartsOnShowing()
{
    UpdateWindowBench bench;
    bench.window.setDK_Update(true);
    QVERIFY(bench.show());
    // The window starts the update by itself here; the test never clicks "Start Update". Without a
    // file this ends in the same refusal that a click gives.
    QCOMPARE(bench.dialogs.texts(), QStringList{"Please choose \"Update file\" first."});
    QCOMPARE(bench.log(), QStringList{"Please choose \"Update file\" first."});
    QVERIFY(!bench.window.bootTimer().isActive());

    // The flag is not set again before the second showing, so it has to survive the close.
    bench.window.reject();
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(10))));
    QVERIFY(bench.show());
    QCOMPARE(bench.window.step(), 1);
    QVERIFY(bench.window.bootTimer().isActive());
    QCOMPARE(bench.window.bootTimer().interval(), 1000);
    QCOMPARE(bench.log().last(), QStringLiteral("Sending Initstring."));
}

void TestUpdateWindow::sentencesAreLoggedAndReceivedLinesRouted()
{
    UpdateWindowBench bench;
    // A silent beacon doesn't answer the RESET sentence, so the log holds only what the test
    // causes.
    bench.beacon.setSilent(true);
    QVERIFY(bench.show());

    bench.window.SendSentence(QStringLiteral("PQXY,SET,RESET"));
    // The window adds "$", "*" and a checksum, the XOR of the characters between them in hex.
    // "PQXY" and the two commas cancel out to 0, SET gives 42 and RESET 55, and 42 XOR 55 is 17.
    // An empty log line follows the sentence.
    QCOMPARE(bench.log(), (QStringList{"-->$PQXY,SET,RESET*17", ""}));
    QTRY_COMPARE(bench.beacon.received(), ResetLine);

    // A fresh window takes every line for a bootloader answer and logs it without its CR; the
    // capture ends lines at LF alone.
    bench.beacon.sendRaw("$PQXY,BOO,Hello*00\r\nno CR\n");
    // mid(2) skips the two lines logged for the sent sentence. The byte before the LF is dropped
    // whatever it is, which is why "no CR" loses its R.
    QTRY_COMPARE(bench.log().mid(2), (QStringList{"$PQXY,BOO,Hello*00", "no C"}));
    // Neither line is an answer the update knows, so the step stays where it was.
    QCOMPARE(bench.window.step(), 0);
}

// ---- The update file ----------------------------------------------------------------------

void TestUpdateWindow::aboutUpdateShowsThePreamble_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file chosen
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("version"); // what the panel shows afterwards
    QTest::addColumn<QString>("warning"); // empty: none

    const QByteArray header = testHeader();
    // The preamble ends with the first four CR or LF bytes in a row, here CR LF CR LF. The memo
    // shows each CR LF pair as one line break, and nothing of the header behind it.
    QTest::newRow("CR LF lines, blank line ends")
        << "Orvalo\r\nSWver: 2.4.1\r\n\r\n" + header + testImage(50) << "Orvalo\nSWver: 2.4.1\n\n"
        << "2.4.1"
        << "";
    // Four LFs end the preamble just as well and stay four line breaks in the memo. The version is
    // everything after "SWver: " up to the line end, so the blank behind 1.1 is kept.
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
    // Three CR or LF bytes followed by an X break the run, so the end is never found. What was
    // read is still shown, including the version; the lone CR becomes a line break of its own.
    QTest::newRow("ends before the end of preamble")
        << QByteArray("SWver: 3.0\r\n\rX") << "SWver: 3.0\n\nX"
        << "3.0"
        << "The update file has no end of preamble: it ends before four CR or LF bytes in a row.";
    // The preamble is complete here, so memo and panel are filled before the missing 12 header
    // bytes bring up the warning.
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
    // Marker texts show whether the fields were written at all: the row without a file expects
    // both unchanged.
    memoUpdate->setPlainText(QStringLiteral("kept"));
    panel->setText(QStringLiteral("before"));

    // Choosing a file is enough to fill the memo; "About update" is called directly only for the
    // row in which no file is chosen.
    if (!file.isEmpty())
        bench.chooseFile(bench.writeFile("fw.qxy", file));
    else
        bench.window.BitBtn_InfoClick();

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
    // The one row whose log line and message box differ in wording although both are fixed texts.
    QTest::newRow("port closed") << "closed" << good
                                 << "Please press \"Connect\" to COM-Port first."
                                 << "Close this window and then \"Connect\" to COM-Port first.";
    QTest::newRow("no file chosen") << "none" << good << "Please choose \"Update file\" first."
                                    << "Please choose \"Update file\" first.";
    QTest::newRow("file gone") << "gone" << good << "Failed to open %1"
                               << "Please open update file!";
    QTest::newRow("no end of preamble")
        << "" << QByteArray("SWver: 1\r\n\r") << "%2"
        << "The update file has no end of preamble: it ends before four CR or LF bytes in a row.";
    // One byte short of a whole header, the closest case that still has to be refused.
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
    // Choosing a damaged file already brings up a warning of its own. It is dropped here so that
    // only the box from the start is compared.
    bench.dialogs.clear();
    if (situation == QLatin1String("closed"))
        bench.window.port().finishAndClose();
    // Removed only after it was chosen, so the window still has a path to open but no file behind
    // it.
    if (situation == QLatin1String("gone"))
        QVERIFY(QFile::remove(path));
    // Taken just before the start, so the comparison below shows that the refusal adds exactly one
    // line.
    const QStringList logBefore = bench.log();

    bench.window.BitBtn_SendClick();

    QCOMPARE(bench.dialogs.texts(), QStringList{warning});
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Warning"));
    // "%2" stands for the warning itself, for the rows whose log line repeats the message box word
    // for word.
    logLine.replace(QStringLiteral("%1"), path).replace(QStringLiteral("%2"), warning);
    QCOMPARE(bench.log(), logBefore + QStringList{logLine});
    QCOMPARE(bench.window.step(), 0);
    QVERIFY(!bench.window.bootTimer().isActive());
    QVERIFY(!bench.window.updateFileOpen());
    // Gives stray bytes time to arrive before the beacon is found to have received none.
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
    QVERIFY(bench.window.updateFileOpen());

    // While the transfer holds the file, reading it to oneself fails.
    bench.window.BitBtn_InfoClick();
    bench.chooseFile(path);
    // Two equal warnings, one from "About update" and one from choosing the same file again: both
    // try to read the file while the transfer has it open.
    QCOMPARE(bench.dialogs.texts(), QStringList(2, QStringLiteral("Please open update file!")));
    QCOMPARE(bench.dialogs.seen().last().caption, QStringLiteral("Warning"));

    // Another opener may share it for reading, but not have it to itself.
    ShareLockedFile other;
    // An exclusive open fails as long as the transfer has the file open, while one that only shuts
    // out writers gets through. Together they pin down the sharing mode the window uses.
    QVERIFY(!other.open(path, ShareLockedFile::Sharing::Exclusive));
    QVERIFY(other.open(path, ShareLockedFile::Sharing::DenyWrite));
    other.close();

    // Resetting the status lets go of the file. The panel is cleared before the next read, so the
    // version found there can't be left over from the first one.
    bench.window.status_reset();
    bench.dialogs.clear();
    bench.child<QLabel>("Panel_SW_new")->clear();
    bench.window.BitBtn_InfoClick();
    QVERIFY(bench.dialogs.seen().isEmpty());
    QCOMPARE(bench.child<QLabel>("Panel_SW_new")->text(), QStringLiteral("2.4.1"));
}

// ---- The transfer -------------------------------------------------------------------------

void TestUpdateWindow::updateReachesTheBeaconByteForByte_data()
{
    QTest::addColumn<qsizetype>("dataSize");
    QTest::addColumn<int>("progress");           // at "Transmission finished"
    QTest::addColumn<bool>("beaconAsksForMore"); // "Next" after the block that ends the file

    // The bar counts whole units of 256 bytes for each block: 1552 / 256 gives 6 and 100 / 256
    // gives 0, so three blocks end at 12.
    QTest::newRow("three blocks, the last one short") << 2 * Block + 100 << 2 * 6 << false;
    // The last block is full, so the beacon can't tell from its length that the file has ended and
    // asks once more.
    QTest::newRow("exact multiple of a block") << 2 * Block << 2 * 6 << true;
    // 300 / 256 gives 1, so the short last block still moves the bar: 6 + 1 = 7.
    QTest::newRow("last block of 300 bytes") << Block + 300 << 6 + 1 << false;
    QTest::newRow("nothing after the header") << qsizetype(0) << 0 << false;
}

void TestUpdateWindow::updateReachesTheBeaconByteForByte()
{
    QFETCH(qsizetype, dataSize);
    QFETCH(int, progress);
    QFETCH(bool, beaconAsksForMore);

    UpdateWindowBench bench;
    QVERIFY(bench.show());
    const QByteArray header = testHeader();
    const QByteArray data = testImage(dataSize);
    const QByteArray file = updateFile(header, data);
    bench.chooseFile(bench.writeFile("fw.qxy", file));
    bench.startByHand();
    auto* bar = bench.child<QProgressBar>("ProgressBar_Trans");
    // A file under 256 bytes still gets a bar with an end, never the busy animation.
    QCOMPARE(bar->maximum(), std::max(1, int(file.size() / 256)));

    QVERIFY(bench.driveToStep(9));
    QCOMPARE(bar->value(), progress);
    QVERIFY(bench.log().contains(QStringLiteral("Transmission finished")));
    // A beacon that asks for more after the full block that ends the file gets nothing.
    if (beaconAsksForMore)
        QTRY_COMPARE(bench.log().count(QStringLiteral("$PQXY,BOO,Next*65")), 3);
    QVERIFY(bench.driveToEnd());
    // Waits for twice the beacon's quiet time before comparing, so that a surplus frame would have
    // arrived and been counted.
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    QCOMPARE(bench.beacon.received(), updateOnTheWire(header, data));
    QCOMPARE(bench.beacon.header(), header);
    QCOMPARE(bench.beacon.image(), data);
    // Division rounded up: 3204 bytes give (3204 + 1551) / 1552 = 3 and 3104 bytes give 2. With no
    // data it gives 0, which is raised to 1 for the empty frame.
    const qsizetype blocks = std::max<qsizetype>(1, (dataSize + Block - 1) / Block);
    QCOMPARE(keywords(bench.beacon.frames()),
             QStringList{"DataStart"} + QStringList(blocks, QStringLiteral("DataNext")));
    QVERIFY(!bench.window.updateFileOpen());
    QCOMPARE(bar->value(), 0);
    QVERIFY(!bench.window.bootTimer().isActive());
}

void TestUpdateWindow::repeatSendsTheSameFrameAgain_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("progress"); // once three frames have reached the beacon

    // A full block moves the bar by 6, the header not at all.
    QTest::newRow("header, again under DataNext") << 0 << 6;
    // Frame 0 is the header and frame 1 the first block. The three frames are then header, block
    // and the same block again, and the bar moves for both copies: 6 + 6.
    QTest::newRow("first block, counted twice") << 1 << 6 + 6;
}

void TestUpdateWindow::repeatSendsTheSameFrameAgain()
{
    QFETCH(int, frame);
    QFETCH(int, progress);

    UpdateWindowBench bench;
    bench.beacon.setRepeatAtFrame(frame);
    QVERIFY(bench.show());
    const QByteArray header = testHeader();
    // Three full blocks and a short one, so blocks remain to be sent after the repeat and a wrong
    // position in the file would show up in them.
    const QByteArray data = testImage(3 * Block + 300);
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(header, data)));
    bench.startByHand();
    QVERIFY(bench.drive([&] { return bench.beacon.frames().size() == 3; }));
    QCOMPARE(bench.child<QProgressBar>("ProgressBar_Trans")->value(), progress);
    QVERIFY(bench.driveToEnd());

    QByteArray expected = ResetLine + BootloadLine + "DataStart" + header;
    // The repeated header goes out under DataNext and not DataStart, directly before the first
    // block.
    if (frame == 0)
        expected += dataFrame(header);
    for (qsizetype at = 0; at < data.size(); at += Block) {
        expected += dataFrame(data.mid(at, Block));
        if (frame == 1 && at == 0)
            expected += dataFrame(data.mid(at, Block));
    }
    // The image has to equal the data although one frame arrived twice: the repeat must neither
    // add bytes nor shift the blocks that follow.
    QTRY_COMPARE(bench.beacon.image(), data);
    QCOMPARE(bench.beacon.received(), expected);
    QCOMPARE(bench.beacon.header(), header);
}

void TestUpdateWindow::secondInitializedSendsNothing()
{
    UpdateWindowBench bench;
    QVERIFY(bench.show());
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(3 * Block))));
    bench.startByHand();
    // The header is answered; the first block goes out and then the bootloader says
    // "Initialized" once more instead of "Next".
    QVERIFY(bench.driveToStep(7));
    // Silenced before the tick that sends the block, so no "Next" can arrive and move the update
    // on by itself.
    bench.beacon.setSilent(true);
    bench.window.Timer_BootLTimer();
    QCOMPARE(bench.window.step(), 6);
    QTRY_COMPARE(bench.beacon.frames().size(), 2);

    bench.beacon.sendSentence("PQXY,BOO,Initialized");
    // The first of the two came at the start of the transfer. Waiting for the second makes sure
    // the window has read it before the ticks below.
    QTRY_COMPARE(bench.log().count(QStringLiteral("$PQXY,BOO,Initialized*0E")), 2);
    for (int tick = 0; tick < 5; ++tick)
        bench.window.Timer_BootLTimer();
    QTest::qWait(100);

    // It was logged, not taken for readiness: the update still waits for its "Next".
    QCOMPARE(bench.window.step(), 6);
    QCOMPARE(bench.beacon.frames().size(), 2);
    QCOMPARE(bench.log().count(QStringLiteral("Got init sequence.")), 1);
}

void TestUpdateWindow::errorCancelsAndNextTickLetsGo()
{
    UpdateWindowBench bench;
    // Frame 0 is the header, so the error answers the first data block.
    bench.beacon.setErrorAtFrame(1);
    QVERIFY(bench.show());
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(3 * Block))));
    bench.startByHand();

    QVERIFY(bench.driveToStep(9));
    QCOMPARE(bench.dialogs.texts(), QStringList{"Data corrupted - Cancel"});
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("ERROR"));
    QVERIFY(bench.log().contains(QStringLiteral("$PQXY,BOO,Error*1A")));
    QVERIFY(bench.log().contains(QStringLiteral("Data corrupted - Cancel.")));
    // The error only moves the window to step 9. Port and file stay open until the following tick,
    // which does the cleaning up.
    QVERIFY(bench.window.port().isOpen());
    QVERIFY(bench.window.updateFileOpen());

    bench.window.Timer_BootLTimer();
    QVERIFY(!bench.window.port().isOpen());
    QVERIFY(!bench.window.updateFileOpen());
    QCOMPARE(bench.window.step(), 0);
    QVERIFY(!bench.window.bootTimer().isActive());
    // Still the header and one block: neither the error nor the clean-up tick sent anything more.
    QCOMPARE(bench.beacon.frames().size(), 2);

    // A new attempt needs the port again.
    bench.dialogs.clear();
    bench.window.BitBtn_SendClick();
    QCOMPARE(bench.dialogs.texts(),
             QStringList{"Close this window and then \"Connect\" to COM-Port first."});
}

void TestUpdateWindow::restartingAnswer_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("silentAfter"); // the beacon stops answering after this many frames
    QTest::addColumn<QString>("box");     // shown for "Restarting"; empty: none
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("transferEnded"); // file and port let go

    // The image is one full block and 10 bytes: header, block, last block.
    QTest::newRow("no update running") << "idle" << -1 << ""
                                       << "" << false;
    // Silenced by the header frame, so both data blocks are still unsent when "Restarting"
    // arrives.
    QTest::newRow("blocks still to send")
        << "waiting" << 1 << "The beacon restarted before the update was complete."
        << "ERROR" << true;
    // The third frame is the 10-byte end of the image. Reporting success leaves file and port open
    // here.
    QTest::newRow("after the last block") << "finished" << 3 << "Update successfully finished."
                                          << "Information" << false;
    QTest::newRow("after an error") << "cancelled" << -1 << ""
                                    << "" << false;
}

void TestUpdateWindow::restartingAnswer()
{
    QFETCH(QString, when);
    QFETCH(int, silentAfter);
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QFETCH(bool, transferEnded);

    UpdateWindowBench bench;
    // Silenced from inside the frame's own handling, before it could answer.
    QObject::connect(&bench.beacon, &BeaconSimulator::frameReceived, &bench.beacon, [&] {
        if (bench.beacon.frames().size() == silentAfter)
            bench.beacon.setSilent(true);
    });
    QVERIFY(bench.show());
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(Block + 10))));
    if (when == QLatin1String("cancelled"))
        bench.beacon.setErrorAtFrame(1);
    if (when == QLatin1String("waiting")) {
        bench.startByHand();
        QVERIFY(bench.drive([&] { return bench.beacon.isSilent(); }));
    } else if (when != QLatin1String("idle")) {
        bench.startByHand();
        QVERIFY(bench.driveToStep(9));
        // Step 9 is reached when the last block is handed to the port, which can be before the
        // beacon has received it. After an error the beacon is never silenced, so that case passes
        // at once.
        QTRY_VERIFY(bench.beacon.isSilent() || when == QLatin1String("cancelled"));
    }
    // An interval this long keeps the timer active without letting it fire during the test.
    // Whether it still runs afterwards depends only on how the window treats "Restarting", even in
    // the idle case, where no transfer started it.
    bench.window.bootTimer().start(100000);
    const int stepBefore = bench.window.step();
    bench.dialogs.clear();
    const QStringList logBefore = bench.log();

    bench.beacon.sendSentence("PQXY,BOO,Restarting");
    // Compares the whole log: the received line is added and nothing else, whichever message box
    // follows.
    QTRY_COMPARE(bench.log(), logBefore + QStringList{"$PQXY,BOO,Restarting*75"});

    QCOMPARE(bench.dialogs.texts(), box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty())
        QCOMPARE(bench.dialogs.seen().first().caption, caption);
    // True after the last block and after an error, where the file is still held; false without an
    // update and after one that was broken off.
    QCOMPARE(bench.window.updateFileOpen(), when != QLatin1String("idle") && !transferEnded);
    QCOMPARE(bench.window.port().isOpen(), !transferEnded);
    if (transferEnded) {
        QCOMPARE(bench.window.step(), 0);
        QVERIFY(!bench.window.bootTimer().isActive());
    } else {
        QCOMPARE(bench.window.step(), stepBefore);
        // Only a finished update stops the timer; closing the window cleans up.
        QCOMPARE(bench.window.bootTimer().isActive(), when != QLatin1String("finished"));
    }
}

void TestUpdateWindow::startingAgainBeginsFromTheHeader()
{
    UpdateWindowBench bench;
    QVERIFY(bench.show());
    const QByteArray header = testHeader();
    const QByteArray data = testImage(Block + 10);
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(header, data)));
    bench.startByHand();
    // Stops with the header and the first block received and the 10-byte block still unsent, so
    // the second start interrupts a running transfer.
    QVERIFY(bench.drive([&] { return bench.beacon.frames().size() == 2; }));

    bench.startByHand();
    QCOMPARE(bench.window.step(), 1);
    QVERIFY(bench.driveToEnd());
    QTRY_COMPARE(keywords(bench.beacon.frames()),
                 (QStringList{"DataStart", "DataNext", "DataStart", "DataNext", "DataNext"}));
    // The new attempt goes through the reset again and doesn't just rewind the file.
    QCOMPARE(bench.beacon.received().count(ResetLine), 2);
    QCOMPARE(bench.beacon.header(), header);
    // Only the second attempt's data counts; the block from the broken-off one must not appear in
    // front of it.
    QCOMPARE(bench.beacon.image(), data);
}

void TestUpdateWindow::lastBlockSurvivesTheClose_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("clean-up tick") << false;
    QTest::newRow("window closed at once") << true;
}

void TestUpdateWindow::lastBlockSurvivesTheClose()
{
    QFETCH(bool, closeWindow);

    UpdateWindowBench bench;
    QVERIFY(bench.show());
    // Exactly one block, so the single data frame is also the last and the next tick leads
    // straight to step 9.
    const QByteArray data = testImage(Block);
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), data)));
    bench.startByHand();
    QVERIFY(bench.driveToStep(7));

    // The last block is handed to the port and the port is let go before the event loop has
    // had a chance to write anything out.
    bench.window.Timer_BootLTimer();
    QCOMPARE(bench.window.step(), 9);
    if (closeWindow) {
        // Closing the window takes the place of the clean-up tick and closes the port right away,
        // with the block possibly still unwritten.
        bench.window.reject();
        QVERIFY(!bench.window.port().isOpen());
    } else {
        QVERIFY(bench.driveToEnd());
    }
    // The beacon must get the block whole either way, so closing the port may not throw away
    // output that is still pending.
    QTRY_COMPARE(bench.beacon.image(), data);
}

void TestUpdateWindow::pacedUpdateDeliversTheLastFrameWhole()
{
    // In real time at 19200 baud: the last frame is still on the wire when the clean-up tick
    // comes 100 ms after it was written.
    UpdateWindowBench bench;
    bench.beacon.setPaced(true);
    QVERIFY(bench.show());
    const QByteArray header = testHeader();
    const QByteArray data = testImage(Block + 700);
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(header, data)));
    // Uses the window's own timer instead of ticks by hand, since the real spacing of the ticks is
    // what matters here. At ten bits a byte, 19200 baud carries 1920 bytes a second, so the last
    // frame of 708 bytes needs about 370 ms, far longer than the 100 ms before the clean-up.
    bench.window.BitBtn_SendClick();

    // The port closes in the clean-up, so this marks the end of the update as the window sees it;
    // the beacon then gets up to five more seconds to take in the rest.
    QTRY_VERIFY_WITH_TIMEOUT(!bench.window.port().isOpen(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(bench.beacon.image().size(), data.size(), 5000);
    QCOMPARE(bench.beacon.received(), updateOnTheWire(header, data));
    QCOMPARE(bench.beacon.image(), data);
}

void TestUpdateWindow::tickDoesNothingWhilePortClosed()
{
    UpdateWindowBench bench;
    QVERIFY(bench.show());
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(10))));
    bench.window.BitBtn_SendClick();
    // Closed behind the window's back after a successful start, so the ticks below meet a running
    // update without a port.
    bench.window.port().finishAndClose();

    bench.window.Timer_BootLTimer();
    bench.window.Timer_BootLTimer();
    QCOMPARE(bench.window.step(), 1);
    // The update is held, not cancelled: step and timer stay as the start left them, and the log
    // gains no line.
    QVERIFY(bench.window.bootTimer().isActive());
    QCOMPARE(bench.log(), QStringList{"Sending Initstring."});
    QTest::qWait(20);
    QVERIFY(bench.beacon.received().isEmpty());
}

void TestUpdateWindow::lostConnectionEndsTheTransfer()
{
    UpdateWindowBench bench;
    // The line drops at the first data block, with the second one still to be sent.
    bench.beacon.setHangUpAtFrame(1);
    QVERIFY(bench.show());
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(2 * Block))));
    bench.startByHand();

    QVERIFY(bench.drive([&] { return !bench.dialogs.seen().isEmpty(); }));
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Error"));
    // Only the opening sentence is compared, so whatever text follows it is left open.
    QVERIFY(bench.dialogs.seen().first().text.startsWith(
        QStringLiteral("The connection to the beacon was lost.")));
    QVERIFY(!bench.window.port().isOpen());
    QVERIFY(!bench.window.updateFileOpen());
    // Everything is already let go when the box is seen; unlike after an error answer, no further
    // tick is needed.
    QCOMPARE(bench.window.step(), 0);
    QVERIFY(!bench.window.bootTimer().isActive());
}

// Supplies main() with the application object that widgets need and runs the slots. The include
// after it is required because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestUpdateWindow)
#include "tst_updatewindow.moc"
