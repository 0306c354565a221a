// Load, Save and DK-Update against a simulated beacon: what goes over the wire, what the
// window shows, how the beacon's answers are taken and how a scan ends.
#include "sim/BeaconSentence.h"
#include "tests/support/SimFixture.h"
#include "tests/support/SimulatorThread.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QThread>

using Ships = BeaconSimulator::Ships;

// Each slot runs as one test function, and a slot with a _data partner runs once per row of that
// partner's table. Every test builds its own ScanBench, so windows, beacon and dialog records
// start fresh. What outlives a bench is the global firmware flag, which init handles.
class TestScan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test function and before each data row. The flag is global,
    // so without this reset an answer with a version in one row would still select indexed
    // firmware in the next, and rows such as "Save, no beacon, older firmware" would depend on the
    // order of execution.
    void init() { bNewFirmware = false; }

    void loadFillsFields_data();
    void loadFillsFields();
    void scanWithoutAnswers_data();
    void scanWithoutAnswers();
    void saveWritesPausesAndReadsBack_data();
    void saveWritesPausesAndReadsBack();
    void saveRefusals_data();
    void saveRefusals();
    void saveReadBackDiffers();
    void dkUpdateHandsOverToTheUpdateWindow();
    void dkUpdateConvertsOnlyNineDigits_data();
    void dkUpdateConvertsOnlyNineDigits();
    void pauseAfterAWriteIsOnTheWire_data();
    void pauseAfterAWriteIsOnTheWire();
    void dkWriteNotConfirmed_timerTicksDuringTheHandlersMessage();
    void lineArrivingDuringTheFinishMessageIsHandledOnce();
    void answers_data();
    void answers();
    void answerOutsideAScanRunsTheFinish();
};

namespace {

// The full job of a Load: the own MMSI plus the eight ship slots. The answer tests take single
// items out of a copy to work out what must still be pending.
const TReqSet kReadAll = {REQ_MMSI,     REQ_SHIPID_0, REQ_SHIPID_1, REQ_SHIPID_2, REQ_SHIPID_3,
                          REQ_SHIPID_4, REQ_SHIPID_5, REQ_SHIPID_6, REQ_SHIPID_7};

const QString kNoInformation = QStringLiteral("No information! Please check COM-Port.");
const QString kFail = QStringLiteral("FAIL: Programming failed!");

// "$PQXY,GET,MMSI*4C" or the log line "--> $PQXY,GET,MMSI*4C" -> "PQXY,GET,MMSI"
QString bodyOf(QString sentence)
{
    if (sentence.startsWith(QLatin1String("--> ")))
        sentence = sentence.mid(4);
    // The star of "$PQXY,GET,MMSI*4C" stands at index 14, so 13 characters are taken from index 1:
    // the dollar sign, the star and the checksum drop out. Checksums are checked separately
    // through the beacon's badChecksums counter.
    return sentence.mid(1, sentence.lastIndexOf(QLatin1Char('*')) - 1);
}

QStringList repeated(const QStringList& block, int times)
{
    QStringList all;
    for (int i = 0; i < times; ++i)
        all += block;
    return all;
}

// Builds the expected or entered ship column from only the rows that matter: {{3, "211000004"}}
// gives eight strings with text at index 3 and empty strings elsewhere. Rows must lie in 0 to 7,
// because the list is indexed without a check.
QStringList eightCells(std::initializer_list<std::pair<int, QString>> filled)
{
    QStringList cells(8);
    for (const auto& [row, text] : filled)
        cells[row] = text;
    return cells;
}

// Adds to the fixture what a scan test needs: access to the fields, a way to drive ticks by hand,
// and records of sentences, pauses and dialogs. Tests either leave the scan to its timer and call
// waitForFinish, or call runTicks, which needs no event loop between the ticks.
class ScanBench : public SimFixture {
public:
    ScanBench()
    {
        // What the update window asks while it is open is its own business.
        QObject::connect(&dialogs, &ModalAnswerer::dialogSeen, &dialogs,
                         [this](const ModalAnswerer::Seen& seen) {
                             // One flag is appended per dialog seen, so this list runs parallel to
                             // dialogs.seen(). The decision has to fall now, while the dialog is
                             // opening, because the update window's visibility has changed by the
                             // time a test asks. The update window itself is excluded, since it is
                             // opened on behalf of the main window.
                             m_fromUpdateWindow.append(windows->Form_BootL.isVisible() &&
                                                       seen.objectName !=
                                                           QLatin1String("Form_BootL"));
                         });
    }

    QLineEdit* ownMmsi() { return mainChild<QLineEdit>("Edit_OwnMMSI"); }
    QTableWidget* grid() { return mainChild<QTableWidget>("StringGrid_ShipID"); }
    QProgressBar* progressBar() { return mainChild<QProgressBar>("ProgressBar_Comm"); }
    const TScanProc& scan() { return mainWindow().scanProc(); }

    // Reads the second column, top to bottom. All eight rows must already hold an item there, as
    // the pointer is used unchecked.
    QStringList cells()
    {
        QStringList texts;
        for (int row = 0; row < 8; ++row)
            texts.append(grid()->item(row, 1)->text());
        return texts;
    }
    void setCells(const QStringList& texts)
    {
        // value() yields an empty string beyond the end of the list, so a short list clears the
        // remaining rows instead of failing.
        for (int row = 0; row < 8; ++row)
            grid()->item(row, 1)->setText(texts.value(row));
    }

    void clickLoad() { mainChild<QPushButton>("Button_Connect")->click(); }
    void clickSave() { mainChild<QPushButton>("Button_Save")->click(); }

    // A line as the beacon frames it, handed to the window's line capture.
    void receive(const QByteArray& body) { mainWindow().capture().feed(frameBeaconLine(body)); }

    // Runs the scan by calling its tick directly until it finishes; `answerAfterFirst` is
    // delivered right after the first tick. Records the timer's interval after each tick
    // (-1 when the tick left it stopped).
    QList<int> runTicks(const QByteArray& answerAfterFirst = {})
    {
        QList<int> intervals;
        // The limit of 40 ticks only keeps a scan that never finishes from hanging the test. The
        // longest expected scans here need about a dozen: one answered tick and then ten
        // unanswered ones.
        for (int tick = 1; tick <= 40 && !scan().Finished; ++tick) {
            mainWindow().Timer_ScanTimer();
            // The interval is recorded before the answer is delivered. An accepted answer rearms
            // the timer with 50 ms, which would otherwise hide the 400 ms that the tick itself has
            // chosen.
            intervals.append(
                mainWindow().scanTimer().isActive() ? mainWindow().scanTimer().interval() : -1);
            if (tick == 1 && !answerAfterFirst.isEmpty())
                receive(answerAfterFirst);
        }
        // An answer or an unfinished scan can leave the timer armed. Stopping it keeps extra ticks
        // from firing in the event loops that the later QTRY checks run.
        mainWindow().scanTimer().stop();
        return intervals;
    }

    // A scan left to its timer has ended and nothing is due.
    bool waitForFinish()
    {
        // Both conditions are needed: an answer can rearm the timer although the scan counts as
        // finished, and a stopped timer alone does not prove that the finish ran. The wait gives
        // up after 15 seconds and returns false.
        return QTest::qWaitFor(
            [this] { return scan().Finished && !mainWindow().scanTimer().isActive(); }, 15000);
    }

    // Shows what reached the beacon, not what the window logged as sent. Bytes still under way are
    // missing, so tests that drive the ticks directly have to retry until the count fits.
    QStringList wireBodies()
    {
        QStringList bodies;
        for (const QByteArray& sentence : beacon.sentences())
            bodies.append(bodyOf(QString::fromLatin1(sentence)));
        return bodies;
    }

    // The main window's dialogs: message boxes by their text, the update window by its
    // object name.
    QStringList dialogNames()
    {
        QStringList names;
        for (qsizetype i = 0; i < dialogs.seen().size(); ++i) {
            const ModalAnswerer::Seen& seen = dialogs.seen().at(i);
            // The index links the dialog with the flag stored when it appeared. A dialog without a
            // flag counts as one of the main window's, because value() then returns false.
            if (m_fromUpdateWindow.value(i))
                continue;
            names.append(seen.className == QLatin1String("QMessageBox") ? seen.text
                                                                        : seen.objectName);
        }
        return names;
    }

    // From now on the sent sentences (as bodies) and the blocking pauses are traced in order.
    void tracePauses()
    {
        // The replacement records the pause instead of sleeping, which also makes the test fast.
        // Sentences logged so far are copied into the trace first; otherwise a write would appear
        // behind the pause that follows it.
        mainWindow().setBlockingPause([this](int milliseconds) {
            syncTrace();
            m_trace.append(QStringLiteral("pause %1").arg(milliseconds));
        });
        // Log lines that exist already are skipped, so a Load run before this call leaves nothing
        // in the trace.
        m_logSeen = mainLog().size();
    }
    QStringList trace()
    {
        // Sentences sent after the last pause have not been copied by any pause yet, for instance
        // the final read-back, so they are collected here.
        syncTrace();
        return m_trace;
    }

private:
    // Moves the log lines added since the last call into the trace and advances m_logSeen past
    // them, so no line is taken twice. Only lines marked as sent count; received answers and
    // status texts are passed over. This relies on the log growing at its end and never being
    // cleared while tracing.
    void syncTrace()
    {
        const QStringList log = mainLog();
        for (; m_logSeen < log.size(); ++m_logSeen) {
            if (log.at(m_logSeen).startsWith(QLatin1String("--> ")))
                m_trace.append(bodyOf(log.at(m_logSeen)));
        }
    }

    QStringList m_trace;
    qsizetype m_logSeen = 0;
    QList<bool> m_fromUpdateWindow;
};

} // namespace

// ---- Load ---------------------------------------------------------------------------------

void TestScan::loadFillsFields_data()
{
    QTest::addColumn<BeaconSimulator::Generation>("generation");
    QTest::addColumn<QStringList>("wire");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QList<int>>("progress");

    // Nine requests in all: one for the own MMSI and one per slot from 0 to 7, each sent once
    // because each gets its answer.
    QStringList indexedWire{QStringLiteral("PQXY,GET,MMSI")};
    for (int slot = 0; slot < 8; ++slot)
        indexedWire.append(QStringLiteral("PQXY,GET,NSHID,%1").arg(slot));
    // Slots 2 and 7 are filled and the ones between are free, so this row also shows that a free
    // slot leaves its cell empty and that later values are not moved up.
    QTest::newRow("indexed firmware")
        << BeaconSimulator::Generation::Indexed << indexedWire
        << eightCells({{0, "211000001"}, {2, "211000003"}, {7, "211000008"}}) << "2.3"
        << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    // The older list answers with its first entry and that one answer ends the scan.
    QTest::newRow("older firmware")
        << BeaconSimulator::Generation::Older
        << QStringList{QStringLiteral("PQXY,GET,MMSI"), QStringLiteral("PQXY,GET,NSHID")}
        << eightCells({{0, "211000001"}}) << "" << QList<int>{10, 20, 30, 100};
}

// Runs a complete Load with the real timer and an answering beacon, then compares the wire, the
// fields, the version, the progress and the log. The three ships are stored with gaps, which shows
// the difference between addressing slots and reading a plain list.
void TestScan::loadFillsFields()
{
    QFETCH(BeaconSimulator::Generation, generation);
    QFETCH(QStringList, wire);
    QFETCH(QStringList, cells);
    QFETCH(QString, version);
    QFETCH(QList<int>, progress);

    ScanBench bench;
    bench.beacon.setGeneration(generation);
    Ships ships;
    ships[0] = QStringLiteral("211000001");
    ships[2] = QStringLiteral("211000003");
    ships[7] = QStringLiteral("211000008");
    bench.beacon.setShips(ships);
    QVERIFY(bench.connectMain());
    // The spy is attached before the click so that the first step is caught. The bar signals
    // changes only, so setting the same value twice would show up once.
    QSignalSpy progressSpy(bench.progressBar(), &QProgressBar::valueChanged);
    QVERIFY(progressSpy.isValid());

    bench.clickLoad();
    // The click itself sends nothing yet; it arms the timer, and the first request goes out with
    // the first tick 100 ms later.
    QCOMPARE(bench.mainWindow().scanTimer().interval(), 100);
    QVERIFY(bench.waitForFinish());

    QCOMPARE(bench.wireBodies(), wire);
    QCOMPARE(bench.beacon.badChecksums(), 0);
    QCOMPARE(bench.ownMmsi()->text(), QStringLiteral("211234567"));
    QCOMPARE(bench.cells(), cells);
    QCOMPARE(bench.mainWindow().swVersion(), version);
    QList<int> seenProgress;
    for (const QList<QVariant>& change : progressSpy)
        seenProgress.append(change.first().toInt());
    QCOMPARE(seenProgress, progress);
    QVERIFY(bench.dialogs.seen().isEmpty());
    // Every answer went into the log as received, without prefix.
    const QStringList log = bench.mainLog();
    // As many answers as requests: nothing was asked twice and nothing was answered unasked.
    QCOMPARE(log.filter(QStringLiteral("--> ")).size(), wire.size());
    QCOMPARE(log.filter(QRegularExpression(QStringLiteral("^\\$PQXY,ANS,"))).size(), wire.size());
}

// ---- Scans that run out of answers (ticks driven directly) --------------------------------

void TestScan::scanWithoutAnswers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("announce"); // own-MMSI answer received before the start
    QTest::addColumn<QByteArray>("answer");   // the one answer, after the first tick
    QTest::addColumn<QStringList>("wire");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("dkPending");

    const QString getMmsi = QStringLiteral("PQXY,GET,MMSI");
    // The test enters "123", which Save pads with zeros to nine digits before it goes on the wire.
    const QString setOwn = QStringLiteral("PQXY,SET,MMSI,000000123");
    // The DK write keeps the last six digits of the reported MMSI and puts 972 in place of the
    // first three: 211234567 becomes 972234567.
    const QString setDk = QStringLiteral("PQXY,SET,MMSI,972234567");
    const QByteArray indexed = "PQXY,ANS,MMSI,211234567,2.3";
    const QByteArray older = "PQXY,ANS,MMSI,211234567";

    // The same request goes out ten times before the scan gives up. As no answer ever came, the
    // user is pointed to the COM port and the progress ends at 0.
    QTest::newRow("Load, no beacon")
        << "Load" << QByteArray() << QByteArray() << repeated({getMmsi}, 10)
        << QStringList{kNoInformation} << 0 << false;
    // The ship items walk from slot 0 to 7 while Trials keeps counting: ten sends in all.
    QTest::newRow("Load, older ship list silent")
        << "Load" << QByteArray() << older
        << QStringList{getMmsi} + repeated({QStringLiteral("PQXY,GET,NSHID")}, 10) << QStringList()
        << 100 << false;
    // With indexed firmware the scan stays on slot 0 until it is answered or its ten tries are
    // used up. Slots 1 to 7 are then not asked at all. Since the own MMSI was answered, the Load
    // ends at 100 without a message.
    QTest::newRow("Load, indexed slot 0 silent")
        << "Load" << QByteArray() << indexed
        << QStringList{getMmsi} + repeated({QStringLiteral("PQXY,GET,NSHID,0")}, 10)
        << QStringList() << 100 << false;
    // Each try sends the write and its read-back, so ten tries put twenty sentences on the wire.
    // The missing beacon is reported first, the failed programming second.
    QTest::newRow("Save, no beacon, older firmware")
        << "Save" << QByteArray() << QByteArray() << repeated({setOwn, getMmsi}, 10)
        << QStringList{kNoInformation, kFail} << 0 << false;
    // The announced version selects indexed firmware before the Save. The expected values equal
    // those of the older firmware, because the own MMSI is written in the same way by both.
    QTest::newRow("Save, no beacon, indexed firmware")
        << "Save" << indexed << QByteArray() << repeated({setOwn, getMmsi}, 10)
        << QStringList{kNoInformation, kFail} << 0 << false;
    // Saved before any Load: the older job, but the answer switches to indexed firmware, for
    // which clearing the list has no sentence; the item runs out.
    QTest::newRow("Save before Load, indexed beacon")
        << "Save" << QByteArray() << QByteArray("PQXY,ANS,MMSI,000000123,2.3")
        << QStringList{setOwn, getMmsi} << QStringList{kFail} << 100 << false;
    // After the answered own MMSI the ten tries are spent as follows: one tick clears the list,
    // eight ticks walk the slots from 0 to 7, and the tenth repeats slot 7 with its read-back. The
    // empty slots 1 to 6 use up ticks but send nothing.
    QTest::newRow("Save, older ship list never read back")
        << "Save" << QByteArray() << QByteArray("PQXY,ANS,MMSI,000000123")
        << QStringList{setOwn,
                       getMmsi,
                       QStringLiteral("PQXY,SET,NSHID,0"),
                       QStringLiteral("PQXY,SET,NSHID,0"),
                       QStringLiteral("PQXY,SET,NSHID,211000001"),
                       QStringLiteral("PQXY,SET,NSHID,211000008"),
                       QStringLiteral("PQXY,GET,NSHID"),
                       QStringLiteral("PQXY,SET,NSHID,211000008"),
                       QStringLiteral("PQXY,GET,NSHID")}
        << QStringList{kFail} << 100 << false;
    QTest::newRow("DK-Update, no beacon")
        << "DK" << QByteArray() << QByteArray() << repeated({getMmsi}, 10)
        << QStringList{kNoInformation} << 0 << false;
    // One request is answered, then ten tries of write and read-back stay unanswered: 21
    // sentences. With indexed firmware an unconfirmed write is a failure, so the update window
    // must not open.
    QTest::newRow("DK-Update, indexed write not confirmed")
        << "DK" << QByteArray() << indexed << QStringList{getMmsi} + repeated({setDk, getMmsi}, 10)
        << QStringList{kFail} << 100 << false;
    // Older firmware never answers the DK write: the firmware update goes ahead.
    QTest::newRow("DK-Update, older write unanswered")
        << "DK" << QByteArray() << older << QStringList{getMmsi} + repeated({setDk}, 10)
        << QStringList{QStringLiteral("Form_BootL")} << 100 << false;
}

// The beacon receives everything but stays silent, so the only answers are those the row supplies.
// Ticks are called directly, which makes the number of tries exact and avoids waiting 400 ms for
// each.
void TestScan::scanWithoutAnswers()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, announce);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, wire);
    QFETCH(QStringList, dialogs);
    QFETCH(int, progress);
    QFETCH(bool, dkPending);

    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.connectMain());
    // Delivered before the command starts, this answer only tells the window which firmware it
    // deals with; it is not an answer to the scan.
    if (!announce.isEmpty())
        bench.receive(announce);

    if (command == QLatin1String("Load")) {
        bench.clickLoad();
    } else if (command == QLatin1String("Save")) {
        bench.ownMmsi()->setText(QStringLiteral("123"));
        // The first and the last slot are filled, so a walk that stops early or starts late would
        // show on the wire.
        bench.setCells(eightCells({{0, "211000001"}, {7, "211000008"}}));
        bench.clickSave();
    } else {
        bench.mainWindow().Button_DK_UpdateClick();
    }
    const QList<int> intervals = bench.runTicks(answer);

    // Every sending tick waits 400 ms; the last tick stops the timer.
    QCOMPARE(intervals.last(), -1);
    // Together with the check above, this leaves room for no other interval: ten sending ticks and
    // a closing one give ten times 400 and then -1.
    QCOMPARE(intervals.count(400), intervals.size() - 1);
    QVERIFY(bench.scan().Finished);

    const bool handedOver = dialogs.contains(QStringLiteral("Form_BootL"));
    // The ticks ran without an event loop, so the last bytes may still be on their way to the
    // beacon. The comparison follows only once enough sentences have arrived.
    QTRY_VERIFY(bench.wireBodies().size() >= wire.size());
    // After the hand-over the update window may talk on the same line.
    QCOMPARE(bench.wireBodies().mid(0, wire.size()), wire);
    if (!handedOver)
        QCOMPARE(bench.wireBodies().size(), wire.size());
    QCOMPARE(bench.dialogNames(), dialogs);
    QCOMPARE(bench.progressBar()->value(), progress);
    QCOMPARE(bench.mainWindow().dkUpdate(), dkPending);
    if (handedOver) {
        const QStringList log = bench.mainLog();
        // Guards the next line: with fewer than three entries the start position would be negative
        // and the comparison would say little.
        QVERIFY(log.size() >= 3);
        QCOMPARE(log.mid(log.size() - 3), (QStringList{QStringLiteral("Programming successful."),
                                                       QStringLiteral("Start Bootload."),
                                                       QStringLiteral("Bootload finished.")}));
    }
}

// ---- Save ---------------------------------------------------------------------------------

void TestScan::saveWritesPausesAndReadsBack_data()
{
    QTest::addColumn<BeaconSimulator::Generation>("generation");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("beaconShips");

    const QString pause = QStringLiteral("pause 300");
    QStringList indexed{QStringLiteral("PQXY,SET,MMSI,000000123"), pause,
                        QStringLiteral("PQXY,GET,MMSI")};
    // What the grid becomes on the wire: every slot is written, a free one as nine zeros, so that
    // an old entry in the beacon is overwritten.
    const QStringList written{"211000001", "000000000", "000000000", "211000004",
                              "000000000", "000000000", "000000000", "000000000"};
    for (int slot = 0; slot < 8; ++slot) {
        // Each slot is one write, one pause and one read-back; slot 3 starts with
        // "PQXY,SET,NSHID,3,211000004". With the three entries for the own MMSI the trace has 27
        // entries, 18 of them sentences.
        indexed << QStringLiteral("PQXY,SET,NSHID,%1,%2").arg(slot).arg(written[slot]) << pause
                << QStringLiteral("PQXY,GET,NSHID,%1").arg(slot);
    }
    QTest::newRow("indexed firmware") << BeaconSimulator::Generation::Indexed << indexed
                                      << eightCells({{0, "211000001"}, {3, "211000004"}})
                                      << eightCells({{0, "211000001"}, {3, "211000004"}});

    // The older list is emptied, refilled one slot per tick (free slots send nothing) and
    // read back once, after slot 7.
    const QStringList older{QStringLiteral("PQXY,SET,MMSI,000000123"),
                            pause,
                            QStringLiteral("PQXY,GET,MMSI"),
                            QStringLiteral("PQXY,SET,NSHID,0"),
                            pause,
                            QStringLiteral("PQXY,SET,NSHID,0"),
                            QStringLiteral("PQXY,SET,NSHID,211000001"),
                            pause,
                            pause,
                            pause,
                            QStringLiteral("PQXY,SET,NSHID,211000004"),
                            pause,
                            pause,
                            pause,
                            pause,
                            pause,
                            QStringLiteral("PQXY,GET,NSHID")};
    // The older list has no gaps: the ship entered in row 3 is stored by the beacon as its second
    // entry. The grid shows only row 0 afterwards, because reading the list returns just its first
    // entry.
    QTest::newRow("older firmware")
        << BeaconSimulator::Generation::Older << older << eightCells({{0, "211000001"}})
        << eightCells({{0, "211000001"}, {1, "211000004"}});
}

// Follows a successful Save from click to final message. The order of sentences and pauses comes
// from the tool's side, the sentences alone are compared again with what the beacon received, and
// the values are checked in the window and in the beacon.
void TestScan::saveWritesPausesAndReadsBack()
{
    QFETCH(BeaconSimulator::Generation, generation);
    QFETCH(QStringList, trace);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, beaconShips);

    ScanBench bench;
    bench.beacon.setGeneration(generation);
    QVERIFY(bench.connectMain());
    // The Load comes first so that the window knows the firmware; a Save before it would run the
    // job for older firmware.
    bench.clickLoad();
    QVERIFY(bench.waitForFinish());
    // The beacon's record is emptied and tracing starts only now, so the requests of the Load do
    // not mix with those of the Save.
    bench.beacon.clearTranscript();
    bench.tracePauses();

    // "123" is padded to nine digits; "000000000" and an empty cell both free their slot.
    bench.ownMmsi()->setText(QStringLiteral("123"));
    bench.setCells(eightCells({{0, "211000001"}, {2, "000000000"}, {3, "211000004"}}));
    bench.clickSave();
    QCOMPARE(bench.ownMmsi()->text(), QString()); // refilled by the read-back
    QVERIFY(bench.waitForFinish());

    QCOMPARE(bench.trace(), trace);
    // The filter drops the pause entries. The retry covers the time until the last sentence has
    // reached the beacon.
    QTRY_COMPARE(bench.wireBodies(), trace.filter(QRegularExpression(QStringLiteral("^PQXY"))));
    QCOMPARE(bench.beacon.badChecksums(), 0);
    QCOMPARE(bench.dialogNames(), QStringList{QStringLiteral("Programming successful.")});
    QCOMPARE(bench.mainWindow().orvalo().MMSI_Own.sMMSI, QStringLiteral("000000123"));
    QCOMPARE(bench.ownMmsi()->text(), QStringLiteral("000000123"));
    QCOMPARE(bench.cells(), cells);
    QCOMPARE(bench.beacon.ownMmsi(), QStringLiteral("000000123"));
    const Ships stored = bench.beacon.ships();
    QCOMPARE(QStringList(stored.begin(), stored.end()), beaconShips);
    QVERIFY(!bench.scan().Saving);
}

void TestScan::saveRefusals_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("ownAfter");

    const QString notANumber = QStringLiteral("MMSI is not a number !");
    const QString outOfRange = QStringLiteral("MMSI is not in range [0..999999999] !");
    const QString length = QStringLiteral("Ships MMSI must be 9 digits long!");
    const QStringList none(8);

    // The rows for the own MMSI leave the ships empty, so the first check alone decides, and the
    // field keeps what was typed.
    QTest::newRow("own MMSI empty") << "" << none << notANumber << "";
    // Ten nines do not fit into a 32-bit integer, so the conversion itself fails and the text is
    // reported as no number rather than as out of range.
    QTest::newRow("own MMSI beyond 32 bits") << "9999999999" << none << notANumber << "9999999999";
    // 1000000000 still converts, as it is below the 32-bit limit of 2147483647, but lies one above
    // the largest MMSI.
    QTest::newRow("own MMSI above range") << "1000000000" << none << outOfRange << "1000000000";
    QTest::newRow("own MMSI negative") << "-1" << none << outOfRange << "-1";
    // From here on the own MMSI has passed and is shown padded.
    QTest::newRow("ship of 8 digits")
        << "123" << eightCells({{4, "21100000"}}) << length << "000000123";
    QTest::newRow("ship of 10 digits")
        << "123" << eightCells({{7, "2110000000"}}) << length << "000000123";
    // Nine characters pass the length check, and only the conversion then trips over the letter.
    QTest::newRow("ship with a letter")
        << "123" << eightCells({{1, "21100000A"}}) << notANumber << "000000123";
    // Nine characters that convert, but not nine digits: a sign never reaches a slot.
    QTest::newRow("ship negative")
        << "123" << eightCells({{1, "-21100000"}}) << length << "000000123";
    QTest::newRow("ship with a plus sign")
        << "123" << eightCells({{2, "+21100000"}}) << length << "000000123";
    QTest::newRow("ship of minus and zeros")
        << "123" << eightCells({{0, "-00000000"}}) << length << "000000123";
    // The letter stands in row 1, ahead of the short entry in row 6, yet the length is reported:
    // all rows are measured before any is converted.
    QTest::newRow("lengths are checked before values")
        << "123" << eightCells({{1, "21100000A"}, {6, "123"}}) << length << "000000123";
}

// A refused Save must leave everything as it was, apart from the own MMSI, which may already be
// padded. The single message has to name the first check that failed.
void TestScan::saveRefusals()
{
    QFETCH(QString, own);
    QFETCH(QStringList, cells);
    QFETCH(QString, message);
    QFETCH(QString, ownAfter);

    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.connectMain());
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // This handler takes the place of the usual answer for the next dialog, since the icon can be
    // read only while the box exists. It has to press OK itself, otherwise the click below would
    // never return from the modal box.
    bench.dialogs.enqueue([&icon](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            icon = box->icon();
        ModalAnswerer::pressOk(dialog);
    });
    bench.ownMmsi()->setText(own);
    bench.setCells(cells);

    bench.clickSave();

    QCOMPARE(bench.dialogNames(), QStringList{message});
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Error"));
    QCOMPARE(icon, QMessageBox::Critical);
    // No scan: nothing sent, nothing emptied.
    QVERIFY(!bench.mainWindow().scanTimer().isActive());
    QVERIFY(!bench.scan().Saving);
    QVERIFY(bench.mainLog().isEmpty());
    QCOMPARE(bench.ownMmsi()->text(), ownAfter);
    QCOMPARE(bench.cells(), cells);
}

void TestScan::saveReadBackDiffers()
{
    ScanBench bench;
    // The beacon accepts the write to slot 3 but reports this other MMSI when asked, which stands
    // for a write that did not take.
    bench.beacon.setSlotOverride(3, QStringLiteral("211999999"));
    QVERIFY(bench.connectMain());
    // No Load has run, so this answer is needed to choose the indexed sentences for the Save.
    bench.receive("PQXY,ANS,MMSI,211234567,2.3");

    bench.ownMmsi()->setText(QStringLiteral("211234567"));
    bench.setCells(eightCells({{3, "211000004"}}));
    bench.clickSave();
    QVERIFY(bench.waitForFinish());

    // The difference is reported at the end only; every slot was still written and read.
    QCOMPARE(bench.dialogNames(), QStringList{kFail});
    // The grid shows what the beacon reported, not what was entered, so the user can see which
    // slot differs.
    QCOMPARE(bench.cells(), eightCells({{3, "211999999"}}));
    // Nine items, the own MMSI and eight slots, each with a write and a read-back, make 18
    // sentences. A Save that stopped at the difference would stay below that.
    QTRY_COMPARE(bench.wireBodies().size(), 18);
    QCOMPARE(bench.wireBodies().last(), QStringLiteral("PQXY,GET,NSHID,7"));
}

// ---- DK-Update ----------------------------------------------------------------------------

void TestScan::dkUpdateHandsOverToTheUpdateWindow()
{
    // The successful DK road: read the MMSI, write the converted one, read it back, then open the
    // update window. The beacon answers normally here and the real timer drives the scan.
    ScanBench bench;
    QVERIFY(bench.connectMain());
    QStringList logWhileUpdating;
    connect(&bench.dialogs, &ModalAnswerer::dialogSeen, &bench.dialogs,
            [&](const ModalAnswerer::Seen& seen) {
                // The log is copied at the moment the window appears. That proves the success line
                // and the start line were written before it opened, and the closing line only
                // after it was closed.
                if (seen.objectName == QLatin1String("Form_BootL"))
                    logWhileUpdating = bench.mainLog();
            });

    bench.mainWindow().Button_DK_UpdateClick();
    // The flag is raised by the click, before any answer. It tells the scan's finish to go on to
    // the update, and it has to be down again at the end.
    QVERIFY(bench.mainWindow().dkUpdate());
    QVERIFY(bench.waitForFinish());
    QTRY_VERIFY(bench.mainLog().contains(QStringLiteral("Bootload finished.")));

    QCOMPARE(bench.dialogNames(), QStringList{QStringLiteral("Form_BootL")});
    // Only the first three sentences are compared, because the update window may send its own on
    // the same line afterwards.
    QCOMPARE(bench.wireBodies().mid(0, 3), (QStringList{QStringLiteral("PQXY,GET,MMSI"),
                                                        QStringLiteral("PQXY,SET,MMSI,972234567"),
                                                        QStringLiteral("PQXY,GET,MMSI")}));
    QCOMPARE(bench.beacon.ownMmsi(), QStringLiteral("972234567"));
    QCOMPARE(bench.ownMmsi()->text(), QStringLiteral("972234567"));
    QCOMPARE(bench.mainWindow().orvalo().MMSI_Own.sMMSI, QStringLiteral("972234567"));
    QVERIFY(logWhileUpdating.size() >= 2);
    QCOMPARE(logWhileUpdating.mid(logWhileUpdating.size() - 2),
             (QStringList{QStringLiteral("Programming successful."),
                          QStringLiteral("Start Bootload.")}));
    QCOMPARE(bench.mainLog().last(), QStringLiteral("Bootload finished."));
    QCOMPARE(bench.progressBar()->value(), 100);
    QVERIFY(!bench.mainWindow().dkUpdate());
    QVERIFY(!bench.mainWindow().port().isOpen());
}

void TestScan::dkUpdateConvertsOnlyNineDigits_data()
{
    // Two rows fail by length. "21123456A" and "+21123456" are nine characters long and show that
    // every character has to be a digit; a mere length check or a number conversion would let the
    // sign through.
    QTest::addColumn<QString>("reported");
    QTest::newRow("too short") << "12345";
    QTest::newRow("too long") << "2112345678";
    QTest::newRow("a letter") << "21123456A";
    QTest::newRow("a sign") << "+21123456";
}

// The conversion swaps the leading three digits, which makes sense only for a full MMSI. For
// anything else the scan must end with a warning, write nothing and leave the update window
// closed, while the reported text stays visible.
void TestScan::dkUpdateConvertsOnlyNineDigits()
{
    QFETCH(QString, reported);

    ScanBench bench;
    bench.beacon.setOwnMmsi(reported);
    QVERIFY(bench.connectMain());
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bench.dialogs.enqueue([&icon](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            icon = box->icon();
        ModalAnswerer::pressOk(dialog);
    });

    bench.mainWindow().Button_DK_UpdateClick();
    QVERIFY(bench.waitForFinish());

    // Nothing was written: the one request, then the scan stopped.
    QCOMPARE(bench.wireBodies(), QStringList{QStringLiteral("PQXY,GET,MMSI")});
    QCOMPARE(bench.beacon.ownMmsi(), reported);
    QCOMPARE(bench.dialogNames(),
             QStringList{QStringLiteral("DK-Update needs a 9-digit MMSI from the beacon.")});
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Orvalo"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(bench.ownMmsi()->text(), reported);
    QVERIFY(!bench.mainWindow().dkUpdate());
}

// The prefixes end in a comma or a star so that they match one sentence only: "$PQXY,GET,NSHID*"
// fits the older list request but not "$PQXY,GET,NSHID,0*". For the older list the write is
// recognised by its MMSI, as its sentence carries no slot number.
void TestScan::pauseAfterAWriteIsOnTheWire_data()
{
    QTest::addColumn<BeaconSimulator::Generation>("generation");
    QTest::addColumn<QByteArray>("writePrefix"); // the write whose read-back is timed
    QTest::addColumn<QByteArray>("readBack");

    QTest::newRow("indexed, own MMSI")
        << BeaconSimulator::Generation::Indexed << QByteArray("$PQXY,SET,MMSI,")
        << QByteArray("$PQXY,GET,MMSI*");
    QTest::newRow("indexed, ship slot")
        << BeaconSimulator::Generation::Indexed << QByteArray("$PQXY,SET,NSHID,0,")
        << QByteArray("$PQXY,GET,NSHID,0*");
    QTest::newRow("older, own MMSI") << BeaconSimulator::Generation::Older
                                     << QByteArray("$PQXY,SET,MMSI,")
                                     << QByteArray("$PQXY,GET,MMSI*");
    // The older list is read back once, after the last slot's write and its pause.
    QTest::newRow("older, ship slot") << BeaconSimulator::Generation::Older
                                      << QByteArray("$PQXY,SET,NSHID,211000008")
                                      << QByteArray("$PQXY,GET,NSHID*");
}

void TestScan::pauseAfterAWriteIsOnTheWire()
{
    QFETCH(BeaconSimulator::Generation, generation);
    QFETCH(QByteArray, writePrefix);
    QFETCH(QByteArray, readBack);

    // A beacon on its own thread sees when each byte arrives, also while the tool's thread
    // sits in its pause; the pause itself is the real one.
    SimulatorThread beacon;
    QVERIFY(beacon.start());
    // The simulator lives on another thread, so its setting is changed through call instead of
    // directly.
    beacon.call([generation](BeaconSimulator& sim) { sim.setGeneration(generation); });
    ScanBench bench;
    // The port name must be in place before connectMain, or the window would connect to the
    // bench's own beacon.
    bench.chosenPort = beacon.portName();
    // A real sleep blocks the tool's thread completely. A write that was only queued would then
    // leave after the pause, together with the read-back, and the measured gap would shrink to
    // almost nothing.
    bench.mainWindow().setBlockingPause(
        [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); });
    QVERIFY(bench.connectMain());
    bench.clickLoad();
    QVERIFY(bench.waitForFinish());

    bench.ownMmsi()->setText(QStringLiteral("211234567"));
    bench.setCells(eightCells({{0, "211000001"}, {7, "211000008"}}));
    bench.clickSave();
    QVERIFY(bench.waitForFinish());
    QCOMPARE(bench.dialogNames(), QStringList{QStringLiteral("Programming successful.")});

    const QList<BeaconSimulator::ReceivedSentence> received = beacon.sentenceLog();
    qint64 writtenAt = -1;
    qint64 readBackAt = -1;
    for (const BeaconSimulator::ReceivedSentence& sentence : received) {
        // Finds the first read-back that follows the write. The Load has already sent the same
        // requests, but they are passed over as long as writtenAt is -1.
        if (sentence.text.startsWith(writePrefix))
            writtenAt = sentence.atMs;
        else if (writtenAt >= 0 && readBackAt < 0 && sentence.text.startsWith(readBack))
            readBackAt = sentence.atMs;
    }
    // Separates a sentence that was not found from a gap that is too short. The limit below is 280
    // ms rather than the nominal 300, which leaves 20 ms for the inaccuracy of arrival times.
    QVERIFY2(writtenAt >= 0 && readBackAt >= 0, "the write or its read-back never arrived");
    // The beacon has the written value for the whole pause before the read-back asks for it.
    QVERIFY2(readBackAt - writtenAt >= 280,
             qPrintable(QStringLiteral("read-back %1 ms after the write")
                            .arg(readBackAt - writtenAt)));
}

// A message box runs its own event loop, so timer ticks and incoming data go on while a handler is
// still waiting for OK. This test forces that overlap: the first message comes from the answer
// handler, the second from the scan's finish.
void TestScan::dkWriteNotConfirmed_timerTicksDuringTheHandlersMessage()
{
    ScanBench bench;
    QVERIFY(bench.connectMain());
    // Right after the DK write the beacon reports an MMSI other than the written one; the
    // read-back of the write follows it.
    connect(&bench.beacon, &BeaconSimulator::sentenceReceived, &bench.beacon,
            [&bench](const QByteArray& sentence) {
                // The false report is sent as soon as the write arrives, and so before the beacon
                // has answered the read-back that comes next.
                if (sentence.startsWith("$PQXY,SET,MMSI,"))
                    bench.beacon.sendSentence("PQXY,ANS,MMSI,211000000,2.3");
            });
    // Both messages are held open; the second one appears while the first still is.
    bench.dialogs.setHolding(true);
    QStringList dialogsWhileHeld;
    QString ownWhileHeld;
    connect(&bench.dialogs, &ModalAnswerer::dialogSeen, &bench.dialogs, [&] {
        // The first message passes without action. When the second opens, both are up, so the
        // state is copied and then both are released; waiting for a third would leave the test
        // stuck.
        if (bench.dialogs.seen().size() != 2)
            return;
        dialogsWhileHeld = bench.dialogNames();
        ownWhileHeld = bench.ownMmsi()->text();
        bench.dialogs.setHolding(false);
    });

    bench.mainWindow().Button_DK_UpdateClick();
    // This wait also runs the event loop in which the answers, the ticks and the nested messages
    // take place.
    QTRY_VERIFY(!dialogsWhileHeld.isEmpty());
    QVERIFY(bench.waitForFinish());
    QTRY_COMPARE(bench.ownMmsi()->text(), QStringLiteral("972234567"));

    // The tick that the scan's last send armed ran the finish inside the handler's message.
    QCOMPARE(dialogsWhileHeld, (QStringList{QStringLiteral("MMSI-Programming failed!"), kFail}));
    // Meanwhile the read-back waited; afterwards it was handled exactly once.
    QCOMPARE(ownWhileHeld, QStringLiteral("211000000"));
    const QStringList log = bench.mainLog();
    // A line handled twice would be logged twice, so a count of one for each answer shows that
    // neither was lost or repeated.
    QCOMPARE(log.filter(QStringLiteral("$PQXY,ANS,MMSI,211000000,")).size(), 1);
    QCOMPARE(log.filter(QStringLiteral("$PQXY,ANS,MMSI,972234567,")).size(), 1);
    QCOMPARE(bench.dialogNames().count(kFail), 1);
    // The DK road ended with its failed scan.
    QVERIFY(!bench.mainWindow().dkUpdate());
}

// The scan gives up and shows its message, and only then does the beacon answer. The line has to
// be processed while the box is open, exactly once, and the tick it triggers must not bring up a
// second message.
void TestScan::lineArrivingDuringTheFinishMessageIsHandledOnce()
{
    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.connectMain());
    bench.dialogs.setHolding(true);
    QTimer watch;
    bool ownShownWhileHeld = false;
    int dialogsWhileHeld = 0;
    connect(&bench.dialogs, &ModalAnswerer::dialogSeen, &bench.dialogs, [&] {
        // Sent from inside the dialog signal, so the answer certainly comes after the scan has run
        // out of tries.
        bench.beacon.sendSentence("PQXY,ANS,MMSI,211234567,2.3");
        watch.start(5);
    });
    // Once the answer has been handled and the tick it brought forward has run, the
    // message is released.
    connect(&watch, &QTimer::timeout, &watch, [&] {
        // An empty field means that the answer has not been handled yet; an active timer means
        // that the tick it caused is still due. Releasing the box earlier would miss the overlap
        // under test.
        if (bench.ownMmsi()->text().isEmpty() || bench.mainWindow().scanTimer().isActive())
            return;
        watch.stop();
        ownShownWhileHeld = true;
        dialogsWhileHeld = int(bench.dialogs.seen().size());
        bench.dialogs.setHolding(false);
    });

    bench.clickLoad();
    bench.runTicks(); // the last tick shows "No information!" and returns once it is closed

    QVERIFY(ownShownWhileHeld);
    // Still one dialog at this point: the tick that ran during the message did not repeat the
    // finish.
    QCOMPARE(dialogsWhileHeld, 1);
    QCOMPARE(bench.dialogNames(), QStringList{kNoInformation});
    QCOMPARE(bench.mainLog().filter(QStringLiteral("$PQXY,ANS,MMSI,")).size(), 1);
    QCOMPARE(bench.mainWindow().swVersion(), QStringLiteral("2.3"));
}

// ---- Answers ------------------------------------------------------------------------------

void TestScan::answers_data()
{
    QTest::addColumn<QByteArray>("announce"); // own-MMSI answer received before the Load
    QTest::addColumn<QByteArray>("line");     // as delivered, without CR LF
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<quint32>("job");
    QTest::addColumn<bool>("rearmed");
    QTest::addColumn<bool>("errorShown");

    const QByteArray indexed = "PQXY,ANS,MMSI,211234567,2.3";
    const QByteArray older = "PQXY,ANS,MMSI,211234567";
    // frameBeaconLine ends the line with CR LF. Both are cut off so that the row can be compared
    // with the log entry as it stands; the test adds them again when it feeds the line.
    auto framed = [](const QByteArray& body) { return frameBeaconLine(body).chopped(2); };
    // The job word expected after one item is done: a copy of the full set without that item, so
    // the other eight must still be pending.
    auto without = [](TScanReq item) {
        TReqSet job = kReadAll;
        job.exclude(item);
        return job.word();
    };
    const quint32 all = kReadAll.word();
    const QStringList none(8);

    // Without an earlier announcement the version is learned from this very answer, and it is the
    // only row that starts that way.
    QTest::newRow("own MMSI with version") << QByteArray() << framed(indexed) << "211234567"
                                           << "2.3" << none << without(REQ_MMSI) << true << false;
    // An answer without a version field clears the version known before, so a changed beacon is
    // not taken for the previous one.
    QTest::newRow("own MMSI without version") << indexed << framed(older) << "211234567"
                                              << "" << none << without(REQ_MMSI) << true << false;
    QTest::newRow("one character") << indexed << QByteArray("$") << ""
                                   << "2.3" << none << all << false << false;
    // The text MMSI occurs in the line, but it is not an answer sentence. It is logged and
    // otherwise ignored: the job stays complete and no tick is brought forward.
    QTest::newRow("other kind naming MMSI") << indexed << QByteArray("$GPRMC,1,MMSI,2*00") << ""
                                            << "2.3" << none << all << false << false;
    QTest::newRow("indexed slot 3")
        << indexed << framed("PQXY,ANS,NSHID,3,211000004") << ""
        << "2.3" << eightCells({{3, "211000004"}}) << without(REQ_SHIPID_3) << true << false;
    QTest::newRow("indexed free slot") << indexed << framed("PQXY,ANS,NSHID,5,000000000") << ""
                                       << "2.3" << none << without(REQ_SHIPID_5) << true << false;
    // Slots run from 0 to 7, so 8 has no row. The value is dropped and the item stays pending, but
    // the next tick is still brought forward.
    QTest::newRow("slot outside the grid") << indexed << framed("PQXY,ANS,NSHID,8,211000009") << ""
                                           << "2.3" << none << all << true << false;
    // Older slot numbers count from 1: the 4 before the MMSI puts it into row 3. One such answer
    // empties the whole job, so the expected word is 0.
    QTest::newRow("older answer ends the job")
        << older << framed("PQXY,ANS,NSHID,3,4,211000004") << ""
        << "" << eightCells({{3, "211000004"}}) << quint32(0) << true << false;
    // Number 0 would mean row -1. Nothing is entered and, unlike with a valid number, the job
    // stays complete.
    QTest::newRow("older slot number 0") << older << framed("PQXY,ANS,NSHID,3,0,211000004") << ""
                                         << "" << none << all << true << false;
    // The kind is recognised but the field with the MMSI is missing. That brings up one message,
    // and the timer is left stopped.
    QTest::newRow("own MMSI too short") << indexed << QByteArray("$PQXY,ANS,MMSI*00") << ""
                                        << "2.3" << none << all << false << true;
    QTest::newRow("older ship answer too short") << older << framed("PQXY,ANS,NSHID,3,4") << ""
                                                 << "" << none << all << false << true;
}

// Feeds a single line into a freshly started Load and checks its complete effect: log, fields,
// version, remaining job, timer and messages.
void TestScan::answers()
{
    QFETCH(QByteArray, announce);
    QFETCH(QByteArray, line);
    QFETCH(QString, own);
    QFETCH(QString, version);
    QFETCH(QStringList, cells);
    QFETCH(quint32, job);
    QFETCH(bool, rearmed);
    QFETCH(bool, errorShown);

    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.connectMain());
    if (!announce.isEmpty())
        bench.receive(announce);
    // Starting the Load empties the fields and sets up the full job. This is why rows with an
    // announced own MMSI still expect an empty field.
    bench.clickLoad();
    // The click has armed the timer. With it stopped here, an active timer after the line can only
    // come from the handling of that line.
    bench.mainWindow().scanTimer().stop();

    bench.mainWindow().capture().feed(line + "\r\n");

    QCOMPARE(bench.mainLog().last(), QString::fromLatin1(line));
    QCOMPARE(bench.ownMmsi()->text(), own);
    QCOMPARE(bench.mainWindow().swVersion(), version);
    QCOMPARE(bench.cells(), cells);
    QCOMPARE(bench.scan().Job.word(), job);
    QCOMPARE(bench.mainWindow().scanTimer().isActive(), rearmed);
    // An accepted answer brings the next tick forward to 50 ms instead of letting the 400 ms wait
    // for an answer run out.
    if (rearmed)
        QCOMPARE(bench.mainWindow().scanTimer().interval(), 50);
    QCOMPARE(bench.dialogs.seen().size(), errorShown ? 1 : 0);
}

// An answer nobody asked for is still entered in the grid and arms a tick. That tick finds no work
// and runs the finish, which reports missing information because no own MMSI was read. The
// sentence is taken in the older format, as init has cleared the firmware flag.
void TestScan::answerOutsideAScanRunsTheFinish()
{
    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.connectMain());
    bench.receive("PQXY,ANS,NSHID,3,4,211000004");
    // The message comes from the armed tick and not from the line itself, so the event loop has to
    // run before it appears.
    QTRY_COMPARE(bench.dialogNames(), QStringList{kNoInformation});
    QCOMPARE(bench.cells(), eightCells({{3, "211000004"}}));
    QVERIFY(bench.scan().Finished);
}

// Supplies main with a QApplication, which the windows need. The moc file is included below it
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestScan)
#include "tst_scan.moc"
