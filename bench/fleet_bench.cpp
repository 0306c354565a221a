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
// Then a crew station's four lanes at once, five beacons each, and eight lanes at once, five
// beacons each, every beacon getting a firmware update before its ships (CrewLanesBench).
//
// The beacon and the line run on a thread of their own; the tool (the orvalo-cli process) is
// measured apart from them.
//
// Usage: bench_fleet [beacons]   (default 5; the first is not counted; ORVALO_BENCH_SHORT=1:
//                                 two beacons, one beacon a lane)

#include "bench/BenchTable.h"
#include "bench/CrewLanesBench.h"
#include "bench/PacedLine.h"
#include "bench/SimulationThread.h"
#include "sim/BeaconSimulator.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr double LoadTimersMs = 100 + 9 * 50;
constexpr double SaveTimersMs = 100 + 9 * (300 + 50);
constexpr double Target = 1.10;
constexpr int BeaconTimeoutMs = 30000;
constexpr qsizetype CrewImageSize = 12 * 1552 + 300;
constexpr qsizetype ShortCrewImageSize = 1552 + 300;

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

// CPU time of the finished child processes (the tool's program), in seconds.
double childrenCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool writeUpdateFile(const QString& path, qsizetype imageSize)
{
    QByteArray bytes = "Orvalo MOB firmware\r\nSWver: 9.9.9\r\n\r\n";
    bytes.append(QByteArray(32, '\x5A'));
    for (qsizetype i = 0; i < imageSize; ++i)
        bytes.append(char((i * 13 + 5) & 0xFF));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const bool shortForm = BenchTable::shortForm();
    const int beacons = shortForm ? 2 : (argc > 1 ? std::max(2, std::atoi(argv[1])) : 5);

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

    SimulationThread simulation;
    simulation.start();
    BeaconSimulator* beacon = simulation.make<BeaconSimulator>();
    PacedLine* line = simulation.make<PacedLine>();
    const QString toolPort = simulation.call([beacon, line] {
        if (!beacon->start()) {
            std::fprintf(stderr, "beacon simulator: %s\n", qPrintable(beacon->errorString()));
            return QString();
        }
        beacon->setGeneration(BeaconSimulator::Generation::Indexed);
        beacon->setOwnMmsi(ownMmsiOf(0));
        if (!line->open(beacon->portName())) {
            std::fprintf(stderr, "paced line: %s\n", qPrintable(line->errorString()));
            return QString();
        }
        return line->toolPortName();
    });
    if (toolPort.isEmpty())
        return 1;

    QProcess fleet;
    fleet.setProgram(QStringLiteral(ORVALO_CLI_PATH));
    // The program keeps its settings and its service history in folders of this run: the
    // technician's own are never read or written.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    environment.remove(QStringLiteral("ORVALO_DATABASE"));
    fleet.setProcessEnvironment(environment);
    fleet.setArguments({QStringLiteral("fleet"), QStringLiteral("--port"), toolPort,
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
            // The beacon's clock and transcript, and the next beacon plugged in: a new own MMSI,
            // empty ship slots.
            ++current;
            struct Seen {
                qint64 doneAt;
                QList<BeaconSimulator::ReceivedSentence> sentences;
                qsizetype received;
                qsizetype sent;
            };
            const Seen seen = simulation.call([beacon, current] {
                Seen now{beacon->elapsedMs(), beacon->sentenceLog(), beacon->received().size(),
                         beacon->sent().size()};
                beacon->setOwnMmsi(ownMmsiOf(current));
                beacon->setShips({});
                beacon->clearTranscript();
                return now;
            });
            const qint64 doneAt = seen.doneAt;
            const QList<BeaconSimulator::ReceivedSentence>& sentences = seen.sentences;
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
                const double wireMs = 1000.0 * double(seen.received - writeBytes + seen.sent) /
                                      PacedLine::BytesPerSecond;
                figure.floorMilliseconds = LoadTimersMs + SaveTimersMs + wireMs;
                figures.push_back(figure);
            }
        }
    });
    // Before the program starts, the transcript belongs to nobody.
    simulation.call([beacon] { beacon->clearTranscript(); });
    QElapsedTimer wall;
    wall.start();
    const double toolCpuBefore = childrenCpuSeconds();
    const double simulationBefore = simulation.cpuSeconds();
    fleet.start();

    QEventLoop running;
    QObject::connect(&fleet, &QProcess::finished, &running, &QEventLoop::quit);
    QObject::connect(&fleet, &QProcess::errorOccurred, &running, &QEventLoop::quit);
    QTimer::singleShot(qint64(beacons) * BeaconTimeoutMs, &running, &QEventLoop::quit);
    if (fleet.state() != QProcess::NotRunning)
        running.exec();
    if (fleet.state() != QProcess::NotRunning) {
        fleet.kill();
        std::fprintf(stderr, "orvalo-cli fleet did not finish in time\n");
        return 1;
    }
    const double fleetSeconds = double(wall.nsecsElapsed()) / 1e9;
    const double fleetToolCpu = childrenCpuSeconds() - toolCpuBefore;
    const double fleetSimulationCpu = simulation.cpuSeconds() - simulationBefore;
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
    BenchTable::ratioRow("seconds per beacon (median)", BenchTable::median(perBeacon),
                         BenchTable::median(floors), "s", Target, 3);
    BenchTable::note("%zu beacons counted after the first; floor = scan timers and pauses "
                     "(%.2f s) + wire time of that beacon's traffic",
                     perBeacon.size(), (LoadTimersMs + SaveTimersMs) / 1000.0);
    BenchTable::cpuNote("of orvalo-cli fleet (its process)", fleetToolCpu, fleetSimulationCpu,
                        fleetSeconds);

    const int perLane = shortForm ? 1 : 5;
    if (!runCrewLanesBench(4, perLane, QString(), 0).ran)
        return 1;
    const qsizetype imageSize = shortForm ? ShortCrewImageSize : CrewImageSize;
    const QString updateFile = folder.filePath(QStringLiteral("crew.qxy"));
    if (!writeUpdateFile(updateFile, imageSize)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(updateFile));
        return 1;
    }
    if (!runCrewLanesBench(8, perLane, updateFile, imageSize).ran)
        return 1;
    // A missed target shows in the tables; the program ran and read what it must.
    return 0;
}
