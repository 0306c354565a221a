/*
 * Runs several lanes of a crew station at once against simulated beacons and prints how close the
 * time per beacon comes to the protocol's floor. The beacons and their lines live on simulation
 * threads, and the station is given just the name of each line's tool port. Each finished row
 * reaches the rowDone handler, which adds that beacon's floor to a sum and turns the simulated
 * beacon into the next one. When the crew finishes or the deadline passes, the sums become a ratio
 * row and a CPU row. A lane must have the same index in `crew` as in the station, because the
 * handler pairs them by position.
 */
#include "bench/CrewLanesBench.h"

#include "bench/BenchTable.h"
#include "bench/PacedLine.h"
#include "bench/SimulationThread.h"
#include "crew/CrewStation.h"
#include "sim/BeaconSimulator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr double LoadTimersMs = 100 + 9 * 50;
constexpr double SaveTimersMs = 100 + 9 * (300 + 50);
// The way into the bootloader: 1000 ms to the reset, 800 ms to the entry command.
constexpr double UpdateWaitsMs = 1000 + 800;
constexpr double Target = 1.15;
// The tool's own CPU (the simulation apart) while the crew runs.
constexpr double CpuLimitPercent = 50;
constexpr int BeaconTimeoutMs = 60000;
// Lanes whose beacons and lines share one simulation thread.
constexpr int LanesPerSimulationThread = 4;

// Plain pointers that own nothing: the beacon and the line belong to their simulation thread, so
// they are valid only while `threads` holds it.
struct Lane {
    SimulationThread* simulation = nullptr;
    BeaconSimulator* beacon = nullptr;
    PacedLine* line = nullptr;
};

// What had to travel on the wire while nothing else could, in bytes (see the header).
qsizetype waitedForBytes(const BeaconSimulator& beacon)
{
    qsizetype writeBytes = 0;
    for (const BeaconSimulator::ReceivedSentence& sentence : beacon.sentenceLog()) {
        if (sentence.text.startsWith("$PQXY,SET,"))
            writeBytes += sentence.text.size() + 2;
    }
    const QByteArray sent = beacon.sent();
    qsizetype announcement = 0;
    // The announcement is cut from its "$" through the newline: found at 40 with the newline at
    // 60, it counts 21 bytes. With no newline yet, it runs to the end of what was sent; with no
    // announcement, nothing is taken off.
    const qsizetype at = sent.indexOf("$PQXY,BOO,DEV,");
    if (at >= 0) {
        const qsizetype end = sent.indexOf('\n', at);
        announcement = (end < 0 ? sent.size() : end + 1) - at;
    }
    return beacon.received().size() - writeBytes + sent.size() - announcement;
}

double cpuOf(const std::vector<std::unique_ptr<SimulationThread>>& threads)
{
    double seconds = 0;
    for (const auto& thread : threads)
        seconds += thread->cpuSeconds();
    return seconds;
}

} // namespace

CrewLanesFigures runCrewLanesBench(int lanes, int beaconsPerLane, const QString& updateFile,
                                   qsizetype imageSize)
{
    CrewLanesFigures figures;
    const bool updating = !updateFile.isEmpty();
    QTemporaryDir folder;
    CrewStation station;
    std::vector<std::unique_ptr<SimulationThread>> threads;
    std::vector<Lane> crew(static_cast<std::size_t>(lanes));
    for (int i = 0; i < lanes; ++i) {
        // Lanes 0 to 3 share the first thread, lanes 4 to 7 the second.
        if (i % LanesPerSimulationThread == 0) {
            threads.push_back(std::make_unique<SimulationThread>());
            threads.back()->start();
        }
        Lane& lane = crew[std::size_t(i)];
        lane.simulation = threads.back().get();
        lane.beacon = lane.simulation->make<BeaconSimulator>();
        lane.line = lane.simulation->make<PacedLine>();
        // Lane index 3 starts at 211500300. The steps of 100 leave room for the handler to count
        // up by one per beacon without reaching the next lane's numbers, up to 100 beacons a lane.
        const QString mmsi = QStringLiteral("2115%1").arg(i * 100, 5, 10, QLatin1Char('0'));
        const QString toolPort = lane.simulation->call([&lane, mmsi, imageSize] {
            if (!lane.beacon->start() || !lane.line->open(lane.beacon->portName()))
                return QString();
            lane.beacon->setOwnMmsi(mmsi);
            // The bootloader knows the image's length from its header: it confirms the last
            // block as it arrives.
            lane.beacon->setImageSize(imageSize);
            return lane.line->toolPortName();
        });
        if (toolPort.isEmpty()) {
            std::fprintf(stderr, "lane %d: no simulated beacon\n", i + 1);
            return figures;
        }
        station.addLane(QStringLiteral("lane%1").arg(i + 1), toolPort);
    }
    QString error;
    if (!station.openReport(folder.filePath(QStringLiteral("crew.csv")), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return figures;
    }
    station.setCount(lanes * beaconsPerLane);
    bool failed = false;
    double floorMs = 0;
    int floors = 0;
    // 550 + 3250 = 3800 ms for each beacon, or 5600 ms with a firmware update.
    const double timersMs = LoadTimersMs + SaveTimersMs + (updating ? UpdateWaitsMs : 0);
    // A failed row is still counted in `floors` and does not end the run; `failed` rejects the
    // whole result afterwards.
    QObject::connect(
        &station, &CrewStation::rowDone, &station,
        [&](CrewLane* doneLane, const CrewRow& row, bool) {
            if (!row.ok()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(row.port),
                             qPrintable(row.reason.text()));
                failed = true;
            }
            const auto& all = station.lanes();
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (all[i].get() != doneLane)
                    continue;
                BeaconSimulator* beacon = crew[i].beacon;
                // The bytes are read before the transcript is cleared, and all of it happens in
                // one call, so the beacon's thread handles no other event between the count and
                // the change to the next beacon.
                const qsizetype bytes = crew[i].simulation->call([beacon] {
                    const qsizetype waited = waitedForBytes(*beacon);
                    // The next beacon is plugged in.
                    beacon->setOwnMmsi(QString::number(beacon->ownMmsi().toLongLong() + 1));
                    beacon->setShips({});
                    beacon->clearTranscript();
                    return waited;
                });
                // 960 bytes add 500 ms, so a beacon without an update then has a floor of 4300 ms.
                floorMs += timersMs + 1000.0 * double(bytes) / PacedLine::BytesPerSecond;
                ++floors;
            }
        });
    CrewLane::Work work;
    const char* const ships[] = {"211220480", "218004630", "244690115", "232000004",
                                 "366000007", "538000008", "257000009", "219000010"};
    for (std::size_t slot = 0; slot < 8; ++slot)
        work.ships[slot] = QString::fromLatin1(ships[slot]);
    work.updateFile = updateFile;

    for (Lane& lane : crew) {
        BeaconSimulator* beacon = lane.beacon;
        // Traffic from before the start would otherwise be added to the first beacon's floor.
        lane.simulation->call([beacon] { beacon->clearTranscript(); });
    }
    QElapsedTimer wall;
    wall.start();
    // The process clock is read before the simulation's here and after it at the end, so its
    // interval encloses theirs and the subtraction leaves the tool's share.
    const double processBefore = processCpuSeconds();
    const double simulationBefore = cpuOf(threads);
    station.start(work);
    QEventLoop loop;
    QObject::connect(&station, &CrewStation::finished, &loop, &QEventLoop::quit);
    // One deadline covers the whole run: five beacons a lane give 300 s, however many lanes there
    // are.
    const QDeadlineTimer deadline(qint64(beaconsPerLane) * BeaconTimeoutMs);
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (!station.isRunning() || deadline.hasExpired())
            loop.quit();
    });
    look.start(50);
    // The crew may already have ended inside start(), before `finished` was connected; entering
    // the loop then would only wait for the next look.
    if (station.isRunning())
        loop.exec();
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double simulationCpu = cpuOf(threads) - simulationBefore;
    const double toolCpu = processCpuSeconds() - processBefore - simulationCpu;
    // Past this check every expected beacon has its row and its floor, so the averages below cover
    // the full crew. Returning early leaves `ran` false.
    if (station.isRunning() || failed || floors != lanes * beaconsPerLane) {
        std::fprintf(stderr, "the crew did not finish: %d of %d beacons%s\n", floors,
                     lanes * beaconsPerLane, failed ? ", one failed" : "");
        station.stop();
        return figures;
    }

    const double perBeacon = seconds / floors;
    // With 4 lanes, 5 beacons each and 4300 ms per beacon, floorMs is 86000 and the floor 86 / 20
    // / 4 = 1.075 s. A run of 21.5 s gives the same 21.5 / 20 = 1.075 s per beacon, a ratio of 1.
    const double floor = floorMs / 1000.0 / floors / lanes;
    char title[160];
    std::snprintf(title, sizeof title,
                  "Crew: %d lanes at once, %s ships list of 8 MMSIs, 19200 baud", lanes,
                  updating ? "firmware update and" : "");
    BenchTable::head(title);
    figures.ran = true;
    figures.met =
        BenchTable::ratioRow("seconds per beacon over the crew", perBeacon, floor, "s", Target, 3);
    figures.toolCpuShare = toolCpu / seconds;
    // The verdict on the CPU is printed only; `met` carries the ratio alone.
    BenchTable::limitRow("the tool's CPU, share of a core", 100 * figures.toolCpuShare, "%",
                         CpuLimitPercent);
    BenchTable::note("%d lanes x %d beacons in %.1f s; floor = one beacon's floor / %d lanes",
                     lanes, beaconsPerLane, seconds, lanes);
    if (updating)
        BenchTable::note("each beacon: a %lld-byte image, then its ships written and verified",
                         static_cast<long long>(imageSize));
    BenchTable::cpuNote("of the crew", toolCpu, simulationCpu, seconds);
    return figures;
}
