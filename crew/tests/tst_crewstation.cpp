// A crew station against simulated beacons: several lanes at once, one of them hostile, the
// one report, the count over all lanes, and a report that cannot be written.
#include "crew/CrewStation.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/UpdateFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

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

// The sentences a beacon received that write something; `keyword` only those ("NSHID").
QByteArrayList writes(const BeaconSimulator& beacon, const QByteArray& keyword = {})
{
    QByteArrayList list;
    for (const QByteArray& sentence : beacon.sentences()) {
        if (sentence.contains(",SET," + keyword))
            list.append(sentence);
    }
    return list;
}

// Beacons on pseudo-terminals, one lane each, and the station that runs them.
class Crew {
public:
    explicit Crew(int lanes, const QString& report)
    {
        for (int i = 0; i < lanes; ++i) {
            auto beacon = std::make_unique<BeaconSimulator>();
            if (!beacon->start())
                qFatal("beacon simulator: %s", qPrintable(beacon->errorString()));
            beacon->setOwnMmsi(QString::number(211538470 + i));
            CrewLane& lane =
                station.addLane(QStringLiteral("lane%1").arg(i + 1), beacon->portName());
            // Not about the beacon's storing time.
            lane.scan().setPauseAfterWrite(0);
            beacons.push_back(std::move(beacon));
        }
        QString error;
        if (!station.openReport(report, &error))
            qFatal("report: %s", qPrintable(error));
        QObject::connect(&station, &CrewStation::rowDone, &station,
                         [this](CrewLane*, const CrewRow& row, bool) { rows.append(row); });
    }

    CrewLane& lane(int i) { return *station.lanes().at(std::size_t(i)); }
    QList<CrewRow> rowsOf(const QString& port) const
    {
        QList<CrewRow> found;
        for (const CrewRow& row : rows) {
            if (row.port == port)
                found.append(row);
        }
        return found;
    }

    std::vector<std::unique_ptr<BeaconSimulator>> beacons;
    CrewStation station;
    QList<CrewRow> rows;
};

} // namespace

class TestCrewStation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneHostileLaneLeavesTheOthersAlone_data();
    void oneHostileLaneLeavesTheOthersAlone();
    void countIsOverAllLanes();
    void reportThatCannotBeWrittenStopsTheRun();

private:
    QTemporaryDir m_files;
};

void TestCrewStation::oneHostileLaneLeavesTheOthersAlone_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("reason");

    QTest::newRow("fails verification")
        << "verification" << false << "FAIL: Programming failed! ShipID #2 reads 211999999";
    QTest::newRow("port vanishes mid-write")
        << "vanish" << false << "the connection to the beacon was lost";
    QTest::newRow("cable pulled mid-update") << "pulled" << true << "";
}

// Four lanes, the third one hostile: the other three beacons get the crew's ships, each its
// own OK row, and saw nothing but their own traffic; the hostile lane reports its failure and
// goes on waiting (or looking for its port).
void TestCrewStation::oneHostileLaneLeavesTheOthersAlone()
{
    QFETCH(QString, fault);
    QFETCH(bool, update);
    QFETCH(QString, reason);

    Crew crew(4, m_files.filePath(QStringLiteral("hostile-%1.csv").arg(fault)));
    BeaconSimulator& hostile = *crew.beacons.at(2);
    CrewLane::Work work;
    work.ships = crewShips();
    const QByteArray image = testImage(3 * UpdateBlock + 100);
    if (update) {
        work.updateFile = m_files.filePath(QStringLiteral("fw.qxy"));
        QFile file(work.updateFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(updateFile(testHeader(), image));
        file.close();
        for (auto& beacon : crew.beacons)
            beacon->setImageSize(image.size());
        hostile.setHangUpAtFrame(2);
    }
    if (fault == QLatin1String("verification"))
        hostile.setSlotOverride(1, QStringLiteral("211999999"));
    if (fault == QLatin1String("vanish")) {
        QObject::connect(&hostile, &BeaconSimulator::sentenceReceived, &hostile,
                         [&hostile](const QByteArray& sentence) {
                             if (sentence.startsWith("$PQXY,SET,NSHID,1"))
                                 QTimer::singleShot(0, &hostile, &BeaconSimulator::hangUp);
                         });
    }

    crew.station.start(work);
    QTRY_VERIFY_WITH_TIMEOUT(crew.rows.size() == 4, 30000);

    for (int i : {0, 1, 3}) {
        const BeaconSimulator& beacon = *crew.beacons.at(std::size_t(i));
        const QList<CrewRow> rows = crew.rowsOf(crew.lane(i).name());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().result, CrewRow::Ok);
        QCOMPARE(rows.first().ownMmsi, beacon.ownMmsi());
        QCOMPARE(beacon.ships(), crewShips());
        // The same ship writes as every other good beacon, and its own MMSI written back as
        // it was: no other lane's traffic reached it.
        QVERIFY(!writes(beacon, "NSHID").isEmpty());
        QCOMPARE(writes(beacon, "NSHID"), writes(*crew.beacons.at(0), "NSHID"));
        for (const QByteArray& own : writes(beacon, "MMSI"))
            QVERIFY2(own.contains(beacon.ownMmsi().toLatin1()), own.constData());
        if (update)
            QCOMPARE(beacon.image(), image);
        QCOMPARE(crew.lane(i).state(), CrewLane::State::WaitingUntilGone);
    }
    const QList<CrewRow> hostileRows = crew.rowsOf(crew.lane(2).name());
    QCOMPARE(hostileRows.size(), 1);
    QCOMPARE(hostileRows.first().result, CrewRow::Failed);
    if (!reason.isEmpty())
        QCOMPARE(hostileRows.first().reason.text(), reason);
    else
        QVERIFY(!hostileRows.first().reason.isEmpty());
    if (fault != QLatin1String("verification")) {
        // Its port is gone: the lane says so and looks for it once a second.
        QTRY_COMPARE(crew.lane(2).stateText(), QStringLiteral("Port gone: looking for it again"));
    }

    // Every row is in the report, once.
    QCOMPARE(crew.station.report().rows().size(), 4);
    QSignalSpy finished(&crew.station, &CrewStation::finished);
    crew.station.stop();
    QTRY_COMPARE(finished.size(), 1);
    for (const auto& lane : crew.station.lanes()) {
        QCOMPARE(lane->state(), CrewLane::State::Stopped);
        QVERIFY(!lane->link().port().isOpen());
    }
}

// --count counts beacons over all lanes: with two beacons answering at once and a count of
// one, one beacon is written and the other is left untouched.
void TestCrewStation::countIsOverAllLanes()
{
    Crew crew(2, m_files.filePath(QStringLiteral("count.csv")));
    crew.station.setCount(1);
    QSignalSpy finished(&crew.station, &CrewStation::finished);
    CrewLane::Work work;
    work.ships = crewShips();
    crew.station.start(work);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(crew.rows.size(), 1);
    const int written = writes(*crew.beacons.at(0)).isEmpty() ? 1 : 0;
    QVERIFY(!writes(*crew.beacons.at(std::size_t(written))).isEmpty());
    QCOMPARE(writes(*crew.beacons.at(std::size_t(1 - written))), QByteArrayList());
    QCOMPARE(crew.station.counts().done, 1);
}

// The report's disk refuses the first row: the run stops with the reason, and every row,
// written or not, is kept.
void TestCrewStation::reportThatCannotBeWrittenStopsTheRun()
{
    const QString path = m_files.filePath(QStringLiteral("full.csv"));
    Crew crew(2, path);
    QSignalSpy failed(&crew.station, &CrewStation::reportFailed);
    QSignalSpy finished(&crew.station, &CrewStation::finished);

    // No file of this process may grow any more: the report's next row cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limit = before;
    limit.rlim_cur = rlim_t(QFileInfo(path).size());
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);

    CrewLane::Work work;
    work.ships = crewShips();
    crew.station.start(work);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &before), 0);

    QCOMPARE(failed.size(), 1);
    QVERIFY2(
        failed.first().first().toString().startsWith(QStringLiteral("cannot write the report")),
        qPrintable(failed.first().first().toString()));
    QCOMPARE(crew.station.failure(), failed.first().first().toString());
    // Nothing reached the report, and no row is lost: each is kept.
    QCOMPARE(crew.station.report().rows().size(), 0);
    QCOMPARE(crew.station.report().unwritten(), crew.rows);
    QVERIFY(!crew.rows.isEmpty());
    for (const auto& lane : crew.station.lanes())
        QCOMPARE(lane->state(), CrewLane::State::Stopped);
}

QTEST_GUILESS_MAIN(TestCrewStation)
#include "tst_crewstation.moc"
