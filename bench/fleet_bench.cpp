// Fleet mode: seconds per beacon when orvalo-cli programs a ships file of eight MMSIs into
// beacon after beacon through a 19200-baud line, next to the floor the protocol sets.
//
// The beacons come one after another on the same line: as soon as the program says "Connect
// the next beacon.", the simulated beacon takes the next own MMSI (and free ship slots), as if
// the technician had plugged in the next one. A beacon's time runs from the moment its first
// request reaches it to the "Done:" line. The floor is the scan's own timers and pauses (Load:
// 100 ms to the first tick and 50 ms after each of nine answers; Save: 100 ms to the first tick,
// then per item the 300 ms pause after the write and 50 ms after the answer) plus the wire time
// at 1920 bytes/s of that beacon's requests and answers. The writes themselves travel during
// the pause after them, so their bytes add nothing.
//
// Then a crew station's four lanes at once, five beacons each (CrewLanesBench).
//
// Usage: bench_fleet [beacons]   (default 5; the first is not counted)

#include "bench/BenchTable.h"
#include "bench/CrewLanesBench.h"
#include "bench/PacedLine.h"
#include "sim/BeaconSimulator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double LoadTimersMs = 100 + 9 * 50;
constexpr double SaveTimersMs = 100 + 9 * (300 + 50);
constexpr double Target = 1.10;
constexpr int BeaconTimeoutMs = 30000;

const char* const Crew[] = {"211220480", "218004630", "244690115", "232000004",
                            "366000007", "538000008", "257000009", "219000010"};

QString ownMmsiOf(int beacon)
{
    return QStringLiteral("2114%1").arg(beacon, 5, 10, QLatin1Char('0'));
}

struct BeaconFigure {
    double milliseconds = 0;
    double floorMilliseconds = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const int beacons = argc > 1 ? std::max(2, std::atoi(argv[1])) : 5;

    QTemporaryDir folder;
    const QString shipsFile = folder.filePath(QStringLiteral("crew.txt"));
    {
        QFile file(shipsFile);
        if (!folder.isValid() || !file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write the ships file\n");
            return 1;
        }
        QTextStream out(&file);
        out << "# eight motherships\n";
        for (const char* mmsi : Crew)
            out << mmsi << '\n';
    }

    BeaconSimulator beacon;
    if (!beacon.start()) {
        std::fprintf(stderr, "beacon simulator: %s\n", qPrintable(beacon.errorString()));
        return 1;
    }
    beacon.setGeneration(BeaconSimulator::Generation::Indexed);
    beacon.setOwnMmsi(ownMmsiOf(0));
    PacedLine line;
    if (!line.open(beacon.portName())) {
        std::fprintf(stderr, "paced line: %s\n", qPrintable(line.errorString()));
        return 1;
    }

    QProcess fleet;
    fleet.setProgram(QStringLiteral(ORVALO_CLI_PATH));
    fleet.setArguments({QStringLiteral("fleet"), QStringLiteral("--port"), line.toolPortName(),
                        QStringLiteral("--ships-file"), shipsFile, QStringLiteral("--report"),
                        folder.filePath(QStringLiteral("fleet.csv")), QStringLiteral("--count"),
                        QString::number(beacons)});
    fleet.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    std::vector<BeaconFigure> figures;
    int current = 0;
    bool failed = false;
    QByteArray pending;
    QObject::connect(&fleet, &QProcess::readyReadStandardOutput, &fleet, [&] {
        pending += fleet.readAllStandardOutput();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray said = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (said.startsWith("Failed:"))
                failed = true;
            if (!said.startsWith("Done:"))
                continue;
            const qint64 doneAt = beacon.elapsedMs();
            const QList<BeaconSimulator::ReceivedSentence> sentences = beacon.sentenceLog();
            if (!sentences.isEmpty()) {
                BeaconFigure figure;
                figure.milliseconds = double(doneAt - sentences.first().atMs);
                // A write travels during the pause that follows it (the simulated line takes the
                // bytes from the port at once and delivers them at the wire's pace), so only
                // the other traffic adds wire time to the timers.
                qsizetype writeBytes = 0;
                for (const BeaconSimulator::ReceivedSentence& sentence : sentences) {
                    if (sentence.text.startsWith("$PQXY,SET,"))
                        writeBytes += sentence.text.size() + 2;
                }
                const double wireMs =
                    1000.0 * double(beacon.received().size() - writeBytes + beacon.sent().size()) /
                    PacedLine::BytesPerSecond;
                figure.floorMilliseconds = LoadTimersMs + SaveTimersMs + wireMs;
                figures.push_back(figure);
            }
            // The next beacon is plugged in: a new own MMSI, empty ship slots.
            ++current;
            beacon.setOwnMmsi(ownMmsiOf(current));
            beacon.setShips({});
            beacon.clearTranscript();
        }
    });
    // Before the program starts, the transcript belongs to nobody.
    beacon.clearTranscript();
    fleet.start();

    const QDeadlineTimer deadline(qint64(beacons) * BeaconTimeoutMs);
    while (fleet.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (fleet.state() != QProcess::NotRunning) {
        fleet.kill();
        std::fprintf(stderr, "orvalo-cli fleet did not finish in time\n");
        return 1;
    }
    if (failed || fleet.exitCode() != 0 || int(figures.size()) != beacons) {
        std::fprintf(stderr, "orvalo-cli fleet ended with %d after %zu beacons\n", fleet.exitCode(),
                     figures.size());
        return 1;
    }

    // The first beacon also pays for the program's start; it is not counted.
    std::vector<double> perBeacon;
    std::vector<double> floors;
    for (std::size_t i = 1; i < figures.size(); ++i) {
        perBeacon.push_back(figures[i].milliseconds / 1000.0);
        floors.push_back(figures[i].floorMilliseconds / 1000.0);
    }
    BenchTable::head("Fleet: orvalo-cli, ships file of 8 MMSIs, 19200 baud");
    const bool met =
        BenchTable::ratioRow("seconds per beacon (median)", BenchTable::median(perBeacon),
                             BenchTable::median(floors), "s", Target, 3);
    BenchTable::note("%zu beacons counted after the first; floor = scan timers and pauses "
                     "(%.2f s) + wire time of that beacon's traffic",
                     perBeacon.size(), (LoadTimersMs + SaveTimersMs) / 1000.0);
    const bool lanesMet = runCrewLanesBench(4, 5);
    return met && lanesMet ? 0 : 2;
}
