// How long "Load" takes on a beacon with indexed firmware, from the click to the tick that runs
// the finish, next to the floor the scan's timers set: 100 ms to the first tick and 50 ms after
// each of the nine answers (own MMSI and eight ship slots), 550 ms. Measured twice: with the
// simulated beacon directly on the tool's port (answers come at once), and through a 19200-baud
// line, whose floor adds the wire time of the nine requests and the nine answers. The beacon and
// the line run on a thread of their own; the tool's CPU is printed apart from theirs.
//
// Each case starts once the question of who answers, asked after Open COM, is over: a Load
// clicked while it runs would find its request's answer on the line.
//
// Usage: bench_load [runs]   (default 11 per case, after one run that is not counted;
//                             ORVALO_BENCH_SHORT=1: one run per case)

#include "app/AppWindows.h"
#include "bench/BenchTable.h"
#include "bench/PacedLine.h"
#include "bench/SimulationThread.h"
#include "bench/UnexpectedDialog.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/TestSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr double TimerFloorMs = 100 + 9 * 50;
constexpr double Target = 1.05;
constexpr int RunTimeoutMs = 10000;
constexpr int Requests = 9;

struct LoadRun {
    double milliseconds = 0;
    qsizetype requestBytes = 0;
    qsizetype answerBytes = 0;
};

// The technician's side: the tool's windows with the port dialog answered by `portName`; the
// beacon on the simulation's thread.
class Bench {
public:
    Bench(SimulationThread& simulation, BeaconSimulator& beacon)
        : m_simulation(simulation), m_beacon(beacon)
    {
        mainWindow().setPortChooser([this](QWidget*, const PortSettings& current, auto answer) {
            PortSettings chosen = current;
            chosen.portName = m_portName;
            answer(chosen);
        });
        mainWindow().show();
    }

    MainWindow& mainWindow() { return m_windows.mainWindow; }

    // "Open COM" with the port dialog answered by `portName`, and the question of who answers
    // that follows it left to end.
    bool connectTo(const QString& portName)
    {
        disconnect();
        m_portName = portName;
        mainWindow().toggleConnection();
        if (!mainWindow().port().isOpen())
            return false;
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (!mainWindow().probe().isRunning())
                loop.quit();
        });
        look.start(5);
        QTimer::singleShot(RunTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        settle();
        return !mainWindow().probe().isRunning();
    }

    // "Close COM".
    void disconnect()
    {
        if (mainWindow().port().isOpen())
            mainWindow().toggleConnection();
    }

    // One Load: the click, then the event loop until the tick that finds the job empty and
    // runs the finish. Empty when the scan did not end, or did not read what the beacon holds.
    std::optional<LoadRun> load()
    {
        m_simulation.call([this] { m_beacon.clearTranscript(); });
        QEventLoop loop;
        QElapsedTimer clock;
        qint64 finishedAtNs = -1;
        // Connected after the window's own handler, so this sees the state the tick left.
        const QMetaObject::Connection watch =
            QObject::connect(&mainWindow().scan().timer(), &QTimer::timeout, &loop, [&] {
                if (finishedAtNs < 0 && mainWindow().scan().state() == MmsiScan::State::Done) {
                    finishedAtNs = clock.nsecsElapsed();
                    loop.quit();
                }
            });
        QTimer::singleShot(RunTimeoutMs, &loop, &QEventLoop::quit);
        clock.start();
        mainWindow().load();
        loop.exec();
        QObject::disconnect(watch);
        settle();

        if (finishedAtNs < 0 || !readEverything())
            return std::nullopt;
        LoadRun run;
        run.milliseconds = double(finishedAtNs) / 1e6;
        run.requestBytes = m_simulation.call([this] { return m_beacon.received().size(); });
        run.answerBytes = m_simulation.call([this] { return m_beacon.sent().size(); });
        return run;
    }

private:
    // Lets whatever is still under way (a late byte on the line) pass before the next run.
    static void settle()
    {
        QEventLoop pause;
        QTimer::singleShot(100, &pause, &QEventLoop::quit);
        pause.exec();
    }

    bool readEverything()
    {
        if (m_simulation.call([this] { return m_beacon.sentences().size(); }) != Requests)
            return false;
        const auto* own = mainWindow().findChild<QLineEdit*>(QStringLiteral("Edit_OwnMMSI"));
        const auto* grid =
            mainWindow().findChild<QTableWidget*>(QStringLiteral("StringGrid_ShipID"));
        if (!own || !grid ||
            own->text() != m_simulation.call([this] { return m_beacon.ownMmsi(); }))
            return false;
        const BeaconSimulator::Ships ships = m_simulation.call([this] { return m_beacon.ships(); });
        for (int slot = 0; slot < BeaconSimulator::ShipSlots; ++slot) {
            const QTableWidgetItem* cell = grid->item(slot, 1);
            if (!ships[size_t(slot)].isEmpty() && (!cell || cell->text() != ships[size_t(slot)]))
                return false;
        }
        return true;
    }

    SimulationThread& m_simulation;
    BeaconSimulator& m_beacon;
    AppWindows m_windows;
    QString m_portName;
};

struct Case {
    const char* name;
    double toolCpuSeconds = 0;
    double simulationCpuSeconds = 0;
    double wallSeconds = 0;
    double medianMs = 0;
    double floorMs = 0;
    double fastestMs = 0;
    double slowestMs = 0;
    qsizetype requestBytes = 0;
    qsizetype answerBytes = 0;
};

std::optional<Case> measure(SimulationThread& simulation, Bench& bench, const char* name,
                            bool paced, int runs)
{
    if (!bench.load()) // not counted: first use of the windows' fonts, layouts and caches
        return std::nullopt;
    std::vector<double> times;
    Case result{name};
    QElapsedTimer wall;
    wall.start();
    const double processBefore = processCpuSeconds();
    const double simulationBefore = simulation.cpuSeconds();
    for (int run = 0; run < runs; ++run) {
        const std::optional<LoadRun> load = bench.load();
        if (!load)
            return std::nullopt;
        times.push_back(load->milliseconds);
        result.requestBytes = load->requestBytes;
        result.answerBytes = load->answerBytes;
    }
    result.wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    result.simulationCpuSeconds = simulation.cpuSeconds() - simulationBefore;
    result.toolCpuSeconds = processCpuSeconds() - processBefore - result.simulationCpuSeconds;
    result.medianMs = BenchTable::median(times);
    result.fastestMs = *std::min_element(times.begin(), times.end());
    result.slowestMs = *std::max_element(times.begin(), times.end());
    result.floorMs = TimerFloorMs;
    if (paced)
        result.floorMs +=
            1000.0 * double(result.requestBytes + result.answerBytes) / PacedLine::BytesPerSecond;
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The windows remember nothing of the technician's runs and leave nothing for them.
    startWithFreshSettings();
    const int runs =
        BenchTable::shortForm() ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 11);

    SimulationThread simulation;
    simulation.start();
    BeaconSimulator* beacon = simulation.make<BeaconSimulator>();
    const QString beaconPort = simulation.call([beacon] {
        if (!beacon->start())
            return QString();
        beacon->setGeneration(BeaconSimulator::Generation::Indexed);
        beacon->setShips({QStringLiteral("211000001"), QStringLiteral("211000002"),
                          QStringLiteral("244000003"), QString(), QStringLiteral("566000005"),
                          QString(), QString(), QStringLiteral("211000008")});
        return beacon->portName();
    });
    if (beaconPort.isEmpty()) {
        std::fprintf(stderr, "beacon simulator: %s\n",
                     qPrintable(simulation.call([beacon] { return beacon->errorString(); })));
        return 1;
    }
    Bench bench(simulation, *beacon);
    failOnAnyDialog(&application);

    std::vector<Case> cases;
    if (!bench.connectTo(beaconPort)) {
        std::fprintf(stderr, "cannot open %s, or nobody answered after Open COM\n",
                     qPrintable(beaconPort));
        return 1;
    }
    if (const std::optional<Case> direct = measure(simulation, bench, "unpaced", false, runs))
        cases.push_back(*direct);
    // The line takes the beacon's port for itself (a port is opened by one side at a time).
    bench.disconnect();
    PacedLine* line = simulation.make<PacedLine>();
    const QString toolPort = simulation.call(
        [line, &beaconPort] { return line->open(beaconPort) ? line->toolPortName() : QString(); });
    if (toolPort.isEmpty()) {
        std::fprintf(stderr, "paced line: %s\n",
                     qPrintable(simulation.call([line] { return line->errorString(); })));
        return 1;
    }
    if (!bench.connectTo(toolPort)) {
        std::fprintf(stderr, "cannot open %s, or nobody answered after Open COM\n",
                     qPrintable(toolPort));
        return 1;
    }
    if (const std::optional<Case> overLine =
            measure(simulation, bench, "paced 19200 baud", true, runs))
        cases.push_back(*overLine);
    bench.disconnect();
    if (cases.size() != 2) {
        std::fprintf(stderr, "a Load did not finish or did not read the beacon's values\n");
        return 1;
    }

    char title[120];
    std::snprintf(title, sizeof title, "Load, indexed firmware, click to finish (median of %d)",
                  runs);
    BenchTable::head(title);
    for (const Case& c : cases)
        BenchTable::ratioRow(c.name, c.medianMs, c.floorMs, "ms", Target);
    for (const Case& c : cases)
        BenchTable::note("%-17s runs %.1f to %.1f ms; %lld request and %lld answer bytes", c.name,
                         c.fastestMs, c.slowestMs, static_cast<long long>(c.requestBytes),
                         static_cast<long long>(c.answerBytes));
    BenchTable::note("floor: 100 ms + 9 x 50 ms; paced adds (request + answer bytes) / %d B/s",
                     PacedLine::BytesPerSecond);
    for (const Case& c : cases)
        BenchTable::cpuNote(c.name, c.toolCpuSeconds, c.simulationCpuSeconds, c.wallSeconds);
    return 0;
}
