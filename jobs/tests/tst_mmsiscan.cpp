// Load, Save and DK-Update as a session against a simulated beacon, without any window: what
// goes over the wire, what the scan reads and reports, how it takes the beacon's answers and
// how it ends.
#include "jobs/MmsiScan.h"
#include "sim/BeaconSentence.h"
#include "tests/support/SessionBench.h"
#include "tests/support/SimulatorThread.h"

#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <utility>

using Outcome = MmsiScan::Outcome;
using Kind = RecordingPrompts::Kind;

class TestMmsiScan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadReadsOwnAndShips_data();
    void loadReadsOwnAndShips();
    void scanWithoutAnswers_data();
    void scanWithoutAnswers();
    void saveWritesPausesAndReadsBack_data();
    void saveWritesPausesAndReadsBack();
    void saveRefusals_data();
    void saveRefusals();
    void saveReadBackDiffers();
    void dkUpdateConverts();
    void dkUpdateConvertsOnlyNineDigits_data();
    void dkUpdateConvertsOnlyNineDigits();
    void dialectIsOneTruth();
    void pauseAfterAWriteIsOnTheWire_data();
    void pauseAfterAWriteIsOnTheWire();
    void dkWriteReadBackDiffers();
    void lineAfterTheEndIsNotTaken();
    void answers_data();
    void answers();
    void answerInEveryState_data();
    void answerInEveryState();
    void saveQuestion_data();
    void saveQuestion();
    void silentSlotKeepsItsMothership();
    void stopEndsOnce();
};

namespace {

using State = MmsiScan::State;

const QList<ScanItem> kReadAll = {ScanItem::OwnMmsi,   ScanItem::ShipSlot0, ScanItem::ShipSlot1,
                                  ScanItem::ShipSlot2, ScanItem::ShipSlot3, ScanItem::ShipSlot4,
                                  ScanItem::ShipSlot5, ScanItem::ShipSlot6, ScanItem::ShipSlot7};
const QList<ScanItem> kOlderSave = {ScanItem::OwnMmsi, ScanItem::ShipListClear};

const QString kNoInformation = QStringLiteral("No information! Please check COM-Port.");
const QString kFail = QStringLiteral("FAIL: Programming failed!");
const QString kSaved = QStringLiteral("Programming successful.");
const QString kAllSlotsSilent =
    QStringLiteral("Load incomplete: ShipID #1, ShipID #2, ShipID #3, ShipID #4, ShipID #5, "
                   "ShipID #6, ShipID #7, ShipID #8 did not answer. Load again before saving.");

// "$PQXY,GET,MMSI*4C" or the log line "--> $PQXY,GET,MMSI*4C" -> "PQXY,GET,MMSI"
QString bodyOf(QString sentence)
{
    if (sentence.startsWith(QLatin1String("--> ")))
        sentence = sentence.mid(4);
    return sentence.mid(1, sentence.lastIndexOf(QLatin1Char('*')) - 1);
}

QStringList repeated(const QStringList& block, int times)
{
    QStringList all;
    for (int i = 0; i < times; ++i)
        all += block;
    return all;
}

QStringList eightCells(std::initializer_list<std::pair<int, QString>> filled)
{
    QStringList cells(8);
    for (const auto& [row, text] : filled)
        cells[row] = text;
    return cells;
}

ShipMmsis shipArray(const QStringList& cells)
{
    ShipMmsis ships;
    for (std::size_t slot = 0; slot < ships.size(); ++slot)
        ships[slot] = cells.value(qsizetype(slot));
    return ships;
}

QStringList shipList(const ShipMmsis& ships)
{
    return QStringList(ships.begin(), ships.end());
}

// The MMSI scan on the bench: lines go to the scan while it holds the link (and are logged
// by the bench, as the main window logs them, while it does not), its ends are recorded, and
// the pause after a write is left out unless the test is about it.
class ScanBench : public SessionBench<MmsiScan> {
public:
    enum class Pause { Skipped, Real };

    explicit ScanBench(Pause pause = Pause::Skipped) : SessionBench(LineEnding::CrLf)
    {
        link.lines().setFallback(
            [this](const QByteArray& line) { log.append(QString::fromLatin1(line)); });
        if (pause == Pause::Skipped)
            session.setPauseAfterWrite(0);
        QObject::connect(&session, &MmsiScan::finished, &session, [this](const ScanResult& result) {
            outcomes.append(result.outcome);
            results.append(result);
        });
        QObject::connect(&session, &MmsiScan::stateChanged, &session, [this](State state) {
            if (state == State::PausingAfterWrite && m_tracing) {
                syncTrace();
                m_trace.append(QStringLiteral("pause"));
            }
        });
    }

    // Opens the tool's port on a beacon on a thread of its own instead of the bench's.
    bool openOn(const SimulatorThread& other)
    {
        PortSettings settings = port.settings();
        settings.portName = other.portName();
        port.setSettings(settings);
        m_beaconTraffic = [&other] { return other.call(&trafficOf); };
        return open();
    }

    bool finished() const { return session.state() == State::Done; }
    QTimer& timer() { return session.timer(); }

    // A line as the beacon frames it, handed to the line capture as if the beacon had sent it.
    void receive(const QByteArray& body)
    {
        ++m_linesFed;
        capture.feed(frameBeaconLine(body));
    }

    // The scan learns the firmware's dialect from a Load of a beacon of this generation; the
    // beacon keeps silent afterwards if told so.
    bool learnDialect(BeaconSimulator::Generation generation, bool silentAfter)
    {
        beacon.setGeneration(generation);
        beacon.setSilent(false);
        session.startLoad();
        if (!runAnsweredTicks())
            return false;
        beacon.setSilent(silentAfter);
        forgetTraffic();
        outcomes.clear();
        results.clear();
        prompts.clear();
        return true;
    }

    // One tick, and the write's pause after it, if it wrote.
    void tick()
    {
        session.tick();
        waitForPause();
    }

    // Runs the scan by calling its tick directly until it finishes; `answerAfterFirst` is
    // delivered right after the first tick. Records the timer's interval after each tick
    // (-1 when the tick left it stopped).
    QList<int> runTicks(const QByteArray& answerAfterFirst = {})
    {
        QList<int> intervals;
        for (int tick = 1; tick <= 40 && !finished(); ++tick) {
            this->tick();
            intervals.append(timer().isActive() ? timer().interval() : -1);
            if (tick == 1 && !answerAfterFirst.isEmpty())
                receive(answerAfterFirst);
        }
        timer().stop();
        return intervals;
    }

    // Runs the scan by calling its tick directly, and between two ticks lets the beacon read
    // what was sent and the scan take what it answered. The timer's own ticks are held back.
    bool runAnsweredTicks()
    {
        const QSignalBlocker heldBack(&timer());
        for (int tick = 1; tick <= 60 && !finished(); ++tick) {
            this->tick();
            if (!settle())
                return false;
        }
        timer().stop();
        return finished();
    }

    // A scan left to its timer has ended and nothing is due.
    bool waitForFinish()
    {
        return QTest::qWaitFor([this] { return finished() && !timer().isActive(); }, 15000);
    }

    // Forgets the traffic so far, on both ends.
    void forgetTraffic()
    {
        beacon.clearTranscript();
        log.clear();
        m_logSeen = 0;
        m_linesFed = 0;
    }

    QStringList wireBodies() const
    {
        QStringList bodies;
        for (const QByteArray& sentence : beacon.sentences())
            bodies.append(bodyOf(QString::fromLatin1(sentence)));
        return bodies;
    }

    // From now on the sent sentences (as bodies) and the pauses after writes are traced in
    // order.
    void tracePauses()
    {
        m_tracing = true;
        m_logSeen = log.size();
    }
    QStringList trace()
    {
        syncTrace();
        return m_trace;
    }

    QList<Outcome> outcomes;
    QList<ScanResult> results;

private:
    // A write waits for its bytes to leave and then for its pause, from the event loop.
    void waitForPause()
    {
        [[maybe_unused]] const bool left = QTest::qWaitFor(
            [this] {
                return session.state() != State::AwaitingDrain &&
                       session.state() != State::PausingAfterWrite;
            },
            5000);
    }

    // Every sentence the tool logged has reached the beacon, and every line the beacon sent has
    // been logged by the tool. Tests that feed raw lines to the capture themselves (not through
    // receive()) do not use this.
    bool settle()
    {
        return QTest::qWaitFor(
            [this] {
                const auto sentByTool =
                    std::count_if(log.begin(), log.end(), [](const QString& line) {
                        return line.startsWith(QLatin1String("--> "));
                    });
                const auto [received, sent] = m_beaconTraffic();
                return received == sentByTool && sent + m_linesFed == log.size() - sentByTool;
            },
            5000);
    }

    // Sentences the beacon received and lines it sent so far.
    using Traffic = std::pair<qsizetype, qsizetype>;
    static Traffic trafficOf(const BeaconSimulator& sim)
    {
        return {sim.sentences().size(), sim.sent().count('\n')};
    }

    void syncTrace()
    {
        for (; m_logSeen < log.size(); ++m_logSeen) {
            if (log.at(m_logSeen).startsWith(QLatin1String("--> ")))
                m_trace.append(bodyOf(log.at(m_logSeen)));
        }
    }

    std::function<Traffic()> m_beaconTraffic = [this] { return trafficOf(beacon); };
    QStringList m_trace;
    qsizetype m_logSeen = 0;
    bool m_tracing = false;
    // Lines handed to the capture by receive(), which the beacon never sent.
    qsizetype m_linesFed = 0;
};

QList<int> ordinals(const QList<ScanItem>& items)
{
    QList<int> numbers;
    for (const ScanItem item : items)
        numbers.append(int(item));
    return numbers;
}

} // namespace

// ---- Load ---------------------------------------------------------------------------------

void TestMmsiScan::loadReadsOwnAndShips_data()
{
    QTest::addColumn<BeaconSimulator::Generation>("generation");
    QTest::addColumn<QStringList>("wire");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QList<int>>("progress");

    QStringList indexedWire{QStringLiteral("PQXY,GET,MMSI")};
    for (int slot = 0; slot < 8; ++slot)
        indexedWire.append(QStringLiteral("PQXY,GET,NSHID,%1").arg(slot));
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

void TestMmsiScan::loadReadsOwnAndShips()
{
    QFETCH(BeaconSimulator::Generation, generation);
    QFETCH(QStringList, wire);
    QFETCH(QStringList, cells);
    QFETCH(QString, version);
    QFETCH(QList<int>, progress);

    ScanBench bench;
    bench.beacon.setGeneration(generation);
    bench.beacon.setShips(
        shipArray(eightCells({{0, "211000001"}, {2, "211000003"}, {7, "211000008"}})));
    QVERIFY(bench.open());
    QSignalSpy progressSpy(&bench.session, &MmsiScan::progressChanged);
    QSignalSpy ownSpy(&bench.session, &MmsiScan::ownMmsiChanged);
    QVERIFY(progressSpy.isValid());
    QVERIFY(ownSpy.isValid());
    // What a window bound to the scan would show in its grid.
    QStringList shown(8);
    connect(&bench.session, &MmsiScan::shipRead, &bench.session,
            [&shown](int slot, const QString& mmsi) { shown[slot] = mmsi; });

    bench.session.startLoad();
    QCOMPARE(bench.timer().interval(), 100);
    QVERIFY(bench.waitForFinish());

    QCOMPARE(bench.wireBodies(), wire);
    QCOMPARE(bench.beacon.badChecksums(), 0);
    QCOMPARE(bench.session.ownMmsi(), QStringLiteral("211234567"));
    QCOMPARE(ownSpy.last().first().toString(), QStringLiteral("211234567"));
    QCOMPARE(shown, cells);
    QCOMPARE(shipList(bench.session.ships()), cells);
    QCOMPARE(bench.session.dialect().version(), version);
    QList<int> seenProgress;
    for (const QList<QVariant>& change : progressSpy)
        seenProgress.append(change.first().toInt());
    QCOMPARE(seenProgress, progress);
    QVERIFY(bench.prompts.seen().isEmpty());
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Read});
    // Every answer went into the log as received, without prefix.
    QCOMPARE(bench.log.filter(QStringLiteral("--> ")).size(), wire.size());
    QCOMPARE(bench.log.filter(QRegularExpression(QStringLiteral("^\\$PQXY,ANS,"))).size(),
             wire.size());
}

// ---- Scans that run out of answers (ticks driven directly) --------------------------------

void TestMmsiScan::scanWithoutAnswers_data()
{
    QTest::addColumn<QString>("command");
    // The firmware's generation a Load taught the scan before; -1: no Load before.
    QTest::addColumn<int>("learned");
    QTest::addColumn<QByteArray>("answer"); // the one answer, after the first tick
    QTest::addColumn<QStringList>("wire");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<int>("progress");
    QTest::addColumn<Outcome>("outcome");

    const QString getMmsi = QStringLiteral("PQXY,GET,MMSI");
    const QString setOwn = QStringLiteral("PQXY,SET,MMSI,000000123");
    const QString setDk = QStringLiteral("PQXY,SET,MMSI,972234567");
    const QByteArray indexed = "PQXY,ANS,MMSI,211234567,2.3";
    const QByteArray older = "PQXY,ANS,MMSI,211234567";
    const int none = -1;
    const int indexedLoad = int(BeaconSimulator::Generation::Indexed);

    QTest::newRow("Load, no beacon") << "Load" << none << QByteArray() << repeated({getMmsi}, 10)
                                     << QStringList{kNoInformation} << 0 << Outcome::NoAnswer;
    // The ship items walk from slot 0 to 7 while the tries keep counting: ten sends in all.
    // A list that never answered is unknown, not empty.
    QTest::newRow("Load, older ship list silent")
        << "Load" << none << older
        << QStringList{getMmsi} + repeated({QStringLiteral("PQXY,GET,NSHID")}, 10)
        << QStringList{QStringLiteral(
               "Load incomplete: the ship list did not answer. Load again before saving.")}
        << 100 << Outcome::ReadIncomplete;
    // Slot 0 runs out of tries and stops the scan: no slot was read.
    QTest::newRow("Load, indexed slot 0 silent")
        << "Load" << none << indexed
        << QStringList{getMmsi} + repeated({QStringLiteral("PQXY,GET,NSHID,0")}, 10)
        << QStringList{kAllSlotsSilent} << 100 << Outcome::ReadIncomplete;
    QTest::newRow("Save, no beacon, older firmware")
        << "Save" << none << QByteArray() << repeated({setOwn, getMmsi}, 10)
        << QStringList{kNoInformation, kFail} << 0 << Outcome::NoAnswer;
    QTest::newRow("Save, no beacon, indexed firmware")
        << "Save" << indexedLoad << QByteArray() << repeated({setOwn, getMmsi}, 10)
        << QStringList{kNoInformation, kFail} << 0 << Outcome::NoAnswer;
    // Saved before any Load: the older job, but the answer switches to indexed firmware, for
    // which clearing the list has no sentence; the item runs out.
    QTest::newRow("Save before Load, indexed beacon")
        << "Save" << none << QByteArray("PQXY,ANS,MMSI,000000123,2.3")
        << QStringList{setOwn, getMmsi} << QStringList{kFail} << 100 << Outcome::SaveFailed;
    QTest::newRow("Save, older ship list never read back")
        << "Save" << none << QByteArray("PQXY,ANS,MMSI,000000123")
        << QStringList{setOwn,
                       getMmsi,
                       QStringLiteral("PQXY,SET,NSHID,0"),
                       QStringLiteral("PQXY,SET,NSHID,0"),
                       QStringLiteral("PQXY,SET,NSHID,211000001"),
                       QStringLiteral("PQXY,SET,NSHID,211000008"),
                       QStringLiteral("PQXY,GET,NSHID"),
                       QStringLiteral("PQXY,SET,NSHID,211000008"),
                       QStringLiteral("PQXY,GET,NSHID")}
        << QStringList{kFail} << 100 << Outcome::SaveFailed;
    QTest::newRow("DK-Update, no beacon") << "DK" << none << QByteArray() << repeated({getMmsi}, 10)
                                          << QStringList{kNoInformation} << 0 << Outcome::NoAnswer;
    QTest::newRow("DK-Update, indexed write not confirmed")
        << "DK" << none << indexed << QStringList{getMmsi} + repeated({setDk, getMmsi}, 10)
        << QStringList{kFail} << 100 << Outcome::SaveFailed;
    // Older firmware never answers the DK write: the firmware update goes ahead, and it is the
    // caller's to start, so nothing is shown here.
    QTest::newRow("DK-Update, older write unanswered")
        << "DK" << none << older << QStringList{getMmsi} + repeated({setDk}, 10) << QStringList()
        << 100 << Outcome::DkConverted;
}

void TestMmsiScan::scanWithoutAnswers()
{
    QFETCH(QString, command);
    QFETCH(int, learned);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, wire);
    QFETCH(QStringList, prompts);
    QFETCH(int, progress);
    QFETCH(Outcome, outcome);

    ScanBench bench;
    QVERIFY(bench.open());
    if (learned >= 0)
        QVERIFY(bench.learnDialect(BeaconSimulator::Generation(learned), true));
    bench.beacon.setSilent(true);

    if (command == QLatin1String("Load")) {
        bench.session.startLoad();
    } else if (command == QLatin1String("Save")) {
        QVERIFY(bench.session.startSave(
            QStringLiteral("123"), shipArray(eightCells({{0, "211000001"}, {7, "211000008"}}))));
    } else {
        bench.session.startDkConversion();
    }
    const QList<int> intervals = bench.runTicks(answer);

    // Every sending tick waits 400 ms; the last tick stops the timer.
    QCOMPARE(intervals.last(), -1);
    QCOMPARE(intervals.count(400), intervals.size() - 1);
    QVERIFY(bench.finished());

    QTRY_COMPARE(bench.wireBodies(), wire);
    QCOMPARE(bench.prompts.texts(), prompts);
    for (const RecordingPrompts::Seen& seen : bench.prompts.seen()) {
        // An incomplete Load is a warning; everything else a plain message.
        if (outcome == Outcome::ReadIncomplete) {
            QCOMPARE(seen.kind, Kind::Warn);
            QCOMPARE(seen.caption, QStringLiteral("Warning"));
        } else {
            QCOMPARE(seen.kind, Kind::Inform);
            QVERIFY(seen.caption.isEmpty());
        }
    }
    QCOMPARE(bench.session.progress(), progress);
    QCOMPARE(bench.outcomes, QList<Outcome>{outcome});
    if (outcome == Outcome::ReadIncomplete) {
        QCOMPARE(bench.results.first().unreadSlots, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(bench.session.unreadSlots(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
}

// ---- Save ---------------------------------------------------------------------------------

void TestMmsiScan::saveWritesPausesAndReadsBack_data()
{
    QTest::addColumn<BeaconSimulator::Generation>("generation");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("beaconShips");

    const QString pause = QStringLiteral("pause");
    QStringList indexed{QStringLiteral("PQXY,SET,MMSI,000000123"), pause,
                        QStringLiteral("PQXY,GET,MMSI")};
    const QStringList written{"211000001", "000000000", "000000000", "211000004",
                              "000000000", "000000000", "000000000", "000000000"};
    for (int slot = 0; slot < 8; ++slot) {
        indexed << QStringLiteral("PQXY,SET,NSHID,%1,%2").arg(slot).arg(written[slot]) << pause
                << QStringLiteral("PQXY,GET,NSHID,%1").arg(slot);
    }
    QTest::newRow("indexed firmware") << BeaconSimulator::Generation::Indexed << indexed
                                      << eightCells({{0, "211000001"}, {3, "211000004"}})
                                      << eightCells({{0, "211000001"}, {3, "211000004"}});

    // The older list is emptied, refilled one slot per tick (free slots send nothing, but the
    // pause is kept) and read back once, after slot 7.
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
    QTest::newRow("older firmware")
        << BeaconSimulator::Generation::Older << older << eightCells({{0, "211000001"}})
        << eightCells({{0, "211000001"}, {1, "211000004"}});
}

void TestMmsiScan::saveWritesPausesAndReadsBack()
{
    QFETCH(BeaconSimulator::Generation, generation);
    QFETCH(QStringList, trace);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, beaconShips);

    ScanBench bench;
    bench.beacon.setGeneration(generation);
    QVERIFY(bench.open());
    bench.session.startLoad();
    QVERIFY(bench.runAnsweredTicks());
    bench.forgetTraffic();
    bench.outcomes.clear();
    bench.tracePauses();
    QSignalSpy cleared(&bench.session, &MmsiScan::fieldsCleared);

    // "123" is padded to nine digits; "000000000" and an empty cell both free their slot.
    QVERIFY(bench.session.startSave(
        QStringLiteral("123"),
        shipArray(eightCells({{0, "211000001"}, {2, "000000000"}, {3, "211000004"}}))));
    // The fields are emptied and refilled by the read-back.
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(bench.session.ownMmsi(), QString());
    QVERIFY(bench.runAnsweredTicks());

    QCOMPARE(bench.trace(), trace);
    QCOMPARE(bench.wireBodies(), trace.filter(QRegularExpression(QStringLiteral("^PQXY"))));
    QCOMPARE(bench.beacon.badChecksums(), 0);
    QCOMPARE(bench.prompts.texts(), QStringList{kSaved});
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Saved});
    QCOMPARE(bench.session.identityToWrite().ownMmsi, QStringLiteral("000000123"));
    QCOMPARE(bench.session.ownMmsi(), QStringLiteral("000000123"));
    QCOMPARE(shipList(bench.session.ships()), cells);
    QCOMPARE(bench.beacon.ownMmsi(), QStringLiteral("000000123"));
    QCOMPARE(shipList(bench.beacon.ships()), beaconShips);
    QCOMPARE(bench.results.last().written.ownMmsi, QStringLiteral("000000123"));
    QVERIFY(bench.finished());
}

void TestMmsiScan::saveRefusals_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("ownAfter");

    const QString notANumber = QStringLiteral("MMSI is not a number !");
    const QString outOfRange = QStringLiteral("MMSI is not in range [0..999999999] !");
    const QString length = QStringLiteral("Ships MMSI must be 9 digits long!");
    const QStringList none(8);

    QTest::newRow("own MMSI empty") << "" << none << notANumber << "";
    QTest::newRow("own MMSI beyond 32 bits") << "9999999999" << none << notANumber << "";
    QTest::newRow("own MMSI above range") << "1000000000" << none << outOfRange << "";
    QTest::newRow("own MMSI negative") << "-1" << none << outOfRange << "";
    QTest::newRow("own MMSI with a sign") << "+5" << none << notANumber << "";
    QTest::newRow("own MMSI of ten digits") << "0211234567" << none << notANumber << "";
    // From here on the own MMSI has passed and is shown padded; a cell's message names its
    // slot.
    const auto inSlot = [](int slot, const QString& text) {
        return QStringLiteral("ShipID #%1: %2").arg(slot).arg(text);
    };
    QTest::newRow("ship of 8 digits")
        << "123" << eightCells({{4, "21100000"}}) << inSlot(5, length) << "000000123";
    QTest::newRow("ship of 10 digits")
        << "123" << eightCells({{7, "2110000000"}}) << inSlot(8, length) << "000000123";
    QTest::newRow("ship with a letter")
        << "123" << eightCells({{1, "21100000A"}}) << inSlot(2, notANumber) << "000000123";
    // Nine characters that convert, but not nine digits: a sign never reaches a slot.
    QTest::newRow("ship negative")
        << "123" << eightCells({{1, "-21100000"}}) << inSlot(2, length) << "000000123";
    QTest::newRow("ship with a plus sign")
        << "123" << eightCells({{2, "+21100000"}}) << inSlot(3, length) << "000000123";
    QTest::newRow("ship of minus and zeros")
        << "123" << eightCells({{0, "-00000000"}}) << inSlot(1, length) << "000000123";
    QTest::newRow("lengths are checked before values")
        << "123" << eightCells({{1, "21100000A"}, {6, "123"}}) << inSlot(7, length) << "000000123";
}

void TestMmsiScan::saveRefusals()
{
    QFETCH(QString, own);
    QFETCH(QStringList, cells);
    QFETCH(QString, message);
    QFETCH(QString, ownAfter);

    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.open());
    QSignalSpy cleared(&bench.session, &MmsiScan::fieldsCleared);

    QVERIFY(!bench.session.startSave(own, shipArray(cells)));

    QCOMPARE(bench.prompts.texts(), QStringList{message});
    QCOMPARE(bench.prompts.seen().first().kind, Kind::Error);
    QCOMPARE(bench.prompts.seen().first().caption, QStringLiteral("Error"));
    // The job ended refused, naming the refused cell's slot: nothing sent, nothing emptied.
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::SaveRefused});
    QCOMPARE(bench.results.first().reason.text(), message);
    const int slot =
        message.startsWith(QLatin1String("ShipID #")) ? message.mid(8, 1).toInt() - 1 : -1;
    QCOMPARE(bench.results.first().refusedSlot.value_or(-1), slot);
    QVERIFY(!bench.timer().isActive());
    QVERIFY(bench.finished());
    QCOMPARE(cleared.size(), 0);
    QCOMPARE(bench.session.ownMmsi(), ownAfter);
    QTest::qWait(20);
    QVERIFY(bench.log.isEmpty());
    QVERIFY(bench.beacon.received().isEmpty());
}

void TestMmsiScan::saveReadBackDiffers()
{
    ScanBench bench;
    QVERIFY(bench.open());
    QVERIFY(bench.learnDialect(BeaconSimulator::Generation::Indexed, false));
    bench.beacon.setSlotOverride(3, QStringLiteral("211999999"));

    QVERIFY(bench.session.startSave(QStringLiteral("211234567"),
                                    shipArray(eightCells({{3, "211000004"}}))));
    QVERIFY(bench.runAnsweredTicks());

    // The difference is reported at the end only; every slot was still written and read.
    QCOMPARE(bench.prompts.texts(), QStringList{kFail});
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::SaveFailed});
    QCOMPARE(shipList(bench.session.ships()), eightCells({{3, "211999999"}}));
    QCOMPARE(bench.wireBodies().size(), 18);
    QCOMPARE(bench.wireBodies().last(), QStringLiteral("PQXY,GET,NSHID,7"));
}

// ---- DK-Update ----------------------------------------------------------------------------

void TestMmsiScan::dkUpdateConverts()
{
    ScanBench bench;
    QVERIFY(bench.open());

    bench.session.startDkConversion();
    QVERIFY(bench.waitForFinish());

    QCOMPARE(bench.wireBodies(), (QStringList{QStringLiteral("PQXY,GET,MMSI"),
                                              QStringLiteral("PQXY,SET,MMSI,972234567"),
                                              QStringLiteral("PQXY,GET,MMSI")}));
    QCOMPARE(bench.beacon.ownMmsi(), QStringLiteral("972234567"));
    QCOMPARE(bench.session.ownMmsi(), QStringLiteral("972234567"));
    QCOMPARE(bench.session.identityToWrite().ownMmsi, QStringLiteral("972234567"));
    // The firmware update is the caller's next step: no message in between.
    QVERIFY(bench.prompts.seen().isEmpty());
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::DkConverted});
}

void TestMmsiScan::dkUpdateConvertsOnlyNineDigits_data()
{
    QTest::addColumn<QString>("reported");
    QTest::newRow("too short") << "12345";
    QTest::newRow("too long") << "2112345678";
    QTest::newRow("a letter") << "21123456A";
    QTest::newRow("a sign") << "+21123456";
}

void TestMmsiScan::dkUpdateConvertsOnlyNineDigits()
{
    QFETCH(QString, reported);

    ScanBench bench;
    bench.beacon.setOwnMmsi(reported);
    QVERIFY(bench.open());

    bench.session.startDkConversion();
    QVERIFY(bench.waitForFinish());

    // Nothing was written: the one request, then the scan stopped.
    QCOMPARE(bench.wireBodies(), QStringList{QStringLiteral("PQXY,GET,MMSI")});
    QCOMPARE(bench.beacon.ownMmsi(), reported);
    QCOMPARE(bench.prompts.texts(),
             QStringList{QStringLiteral("DK-Update needs a 9-digit MMSI from the beacon.")});
    QCOMPARE(bench.prompts.seen().first().kind, Kind::Warn);
    QCOMPARE(bench.prompts.seen().first().caption, QStringLiteral("Orvalo"));
    QCOMPARE(bench.session.ownMmsi(), reported);
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::DkRefused});
}

// ---- The firmware's dialect ----------------------------------------------------------------

void TestMmsiScan::dialectIsOneTruth()
{
    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.open());
    QList<std::pair<int, QString>> shipsRead;
    connect(&bench.session, &MmsiScan::shipRead, &bench.session,
            [&shipsRead](int slot, const QString& mmsi) {
                shipsRead.append({slot, mmsi});
            });
    const QString own = QStringLiteral("211234567");
    const ShipMmsis cells = shipArray(eightCells({{0, "211000001"}}));
    // A line the two dialects read differently: the older list's third entry, or slot 1
    // holding "3" on indexed firmware.
    const QByteArray shipLine = "PQXY,ANS,NSHID,1,3,211000003";

    // Until the beacon has answered, older firmware is assumed. A line while no scan runs is
    // nobody's: it is not taken.
    QVERIFY(!bench.session.dialect().indexed());
    bench.receive(shipLine);
    QVERIFY(bench.session.startSave(own, cells));
    QCOMPARE(bench.session.pendingItems(), kOlderSave);
    bench.tick(); // the own MMSI: written and read the same in both

    // A version in the answer switches everything at once, within the running Save too:
    // indexed firmware has no sentence that empties the list.
    bench.receive("PQXY,ANS,MMSI,211234567,2.3");
    QCOMPARE(bench.session.dialect().version(), QStringLiteral("2.3"));
    bench.tick();
    bench.receive(shipLine);

    // The same Save now runs the indexed job.
    QVERIFY(bench.session.startSave(own, cells));
    QCOMPARE(bench.session.pendingItems(), kReadAll);
    bench.tick();

    // An answer without the MMSI field is reported and decides nothing.
    bench.capture.feed("$PQXY,ANS,MMSI*00\r\n");
    QCOMPARE(bench.failures.size(), 1);
    QCOMPARE(bench.session.dialect().version(), QStringLiteral("2.3"));

    // Without a version it is older firmware again: slot 0 goes out unindexed and, not being
    // the list's last slot, is not read back.
    bench.receive("PQXY,ANS,MMSI,211234567");
    QVERIFY(!bench.session.dialect().indexed());
    bench.tick();
    bench.timer().stop();

    QTRY_COMPARE(
        bench.wireBodies(),
        (QStringList{QStringLiteral("PQXY,SET,MMSI,211234567"), QStringLiteral("PQXY,GET,MMSI"),
                     QStringLiteral("PQXY,SET,MMSI,211234567"), QStringLiteral("PQXY,GET,MMSI"),
                     QStringLiteral("PQXY,SET,NSHID,211000001")}));
    QCOMPARE(shipsRead, (QList<std::pair<int, QString>>{{1, QStringLiteral("3")}}));
}

// ---- Time on the wire ----------------------------------------------------------------------

void TestMmsiScan::pauseAfterAWriteIsOnTheWire_data()
{
    QTest::addColumn<BeaconSimulator::Generation>("generation");
    // Each write whose read-back is timed, and the read-back: own MMSI, then a ship slot.
    QTest::addColumn<QByteArrayList>("writes");
    QTest::addColumn<QByteArrayList>("readBacks");

    QTest::newRow("indexed") << BeaconSimulator::Generation::Indexed
                             << QByteArrayList{"$PQXY,SET,MMSI,", "$PQXY,SET,NSHID,0,"}
                             << QByteArrayList{"$PQXY,GET,MMSI*", "$PQXY,GET,NSHID,0*"};
    // The older list is read back once, after the last slot's write and its pause.
    QTest::newRow("older") << BeaconSimulator::Generation::Older
                           << QByteArrayList{"$PQXY,SET,MMSI,", "$PQXY,SET,NSHID,211000008"}
                           << QByteArrayList{"$PQXY,GET,MMSI*", "$PQXY,GET,NSHID*"};
}

void TestMmsiScan::pauseAfterAWriteIsOnTheWire()
{
    QFETCH(BeaconSimulator::Generation, generation);
    QFETCH(QByteArrayList, writes);
    QFETCH(QByteArrayList, readBacks);

    // A beacon on its own thread sees when each byte arrives, also while the tool's thread
    // sits in its pause. The pause is the real one; the ticks are driven, as the time between
    // them is not what is measured.
    SimulatorThread beacon;
    QVERIFY(beacon.start());
    beacon.call([generation](BeaconSimulator& sim) { sim.setGeneration(generation); });
    ScanBench bench(ScanBench::Pause::Real);
    QVERIFY(bench.openOn(beacon));
    bench.session.startLoad();
    QVERIFY(bench.runAnsweredTicks());

    QVERIFY(bench.session.startSave(QStringLiteral("211234567"),
                                    shipArray(eightCells({{0, "211000001"}, {7, "211000008"}}))));
    QVERIFY(bench.runAnsweredTicks());
    QCOMPARE(bench.prompts.texts(), QStringList{kSaved});

    const QList<BeaconSimulator::ReceivedSentence> received = beacon.sentenceLog();
    for (qsizetype i = 0; i < writes.size(); ++i) {
        qint64 writtenAt = -1;
        qint64 readBackAt = -1;
        for (const BeaconSimulator::ReceivedSentence& sentence : received) {
            if (sentence.text.startsWith(writes[i]))
                writtenAt = sentence.atMs;
            else if (writtenAt >= 0 && readBackAt < 0 && sentence.text.startsWith(readBacks[i]))
                readBackAt = sentence.atMs;
        }
        QVERIFY2(writtenAt >= 0 && readBackAt >= 0,
                 qPrintable(QStringLiteral("%1: the write or its read-back never arrived")
                                .arg(QString::fromLatin1(writes[i]))));
        // The beacon has the written value for the whole pause before the read-back asks.
        QVERIFY2(readBackAt - writtenAt >= 280,
                 qPrintable(QStringLiteral("%1: read-back %2 ms after the write")
                                .arg(QString::fromLatin1(writes[i]))
                                .arg(readBackAt - writtenAt)));
    }
}

// ---- Read-backs and lines after the end ---------------------------------------------------

void TestMmsiScan::dkWriteReadBackDiffers()
{
    ScanBench bench;
    QVERIFY(bench.open());
    // Right after the DK write the beacon reports an MMSI other than the written one; the
    // read-back of the write follows it. The first comes while the beacon stores the value:
    // it waits until the read-back has gone out, and is then taken as its answer.
    connect(&bench.beacon, &BeaconSimulator::sentenceReceived, &bench.beacon,
            [&bench](const QByteArray& sentence) {
                if (sentence.startsWith("$PQXY,SET,MMSI,"))
                    bench.beacon.sendSentence("PQXY,ANS,MMSI,211000000,2.3");
            });

    bench.session.startDkConversion();
    QVERIFY(bench.waitForFinish());
    QTRY_COMPARE(bench.log.filter(QStringLiteral("$PQXY,ANS,MMSI,972234567,")).size(), 1);

    QCOMPARE(bench.prompts.texts(),
             (QStringList{QStringLiteral("MMSI-Programming failed!"), kFail}));
    QCOMPARE(bench.log.filter(QStringLiteral("$PQXY,ANS,MMSI,211000000,")).size(), 1);
    // The DK road ended with its failed scan, once.
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::SaveFailed});
    QTest::qWait(100);
    QCOMPARE(bench.outcomes.size(), 1);
}

void TestMmsiScan::lineAfterTheEndIsNotTaken()
{
    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.open());

    bench.session.startLoad();
    bench.runTicks();
    QCOMPARE(bench.prompts.texts(), QStringList{kNoInformation});

    // The beacon speaks up once the scan has ended: the line is logged, and nothing else.
    bench.beacon.sendSentence("PQXY,ANS,MMSI,211234567,2.3");
    QTRY_COMPARE(bench.log.filter(QStringLiteral("$PQXY,ANS,MMSI,")).size(), 1);
    QTest::qWait(100);
    QCOMPARE(bench.prompts.texts(), QStringList{kNoInformation});
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::NoAnswer});
    QVERIFY(bench.session.ownMmsi().isEmpty());
    QVERIFY(bench.session.dialect().version().isEmpty());
    QVERIFY(!bench.timer().isActive());
}

// ---- Answers ------------------------------------------------------------------------------

void TestMmsiScan::answers_data()
{
    // The firmware's generation a Load taught the scan before; -1: no Load before.
    QTest::addColumn<int>("learned");
    QTest::addColumn<QByteArray>("line"); // as delivered, without CR LF
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QList<int>>("job");
    QTest::addColumn<bool>("rearmed"); // the next tick brought forward to 50 ms
    QTest::addColumn<bool>("failureReported");

    const QByteArray indexed = "PQXY,ANS,MMSI,211234567,2.3";
    const QByteArray older = "PQXY,ANS,MMSI,211234567";
    const int indexedLoad = int(BeaconSimulator::Generation::Indexed);
    const int olderLoad = int(BeaconSimulator::Generation::Older);
    auto framed = [](const QByteArray& body) { return frameBeaconLine(body).chopped(2); };
    auto without = [](ScanItem item) {
        QList<ScanItem> job = kReadAll;
        job.removeAll(item);
        return ordinals(job);
    };
    const QList<int> all = ordinals(kReadAll);
    const QStringList none(8);

    QTest::newRow("own MMSI with version")
        << -1 << framed(indexed) << "211234567"
        << "2.3" << none << without(ScanItem::OwnMmsi) << true << false;
    QTest::newRow("own MMSI without version")
        << indexedLoad << framed(older) << "211234567"
        << "" << none << without(ScanItem::OwnMmsi) << true << false;
    QTest::newRow("one character") << indexedLoad << QByteArray("$") << ""
                                   << "2.3" << none << all << false << false;
    QTest::newRow("other kind naming MMSI") << indexedLoad << QByteArray("$GPRMC,1,MMSI,2*00") << ""
                                            << "2.3" << none << all << false << false;
    QTest::newRow("indexed slot 3")
        << indexedLoad << framed("PQXY,ANS,NSHID,3,211000004") << ""
        << "2.3" << eightCells({{3, "211000004"}}) << without(ScanItem::ShipSlot3) << true << false;
    QTest::newRow("indexed free slot")
        << indexedLoad << framed("PQXY,ANS,NSHID,5,000000000") << ""
        << "2.3" << none << without(ScanItem::ShipSlot5) << true << false;
    QTest::newRow("slot outside the grid")
        << indexedLoad << framed("PQXY,ANS,NSHID,8,211000009") << ""
        << "2.3" << none << all << true << false;
    QTest::newRow("older answer ends the job")
        << olderLoad << framed("PQXY,ANS,NSHID,3,4,211000004") << ""
        << "" << eightCells({{3, "211000004"}}) << QList<int>() << true << false;
    QTest::newRow("older slot number 0")
        << olderLoad << framed("PQXY,ANS,NSHID,3,0,211000004") << ""
        << "" << none << all << true << false;
    QTest::newRow("own MMSI too short") << indexedLoad << QByteArray("$PQXY,ANS,MMSI*00") << ""
                                        << "2.3" << none << all << false << true;
    QTest::newRow("older ship answer too short") << olderLoad << framed("PQXY,ANS,NSHID,3,4") << ""
                                                 << "" << none << all << false << true;
}

void TestMmsiScan::answers()
{
    QFETCH(int, learned);
    QFETCH(QByteArray, line);
    QFETCH(QString, own);
    QFETCH(QString, version);
    QFETCH(QStringList, cells);
    QFETCH(QList<int>, job);
    QFETCH(bool, rearmed);
    QFETCH(bool, failureReported);

    ScanBench bench;
    QVERIFY(bench.open());
    if (learned >= 0)
        QVERIFY(bench.learnDialect(BeaconSimulator::Generation(learned), true));
    bench.beacon.setSilent(true);
    bench.session.startLoad();
    bench.tick(); // the first request is out; the next tick is 400 ms away

    bench.capture.feed(line + "\r\n");

    QCOMPARE(bench.log.last(), QString::fromLatin1(line));
    QCOMPARE(bench.session.ownMmsi(), own);
    QCOMPARE(bench.session.dialect().version(), version);
    QCOMPARE(shipList(bench.session.ships()), cells);
    QCOMPARE(ordinals(bench.session.pendingItems()), job);
    // An answer the scan takes brings the next tick forward; anything else leaves it due.
    QVERIFY(bench.timer().isActive());
    QCOMPARE(bench.timer().interval(), rearmed ? 50 : 400);
    QCOMPARE(bench.failures.size(), failureReported ? 1 : 0);
    QVERIFY(bench.prompts.seen().isEmpty());
}

// Every state of the scan gets an own-MMSI answer: the states that asked take it (the write's
// states once the read-back has gone out), all others log it and leave everything as it was.
void TestMmsiScan::answerInEveryState_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("taken");

    QTest::newRow("Idle") << State::Idle << false;
    QTest::newRow("Starting") << State::Starting << false;
    QTest::newRow("Requesting") << State::Requesting << true;
    QTest::newRow("AwaitingAnswer") << State::AwaitingAnswer << true;
    QTest::newRow("AwaitingConfirmation") << State::AwaitingConfirmation << false;
    QTest::newRow("AwaitingDrain") << State::AwaitingDrain << true;
    QTest::newRow("PausingAfterWrite") << State::PausingAfterWrite << true;
    QTest::newRow("Done") << State::Done << false;
}

void TestMmsiScan::answerInEveryState()
{
    QFETCH(State, state);
    QFETCH(bool, taken);

    // The real pause, so that the write's states last while the answer comes.
    ScanBench bench(ScanBench::Pause::Real);
    bench.beacon.setSilent(true);
    QVERIFY(bench.open());
    bench.prompts.holdQuestions();
    QList<State> states;
    connect(&bench.session, &MmsiScan::stateChanged, &bench.session,
            [&states](State entered) { states.append(entered); });
    const QSignalBlocker heldBack(&bench.timer());
    switch (state) {
    case State::Idle:
        break;
    case State::Starting:
        bench.session.startLoad();
        break;
    case State::Requesting:
        // The older list's answer ends the job; the next tick is 50 ms away.
        bench.session.startLoad();
        bench.tick();
        bench.receive("PQXY,ANS,NSHID,3,4,211000004");
        break;
    case State::AwaitingAnswer:
        bench.session.startLoad();
        bench.tick();
        break;
    case State::AwaitingConfirmation:
        // Slot 2 holds a man-overboard number: the Save asks first.
        QVERIFY(bench.session.startSave(QStringLiteral("211000999"),
                                        shipArray(eightCells({{1, "972123456"}}))));
        break;
    case State::AwaitingDrain:
    case State::PausingAfterWrite:
        QVERIFY(bench.session.startSave(QStringLiteral("211234567"), ShipMmsis{}));
        bench.session.tick();
        if (state == State::PausingAfterWrite)
            QTRY_COMPARE(bench.session.state(), State::PausingAfterWrite);
        break;
    case State::Done:
        bench.session.startLoad();
        bench.session.stop();
        break;
    }
    QCOMPARE(bench.session.state(), state);
    const QList<ScanItem> pending = bench.session.pendingItems();
    const QList<Outcome> outcomes = bench.outcomes;

    bench.receive("PQXY,ANS,MMSI,211234567,2.3");

    QTRY_VERIFY(bench.log.contains(QStringLiteral("$PQXY,ANS,MMSI,211234567,2.3*55")) ||
                bench.log.filter(QStringLiteral("$PQXY,ANS,MMSI,211234567,2.3")).size() == 1);
    QCOMPARE(bench.session.ownMmsi() == QLatin1String("211234567"), taken);
    QCOMPARE(bench.outcomes, outcomes);
    if (!taken) {
        QCOMPARE(bench.session.state(), state);
        QCOMPARE(bench.session.pendingItems(), pending);
        QVERIFY(bench.session.dialect().version().isEmpty());
    } else {
        QCOMPARE(bench.session.dialect().version(), QStringLiteral("2.3"));
        QCOMPARE(bench.session.state(), State::Requesting);
        QVERIFY(!bench.session.pendingItems().contains(ScanItem::OwnMmsi));
        // A write's read-back went out before its answer was taken.
        if (state == State::AwaitingDrain || state == State::PausingAfterWrite) {
            QCOMPARE(bench.wireBodies(), (QStringList{QStringLiteral("PQXY,SET,MMSI,211234567"),
                                                      QStringLiteral("PQXY,GET,MMSI")}));
            QVERIFY(states.indexOf(State::AwaitingAnswer) >
                    states.indexOf(State::PausingAfterWrite));
        }
    }
}

// Entries that would make an alarm go nowhere are questioned before anything is written.
void TestMmsiScan::saveQuestion_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("doubt");
    QTest::addColumn<bool>("critical");

    const QStringList moB = eightCells({{1, "972123456"}});
    QTest::newRow("man-overboard number, Yes")
        << "211234567" << moB << true
        << "ShipID #2: 972123456 is not a ship (man-overboard device)." << false;
    QTest::newRow("man-overboard number, No")
        << "211234567" << moB << false
        << "ShipID #2: 972123456 is not a ship (man-overboard device)." << false;
    // The beacon reported a 972 number: a converted beacon must keep it.
    QTest::newRow("converted beacon loses its 972, No")
        << "211234567" << QStringList(8) << false
        << "Error: the own MMSI 211234567 does not start with 972" << true;
}

void TestMmsiScan::saveQuestion()
{
    QFETCH(QString, own);
    QFETCH(QStringList, cells);
    QFETCH(bool, yes);
    QFETCH(QString, doubt);
    QFETCH(bool, critical);

    ScanBench bench;
    if (critical)
        bench.beacon.setOwnMmsi(QStringLiteral("972234567"));
    QVERIFY(bench.open());
    QVERIFY(bench.learnDialect(BeaconSimulator::Generation::Indexed, false));
    bench.prompts.holdQuestions();

    QVERIFY(bench.session.startSave(own, shipArray(cells)));
    // The question waits in its own state; the timer does not run and nothing is sent.
    QCOMPARE(bench.session.state(), State::AwaitingConfirmation);
    QCOMPARE(bench.prompts.seen().size(), 1);
    const RecordingPrompts::Seen question = bench.prompts.seen().first();
    QCOMPARE(question.kind, Kind::Ask);
    QVERIFY2(question.text.contains(doubt), qPrintable(question.text));
    QVERIFY(question.text.endsWith(QStringLiteral("Save anyway?")));
    QCOMPARE(question.icon == Prompts::Icon::Information, critical);
    QVERIFY(!bench.timer().isActive());
    QTest::qWait(150);
    QVERIFY(bench.beacon.received().isEmpty());

    QVERIFY(bench.prompts.answerHeld(yes));
    if (!yes) {
        QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::SaveDeclined});
        QVERIFY(bench.finished());
        QTest::qWait(150);
        QVERIFY(bench.beacon.received().isEmpty());
        return;
    }
    QCOMPARE(bench.session.state(), State::Starting);
    QVERIFY(bench.runAnsweredTicks());
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Saved});
    QCOMPARE(shipList(bench.beacon.ships()), cells);
}

// A slot that did not answer its read is unknown: a later Save must not write over the
// mothership the beacon may hold there, until the slot is read or typed into.
void TestMmsiScan::silentSlotKeepsItsMothership()
{
    ScanBench bench;
    bench.beacon.setShips(shipArray(eightCells({{3, "211000004"}, {4, "211000005"}})));
    // Slots 4 and 5 (3 and 4 counted from 0) never answer their read.
    connect(&bench.beacon, &BeaconSimulator::sentenceReceived, &bench.beacon,
            [&bench](const QByteArray& sentence) {
                const bool silentSlot = sentence.startsWith("$PQXY,GET,NSHID,3*") ||
                                        sentence.startsWith("$PQXY,GET,NSHID,4*");
                bench.beacon.setSilent(silentSlot);
            });
    QVERIFY(bench.open());
    bench.session.startLoad();
    QVERIFY(bench.waitForFinish());
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::ReadIncomplete});
    // Slot 3's tries ran out and stopped the scan: 3 to 7 are unknown.
    const QString incomplete =
        QStringLiteral("Load incomplete: ShipID #4, ShipID #5, ShipID #6, ShipID #7, ShipID #8 "
                       "did not answer. Load again before saving.");
    QCOMPARE(bench.prompts.lines(), QStringList{QStringLiteral("Warning: ") + incomplete});
    QCOMPARE(bench.results.first().reason.text(), incomplete);
    QCOMPARE(bench.results.first().unreadSlots, (QList<int>{3, 4, 5, 6, 7}));

    // A Save of what the window shows: the unread slots look free.
    bench.forgetTraffic();
    bench.prompts.clear();
    const ShipMmsis shown = bench.session.ships();
    QVERIFY(!bench.session.startSave(QStringLiteral("211234567"), shown));
    const QString refusal =
        QStringLiteral("ShipID #4, ShipID #5, ShipID #6, ShipID #7, ShipID #8 were not read from "
                       "the beacon. Load again before saving.");
    QCOMPARE(bench.prompts.lines(), QStringList{QStringLiteral("Warning: ") + refusal});
    QCOMPARE(bench.outcomes.last(), Outcome::SaveRefused);
    QTest::qWait(100);
    QVERIFY(bench.beacon.received().isEmpty());
    QCOMPARE(bench.beacon.ships()[3], QStringLiteral("211000004"));

    // The technician types into all of them but slot 5: one refused slot, named alone.
    for (const int slot : {3, 5, 6, 7})
        bench.session.shipTyped(slot);
    bench.prompts.clear();
    QVERIFY(!bench.session.startSave(QStringLiteral("211234567"), shown));
    QCOMPARE(bench.prompts.texts(),
             QStringList{QStringLiteral(
                 "ShipID #5 was not read from the beacon. Load again before saving.")});

    // A new connection has had no Load: a Save goes ahead as it always did.
    bench.session.forgetLoad();
    QVERIFY(bench.session.unreadSlots().isEmpty());
}

// stop() ends a running scan once, with Stopped; a scan that ended stays ended.
void TestMmsiScan::stopEndsOnce()
{
    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.open());
    bench.session.stop();
    QVERIFY(bench.outcomes.isEmpty());

    bench.session.startLoad();
    bench.tick();
    bench.session.stop();
    bench.session.stop();
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Stopped});
    QVERIFY(!bench.timer().isActive());
    // A Load started while another runs stops that one first.
    bench.session.startLoad();
    bench.session.startLoad();
    QCOMPARE(bench.outcomes, (QList<Outcome>{Outcome::Stopped, Outcome::Stopped}));
    QCOMPARE(bench.session.state(), State::Starting);
}

QTEST_GUILESS_MAIN(TestMmsiScan)
#include "tst_mmsiscan.moc"
