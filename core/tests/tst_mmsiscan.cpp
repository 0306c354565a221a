// Load, Save and DK-Update as a session against a simulated beacon, without any window: what
// goes over the wire, what the scan reads and reports, how it takes the beacon's answers and
// how it ends.
#include "core/MmsiScan.h"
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
    void dkWriteNotConfirmed_timerTicksDuringTheHandlersPrompt();
    void lineArrivingDuringTheFinishPromptIsHandledOnce();
    void answers_data();
    void answers();
    void answerOutsideAScanRunsTheFinish();
};

namespace {

const ScanItemSet kReadAll = {ScanItem::OwnMmsi,   ScanItem::ShipSlot0, ScanItem::ShipSlot1,
                              ScanItem::ShipSlot2, ScanItem::ShipSlot3, ScanItem::ShipSlot4,
                              ScanItem::ShipSlot5, ScanItem::ShipSlot6, ScanItem::ShipSlot7};
const ScanItemSet kOlderSave = {ScanItem::OwnMmsi, ScanItem::ShipListClear};

const QString kNoInformation = QStringLiteral("No information! Please check COM-Port.");
const QString kFail = QStringLiteral("FAIL: Programming failed!");
const QString kSaved = QStringLiteral("Programming successful.");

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

// The MMSI scan on the bench: lines go to the scan, its finishes are recorded, and the pause
// after a write is skipped unless the test is about it.
class ScanBench : public SessionBench<MmsiScan> {
public:
    enum class Pause { Skipped, Real };

    explicit ScanBench(Pause pause = Pause::Skipped) : SessionBench(QByteArrayLiteral("\r\n"))
    {
        capture.setHandler([this](const QByteArray& line) { session.takeLine(line); });
        if (pause == Pause::Skipped)
            session.setPauseAfterWrite([](int) {});
        QObject::connect(&session, &MmsiScan::finished, &session,
                         [this](Outcome outcome) { outcomes.append(outcome); });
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

    const ScanState& scan() const { return session.state(); }
    QTimer& timer() { return session.timer(); }

    // A line as the beacon frames it, handed to the line capture as if the beacon had sent it.
    void receive(const QByteArray& body)
    {
        ++m_linesFed;
        capture.feed(frameBeaconLine(body));
    }

    // Runs the scan by calling its tick directly until it finishes; `answerAfterFirst` is
    // delivered right after the first tick. Records the timer's interval after each tick
    // (-1 when the tick left it stopped).
    QList<int> runTicks(const QByteArray& answerAfterFirst = {})
    {
        QList<int> intervals;
        for (int tick = 1; tick <= 40 && !scan().finished; ++tick) {
            session.tick();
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
        for (int tick = 1; tick <= 60 && !scan().finished; ++tick) {
            session.tick();
            if (!settle())
                return false;
        }
        timer().stop();
        return scan().finished;
    }

    // A scan left to its timer has ended and nothing is due.
    bool waitForFinish()
    {
        return QTest::qWaitFor([this] { return scan().finished && !timer().isActive(); }, 15000);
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

    // From now on the sent sentences (as bodies) and the blocking pauses are traced in order.
    void tracePauses()
    {
        session.setPauseAfterWrite([this](int milliseconds) {
            syncTrace();
            m_trace.append(QStringLiteral("pause %1").arg(milliseconds));
        });
        m_logSeen = log.size();
    }
    QStringList trace()
    {
        syncTrace();
        return m_trace;
    }

    QList<Outcome> outcomes;

private:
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
    // Lines handed to the capture by receive(), which the beacon never sent.
    qsizetype m_linesFed = 0;
};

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
    QTest::addColumn<QByteArray>("announce"); // own-MMSI answer received before the start
    QTest::addColumn<QByteArray>("answer");   // the one answer, after the first tick
    QTest::addColumn<QStringList>("wire");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<int>("progress");
    QTest::addColumn<Outcome>("outcome");

    const QString getMmsi = QStringLiteral("PQXY,GET,MMSI");
    const QString setOwn = QStringLiteral("PQXY,SET,MMSI,000000123");
    const QString setDk = QStringLiteral("PQXY,SET,MMSI,972234567");
    const QByteArray indexed = "PQXY,ANS,MMSI,211234567,2.3";
    const QByteArray older = "PQXY,ANS,MMSI,211234567";

    QTest::newRow("Load, no beacon")
        << "Load" << QByteArray() << QByteArray() << repeated({getMmsi}, 10)
        << QStringList{kNoInformation} << 0 << Outcome::NoAnswer;
    // The ship items walk from slot 0 to 7 while the tries keep counting: ten sends in all.
    QTest::newRow("Load, older ship list silent")
        << "Load" << QByteArray() << older
        << QStringList{getMmsi} + repeated({QStringLiteral("PQXY,GET,NSHID")}, 10) << QStringList()
        << 100 << Outcome::Read;
    QTest::newRow("Load, indexed slot 0 silent")
        << "Load" << QByteArray() << indexed
        << QStringList{getMmsi} + repeated({QStringLiteral("PQXY,GET,NSHID,0")}, 10)
        << QStringList() << 100 << Outcome::Read;
    QTest::newRow("Save, no beacon, older firmware")
        << "Save" << QByteArray() << QByteArray() << repeated({setOwn, getMmsi}, 10)
        << QStringList{kNoInformation, kFail} << 0 << Outcome::NoAnswer;
    QTest::newRow("Save, no beacon, indexed firmware")
        << "Save" << indexed << QByteArray() << repeated({setOwn, getMmsi}, 10)
        << QStringList{kNoInformation, kFail} << 0 << Outcome::NoAnswer;
    // Saved before any Load: the older job, but the answer switches to indexed firmware, for
    // which clearing the list has no sentence; the item runs out.
    QTest::newRow("Save before Load, indexed beacon")
        << "Save" << QByteArray() << QByteArray("PQXY,ANS,MMSI,000000123,2.3")
        << QStringList{setOwn, getMmsi} << QStringList{kFail} << 100 << Outcome::SaveFailed;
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
        << QStringList{kFail} << 100 << Outcome::SaveFailed;
    QTest::newRow("DK-Update, no beacon")
        << "DK" << QByteArray() << QByteArray() << repeated({getMmsi}, 10)
        << QStringList{kNoInformation} << 0 << Outcome::NoAnswer;
    QTest::newRow("DK-Update, indexed write not confirmed")
        << "DK" << QByteArray() << indexed << QStringList{getMmsi} + repeated({setDk, getMmsi}, 10)
        << QStringList{kFail} << 100 << Outcome::SaveFailed;
    // Older firmware never answers the DK write: the firmware update goes ahead, and it is the
    // caller's to start, so nothing is shown here.
    QTest::newRow("DK-Update, older write unanswered")
        << "DK" << QByteArray() << older << QStringList{getMmsi} + repeated({setDk}, 10)
        << QStringList() << 100 << Outcome::DkConverted;
}

void TestMmsiScan::scanWithoutAnswers()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, announce);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, wire);
    QFETCH(QStringList, prompts);
    QFETCH(int, progress);
    QFETCH(Outcome, outcome);

    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.open());
    if (!announce.isEmpty())
        bench.receive(announce);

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
    QVERIFY(bench.scan().finished);

    QTRY_COMPARE(bench.wireBodies(), wire);
    QCOMPARE(bench.prompts.texts(), prompts);
    for (const RecordingPrompts::Seen& seen : bench.prompts.seen()) {
        QCOMPARE(seen.kind, Kind::Inform);
        QVERIFY(seen.caption.isEmpty());
    }
    QCOMPARE(bench.session.progress(), progress);
    QCOMPARE(bench.outcomes, QList<Outcome>{outcome});
}

// ---- Save ---------------------------------------------------------------------------------

void TestMmsiScan::saveWritesPausesAndReadsBack_data()
{
    QTest::addColumn<BeaconSimulator::Generation>("generation");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("beaconShips");

    const QString pause = QStringLiteral("pause 300");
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
    QVERIFY(!bench.scan().writing);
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
    // From here on the own MMSI has passed and is shown padded.
    QTest::newRow("ship of 8 digits")
        << "123" << eightCells({{4, "21100000"}}) << length << "000000123";
    QTest::newRow("ship of 10 digits")
        << "123" << eightCells({{7, "2110000000"}}) << length << "000000123";
    QTest::newRow("ship with a letter")
        << "123" << eightCells({{1, "21100000A"}}) << notANumber << "000000123";
    // Nine characters that convert, but not nine digits: a sign never reaches a slot.
    QTest::newRow("ship negative")
        << "123" << eightCells({{1, "-21100000"}}) << length << "000000123";
    QTest::newRow("ship with a plus sign")
        << "123" << eightCells({{2, "+21100000"}}) << length << "000000123";
    QTest::newRow("ship of minus and zeros")
        << "123" << eightCells({{0, "-00000000"}}) << length << "000000123";
    QTest::newRow("lengths are checked before values")
        << "123" << eightCells({{1, "21100000A"}, {6, "123"}}) << length << "000000123";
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
    // No scan: nothing sent, nothing emptied.
    QVERIFY(!bench.timer().isActive());
    QVERIFY(!bench.scan().writing);
    QCOMPARE(cleared.size(), 0);
    QCOMPARE(bench.session.ownMmsi(), ownAfter);
    QTest::qWait(20);
    QVERIFY(bench.log.isEmpty());
    QVERIFY(bench.beacon.received().isEmpty());
    QVERIFY(bench.outcomes.isEmpty());
}

void TestMmsiScan::saveReadBackDiffers()
{
    ScanBench bench;
    bench.beacon.setSlotOverride(3, QStringLiteral("211999999"));
    QVERIFY(bench.open());
    bench.receive("PQXY,ANS,MMSI,211234567,2.3");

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

    // Until the beacon has answered, older firmware is assumed.
    QVERIFY(!bench.session.dialect().indexed());
    bench.receive(shipLine);
    QVERIFY(bench.session.startSave(own, cells));
    QCOMPARE(bench.scan().pending, kOlderSave);
    bench.session.tick(); // the own MMSI: written and read the same in both

    // A version in the answer switches everything at once, within the running Save too:
    // indexed firmware has no sentence that empties the list.
    bench.receive("PQXY,ANS,MMSI,211234567,2.3");
    QCOMPARE(bench.session.dialect().version(), QStringLiteral("2.3"));
    bench.session.tick();
    bench.receive(shipLine);

    // The same Save now runs the indexed job.
    QVERIFY(bench.session.startSave(own, cells));
    QCOMPARE(bench.scan().pending, kReadAll);
    bench.session.tick();

    // An answer without the MMSI field is reported and decides nothing.
    bench.capture.feed("$PQXY,ANS,MMSI*00\r\n");
    QCOMPARE(bench.failures.size(), 1);
    QCOMPARE(bench.session.dialect().version(), QStringLiteral("2.3"));

    // Without a version it is older firmware again: slot 0 goes out unindexed and, not being
    // the list's last slot, is not read back.
    bench.receive("PQXY,ANS,MMSI,211234567");
    QVERIFY(!bench.session.dialect().indexed());
    bench.session.tick();
    bench.timer().stop();

    QTRY_COMPARE(
        bench.wireBodies(),
        (QStringList{QStringLiteral("PQXY,SET,MMSI,211234567"), QStringLiteral("PQXY,GET,MMSI"),
                     QStringLiteral("PQXY,SET,MMSI,211234567"), QStringLiteral("PQXY,GET,MMSI"),
                     QStringLiteral("PQXY,SET,NSHID,211000001")}));
    QCOMPARE(shipsRead, (QList<std::pair<int, QString>>{{2, QStringLiteral("211000003")},
                                                        {1, QStringLiteral("3")}}));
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

// ---- Prompts while the scan goes on --------------------------------------------------------

void TestMmsiScan::dkWriteNotConfirmed_timerTicksDuringTheHandlersPrompt()
{
    ScanBench bench;
    QVERIFY(bench.open());
    // Right after the DK write the beacon reports an MMSI other than the written one; the
    // read-back of the write follows it.
    connect(&bench.beacon, &BeaconSimulator::sentenceReceived, &bench.beacon,
            [&bench](const QByteArray& sentence) {
                if (sentence.startsWith("$PQXY,SET,MMSI,"))
                    bench.beacon.sendSentence("PQXY,ANS,MMSI,211000000,2.3");
            });
    // The user takes a while over the first prompt; the second one appears while the first
    // is still open.
    QStringList promptsWhileHeld;
    QString ownWhileHeld;
    bool secondShown = false;
    bench.prompts.setWhileShown([&](const RecordingPrompts::Seen&) {
        if (bench.prompts.seen().size() == 1) {
            secondShown = QTest::qWaitFor([&] { return bench.prompts.seen().size() >= 2; }, 5000);
        } else if (bench.prompts.seen().size() == 2) {
            promptsWhileHeld = bench.prompts.texts();
            ownWhileHeld = bench.session.ownMmsi();
        }
    });

    bench.session.startDkConversion();
    QVERIFY(bench.waitForFinish());
    QTRY_COMPARE(bench.session.ownMmsi(), QStringLiteral("972234567"));
    QVERIFY(bench.waitForFinish());

    // The tick that the scan's last send armed ran the finish inside the handler's prompt.
    QVERIFY(secondShown);
    QCOMPARE(promptsWhileHeld, (QStringList{QStringLiteral("MMSI-Programming failed!"), kFail}));
    // Meanwhile the read-back waited; afterwards it was handled exactly once.
    QCOMPARE(ownWhileHeld, QStringLiteral("211000000"));
    QCOMPARE(bench.log.filter(QStringLiteral("$PQXY,ANS,MMSI,211000000,")).size(), 1);
    QCOMPARE(bench.log.filter(QStringLiteral("$PQXY,ANS,MMSI,972234567,")).size(), 1);
    QCOMPARE(bench.prompts.texts().count(kFail), 1);
    // The DK road ended with its failed scan: no later finish converts.
    QCOMPARE(bench.outcomes.first(), Outcome::SaveFailed);
    QVERIFY(!bench.outcomes.contains(Outcome::DkConverted));
}

void TestMmsiScan::lineArrivingDuringTheFinishPromptIsHandledOnce()
{
    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.open());
    bool ownShownWhileHeld = false;
    qsizetype promptsWhileHeld = 0;
    // While "No information!" is open the beacon speaks up; the prompt is closed once the
    // answer has been handled and the tick it brought forward has run.
    bench.prompts.setWhileShown([&](const RecordingPrompts::Seen&) {
        bench.beacon.sendSentence("PQXY,ANS,MMSI,211234567,2.3");
        ownShownWhileHeld = QTest::qWaitFor(
            [&] { return !bench.session.ownMmsi().isEmpty() && !bench.timer().isActive(); }, 5000);
        promptsWhileHeld = bench.prompts.seen().size();
    });

    bench.session.startLoad();
    bench.runTicks(); // the last tick shows "No information!" and returns once it is closed

    QVERIFY(ownShownWhileHeld);
    QCOMPARE(promptsWhileHeld, 1);
    QCOMPARE(bench.prompts.texts(), QStringList{kNoInformation});
    QCOMPARE(bench.log.filter(QStringLiteral("$PQXY,ANS,MMSI,")).size(), 1);
    QCOMPARE(bench.session.dialect().version(), QStringLiteral("2.3"));
}

// ---- Answers ------------------------------------------------------------------------------

void TestMmsiScan::answers_data()
{
    QTest::addColumn<QByteArray>("announce"); // own-MMSI answer received before the Load
    QTest::addColumn<QByteArray>("line");     // as delivered, without CR LF
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<quint32>("job");
    QTest::addColumn<bool>("rearmed"); // the next tick brought forward to 50 ms
    QTest::addColumn<bool>("failureReported");

    const QByteArray indexed = "PQXY,ANS,MMSI,211234567,2.3";
    const QByteArray older = "PQXY,ANS,MMSI,211234567";
    auto framed = [](const QByteArray& body) { return frameBeaconLine(body).chopped(2); };
    auto without = [](ScanItem item) {
        ScanItemSet job = kReadAll;
        job.exclude(item);
        return job.word();
    };
    const quint32 all = kReadAll.word();
    const QStringList none(8);

    QTest::newRow("own MMSI with version")
        << QByteArray() << framed(indexed) << "211234567"
        << "2.3" << none << without(ScanItem::OwnMmsi) << true << false;
    QTest::newRow("own MMSI without version")
        << indexed << framed(older) << "211234567"
        << "" << none << without(ScanItem::OwnMmsi) << true << false;
    QTest::newRow("one character") << indexed << QByteArray("$") << ""
                                   << "2.3" << none << all << false << false;
    QTest::newRow("other kind naming MMSI") << indexed << QByteArray("$GPRMC,1,MMSI,2*00") << ""
                                            << "2.3" << none << all << false << false;
    QTest::newRow("indexed slot 3")
        << indexed << framed("PQXY,ANS,NSHID,3,211000004") << ""
        << "2.3" << eightCells({{3, "211000004"}}) << without(ScanItem::ShipSlot3) << true << false;
    QTest::newRow("indexed free slot")
        << indexed << framed("PQXY,ANS,NSHID,5,000000000") << ""
        << "2.3" << none << without(ScanItem::ShipSlot5) << true << false;
    QTest::newRow("slot outside the grid") << indexed << framed("PQXY,ANS,NSHID,8,211000009") << ""
                                           << "2.3" << none << all << true << false;
    QTest::newRow("older answer ends the job")
        << older << framed("PQXY,ANS,NSHID,3,4,211000004") << ""
        << "" << eightCells({{3, "211000004"}}) << quint32(0) << true << false;
    QTest::newRow("older slot number 0") << older << framed("PQXY,ANS,NSHID,3,0,211000004") << ""
                                         << "" << none << all << true << false;
    QTest::newRow("own MMSI too short") << indexed << QByteArray("$PQXY,ANS,MMSI*00") << ""
                                        << "2.3" << none << all << false << true;
    QTest::newRow("older ship answer too short") << older << framed("PQXY,ANS,NSHID,3,4") << ""
                                                 << "" << none << all << false << true;
}

void TestMmsiScan::answers()
{
    QFETCH(QByteArray, announce);
    QFETCH(QByteArray, line);
    QFETCH(QString, own);
    QFETCH(QString, version);
    QFETCH(QStringList, cells);
    QFETCH(quint32, job);
    QFETCH(bool, rearmed);
    QFETCH(bool, failureReported);

    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.open());
    if (!announce.isEmpty())
        bench.receive(announce);
    bench.session.startLoad();
    bench.session.tick(); // the first request is out; the next tick is 400 ms away

    bench.capture.feed(line + "\r\n");

    QCOMPARE(bench.log.last(), QString::fromLatin1(line));
    QCOMPARE(bench.session.ownMmsi(), own);
    QCOMPARE(bench.session.dialect().version(), version);
    QCOMPARE(shipList(bench.session.ships()), cells);
    QCOMPARE(bench.scan().pending.word(), job);
    // An answer the scan takes brings the next tick forward; anything else leaves it due.
    QVERIFY(bench.timer().isActive());
    QCOMPARE(bench.timer().interval(), rearmed ? 50 : 400);
    QCOMPARE(bench.failures.size(), failureReported ? 1 : 0);
    QVERIFY(bench.prompts.seen().isEmpty());
}

void TestMmsiScan::answerOutsideAScanRunsTheFinish()
{
    ScanBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.open());
    bench.receive("PQXY,ANS,NSHID,3,4,211000004");
    QTRY_COMPARE(bench.prompts.texts(), QStringList{kNoInformation});
    QCOMPARE(shipList(bench.session.ships()), eightCells({{3, "211000004"}}));
    QVERIFY(bench.scan().finished);
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::NoAnswer});
}

QTEST_GUILESS_MAIN(TestMmsiScan)
#include "tst_mmsiscan.moc"
