#include "bench/CrewLanesBench.h"

#include "bench/BenchTable.h"
#include "bench/PacedLine.h"
#include "core/CrewStation.h"
#include "sim/BeaconSimulator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr double LoadTimersMs = 100 + 9 * 50;
constexpr double SaveTimersMs = 100 + 9 * (300 + 50);
constexpr double Target = 1.15;
constexpr int BeaconTimeoutMs = 30000;

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Lane {
    std::unique_ptr<BeaconSimulator> beacon;
    std::unique_ptr<PacedLine> line;
    int done = 0;
};

} // namespace

bool runCrewLanesBench(int lanes, int beaconsPerLane)
{
    QTemporaryDir folder;
    CrewStation station;
    std::vector<Lane> crew(static_cast<std::size_t>(lanes));
    double floorMs = 0;
    int floors = 0;
    for (int i = 0; i < lanes; ++i) {
        Lane& lane = crew[std::size_t(i)];
        lane.beacon = std::make_unique<BeaconSimulator>();
        lane.line = std::make_unique<PacedLine>();
        if (!lane.beacon->start() || !lane.line->open(lane.beacon->portName())) {
            std::fprintf(stderr, "lane %d: no simulated beacon\n", i + 1);
            return false;
        }
        lane.beacon->setOwnMmsi(QStringLiteral("2115%1").arg(i * 100, 5, 10, QLatin1Char('0')));
        station.addLane(QStringLiteral("lane%1").arg(i + 1), lane.line->toolPortName());
    }
    QString error;
    if (!station.openReport(folder.filePath(QStringLiteral("crew.csv")), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    station.setCount(lanes * beaconsPerLane);
    bool failed = false;
    QObject::connect(&station, &CrewStation::rowDone, &station,
                     [&](CrewLane* doneLane, const CrewRow& row, bool) {
                         failed = failed || !row.ok();
                         const auto& all = station.lanes();
                         for (std::size_t i = 0; i < all.size(); ++i) {
                             if (all[i].get() != doneLane)
                                 continue;
                             BeaconSimulator& beacon = *crew[i].beacon;
                             // This beacon's floor: the scan's timers plus the wire time of its
                             // traffic besides the writes, which travel during their pauses.
                             qsizetype writeBytes = 0;
                             for (const auto& sentence : beacon.sentenceLog()) {
                                 if (sentence.text.startsWith("$PQXY,SET,"))
                                     writeBytes += sentence.text.size() + 2;
                             }
                             floorMs += LoadTimersMs + SaveTimersMs +
                                        1000.0 *
                                            double(beacon.received().size() - writeBytes +
                                                   beacon.sent().size()) /
                                            PacedLine::BytesPerSecond;
                             ++floors;
                             // The next beacon is plugged in.
                             ++crew[i].done;
                             beacon.setOwnMmsi(QString::number(beacon.ownMmsi().toLongLong() + 1));
                             beacon.setShips({});
                             beacon.clearTranscript();
                         }
                     });
    CrewLane::Work work;
    const char* const ships[] = {"211220480", "218004630", "244690115", "232000004",
                                 "366000007", "538000008", "257000009", "219000010"};
    for (std::size_t slot = 0; slot < 8; ++slot)
        work.ships[slot] = QString::fromLatin1(ships[slot]);

    for (Lane& lane : crew)
        lane.beacon->clearTranscript();
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = cpuSeconds();
    station.start(work);
    QEventLoop loop;
    QObject::connect(&station, &CrewStation::finished, &loop, &QEventLoop::quit);
    const QDeadlineTimer deadline(qint64(beaconsPerLane) * BeaconTimeoutMs);
    while (station.isRunning() && !deadline.hasExpired())
        loop.processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double seconds = double(wall.elapsed()) / 1000.0;
    const double cpu = cpuSeconds() - cpuBefore;
    if (station.isRunning() || failed || floors != lanes * beaconsPerLane) {
        std::fprintf(stderr, "the crew did not finish: %d of %d beacons%s\n", floors,
                     lanes * beaconsPerLane, failed ? ", one failed" : "");
        return false;
    }

    const double perBeacon = seconds / floors;
    const double floor = floorMs / 1000.0 / floors / lanes;
    BenchTable::head("Crew: four lanes at once, ships list of 8 MMSIs, 19200 baud");
    const bool met =
        BenchTable::ratioRow("seconds per beacon over the crew", perBeacon, floor, "s", Target, 3);
    BenchTable::note("%d lanes x %d beacons in %.1f s; floor = one beacon's floor / %d lanes; "
                     "CPU %.0f %% of one core",
                     lanes, beaconsPerLane, seconds, lanes, 100.0 * cpu / seconds);
    return met;
}
