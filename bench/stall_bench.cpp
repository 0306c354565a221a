// How long the windows' event loop ever stands still while the tool works: a 1 ms timer on the
// GUI thread notes how late each of its ticks comes, and the longest wait between two ticks is
// the longest stall. Measured during a Load, a Save (nine writes, each with the beacon's 300 ms
// to store the value) and a firmware update, through the real windows, against the simulated
// beacon on a thread of its own (so that the beacon's work never counts as the tool's). The
// floor is the longest stall of the same loop while the tool does nothing. Last, a crew
// station with four and then eight lanes at once, each updating and programming a beacon of its
// own. The tool's CPU is printed apart from the beacons' threads.
//
// A stall is the tool's own: the time the GUI thread was ready to run but waited for a CPU that
// other threads or programs held (Linux counts it per thread in /proc/thread-self/schedstat) is
// taken out of each gap. The longest gap as it was, and how much of it was such waiting, are
// printed beside.
//
// Usage: bench_stall   (ORVALO_BENCH_SHORT=1: the idle floor over half a second)

#include "app/AppWindows.h"
#include "bench/BenchTable.h"
#include "bench/SimulationThread.h"
#include "crewwindow/CrewWindow.h"
#include "tests/support/SimulatorThread.h"
#include "tests/support/TestSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// What a job may hold the event loop for at most: a window that answers within a frame or two.
constexpr double TargetMs = 20.0;
constexpr int TimeoutMs = 120000;

// How long the thread that made it has waited, ready to run, for a CPU so far (Linux's run
// delay of the thread, in nanoseconds); zero where the system does not say.
class CpuWait {
public:
    CpuWait() : m_file(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~CpuWait()
    {
        if (m_file >= 0)
            ::close(m_file);
    }
    CpuWait(const CpuWait&) = delete;
    CpuWait& operator=(const CpuWait&) = delete;

    long long nanoseconds() const
    {
        char text[96];
        const ssize_t length = m_file >= 0 ? ::pread(m_file, text, sizeof text - 1, 0) : -1;
        if (length <= 0)
            return 0;
        text[length] = '\0';
        // "<time on a CPU> <time waiting for a CPU> <time slices>"
        long long onCpu = 0;
        long long waiting = 0;
        return std::sscanf(text, "%lld %lld", &onCpu, &waiting) == 2 ? waiting : 0;
    }

private:
    int m_file;
};

// One watch of the event loop, in milliseconds.
struct Stall {
    double ms = 0;       // the longest gap less the timer's period and the waits for a CPU in it
    double gapMs = 0;    // the longest gap less the timer's period, as it was
    double waitedMs = 0; // of that gap, the time the GUI thread waited for a CPU
};

// The longest gap between two ticks of a 1 ms timer while it runs. Made on the GUI thread.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const long long waited = m_cpuWait.nanoseconds();
            const qint64 gap = now - m_lastNs;
            const qint64 waitedInGap = waited - m_lastWaitedNs;
            m_longestOwnNs = std::max(m_longestOwnNs, gap - waitedInGap);
            if (gap > m_longestNs) {
                m_longestNs = gap;
                m_waitedInLongestNs = waitedInGap;
            }
            m_lastNs = now;
            m_lastWaitedNs = waited;
        });
    }
    void start()
    {
        m_longestNs = 0;
        m_longestOwnNs = 0;
        m_waitedInLongestNs = 0;
        m_clock.start();
        m_lastNs = 0;
        m_lastWaitedNs = m_cpuWait.nanoseconds();
        m_timer.start();
    }
    // The longest stall so far.
    Stall stop()
    {
        m_timer.stop();
        const auto ms = [](qint64 ns) { return std::max(0.0, double(ns) / 1e6 - 1.0); };
        return {ms(m_longestOwnNs), ms(m_longestNs), double(m_waitedInLongestNs) / 1e6};
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    CpuWait m_cpuWait;
    qint64 m_lastNs = 0;
    long long m_lastWaitedNs = 0;
    qint64 m_longestNs = 0;
    qint64 m_longestOwnNs = 0;
    qint64 m_waitedInLongestNs = 0;
};

// Runs the event loop until `done` holds (looked at every 5 ms) or the time runs out.
bool runUntil(const std::function<bool()>& done, int timeoutMs = TimeoutMs)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    look.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

bool scanDone(MainWindow& window)
{
    return window.scan().state() == MmsiScan::State::Done;
}

QByteArray updateFileBytes()
{
    QByteArray bytes = "Orvalo MOB firmware\r\nSWver: 9.9.9\r\n\r\n";
    bytes.append(QByteArray(32, '\x5A'));
    for (int i = 0; i < 12 * 1552 + 300; ++i)
        bytes.append(char((i * 13 + 5) & 0xFF));
    return bytes;
}

int failed(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

struct CrewRun {
    bool ok = false;
    Stall stall;
    double seconds = 0;
    double toolCpuSeconds = 0;
    double simulationCpuSeconds = 0;
};

// A crew station's lanes at once, each against a beacon of its own thread: the firmware
// update, then the ships written and verified, one row each.
CrewRun runCrew(StallWatch& watch, int lanes, const QString& updateFile, const QString& report)
{
    std::vector<std::unique_ptr<SimulatorThread>> beacons;
    CrewWindow crew;
    crew.setReportFile(report);
    crew.setUpdateFile(updateFile);
    CrewRow::Ships crewShips;
    crewShips[0] = QStringLiteral("211220480");
    crewShips[1] = QStringLiteral("218004630");
    crew.setShips(crewShips);
    for (int lane = 0; lane < lanes; ++lane) {
        beacons.push_back(std::make_unique<SimulatorThread>());
        SimulatorThread& beacon = *beacons.back();
        if (!beacon.start())
            return {};
        const QString mmsi = QStringLiteral("2115384%1").arg(lane, 2, 10, QLatin1Char('0'));
        beacon.call([mmsi](BeaconSimulator& sim) { sim.setOwnMmsi(mmsi); });
        crew.addLane(beacon.portName(), beacon.portName());
    }
    const auto simulationCpu = [&beacons] {
        double seconds = 0;
        for (const auto& beacon : beacons)
            seconds += beacon->cpuSeconds();
        return seconds;
    };
    crew.show();
    // The window's first layout and paint belong to its showing, not to the run: they are
    // over before the watch starts.
    QElapsedTimer shown;
    shown.start();
    runUntil([&shown] { return shown.elapsed() >= 300; }, 1000);
    CrewRun run;
    QElapsedTimer clock;
    const double processBefore = processCpuSeconds();
    const double simulationBefore = simulationCpu();
    watch.start();
    clock.start();
    crew.start();
    const bool done = runUntil([&crew, lanes] {
        const CrewStation::Counts& counts = crew.station().counts();
        return counts.done + counts.failed >= lanes;
    });
    run.stall = watch.stop();
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    run.simulationCpuSeconds = simulationCpu() - simulationBefore;
    run.toolCpuSeconds = processCpuSeconds() - processBefore - run.simulationCpuSeconds;
    const int ok = crew.station().counts().done;
    crew.stop();
    runUntil([&crew] { return !crew.station().isRunning(); }, 10000);
    run.ok = done && ok == lanes;
    return run;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The windows remember nothing of the technician's runs and leave nothing for them.
    startWithFreshSettings();

    SimulatorThread beacon;
    if (!beacon.start())
        return failed("the beacon simulator did not start");
    // The update file, chosen in the update window.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stall.qxy"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(updateFileBytes()) <= 0)
            return failed("cannot write the update file");
    }

    AppWindows windows;
    MainWindow& mainWindow = windows.mainWindow;
    UpdateWindow& updateWindow = windows.updateWindow();
    const QString portName = beacon.portName();
    mainWindow.setPortChooser([&portName](QWidget*, const PortSettings& current, auto answer) {
        PortSettings chosen = current;
        chosen.portName = portName;
        answer(chosen);
    });
    updateWindow.setFileChooser([&path](QWidget*, auto answered) { answered(path); });
    // The technician presses OK on every message box ("Programming successful.", "Update
    // successfully finished.").
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    answerer.start(20);
    mainWindow.show();

    StallWatch watch;
    // The floor: the same loop with the windows up and nothing to do.
    watch.start();
    runUntil([] { return false; }, BenchTable::shortForm() ? 500 : 2000);
    const Stall idle = watch.stop();

    mainWindow.toggleConnection();
    if (!mainWindow.port().isOpen())
        return failed("the main window did not open the beacon's port");
    if (!runUntil([&mainWindow] { return !mainWindow.probe().isRunning(); }))
        return failed("nobody answered after Open COM");

    // Load.
    watch.start();
    mainWindow.load();
    if (!runUntil([&mainWindow] { return scanDone(mainWindow); }))
        return failed("the Load did not end");
    const Stall load = watch.stop();

    // Save: every slot written, each write followed by the beacon's 300 ms.
    auto* grid = mainWindow.findChild<QTableWidget*>(QStringLiteral("StringGrid_ShipID"));
    for (int row = 0; row < 8; ++row)
        grid->item(row, 1)->setText(QStringLiteral("21122048%1").arg(row));
    QElapsedTimer saveClock;
    watch.start();
    saveClock.start();
    mainWindow.save();
    if (!runUntil([&mainWindow] { return scanDone(mainWindow); }))
        return failed("the Save did not end");
    const Stall save = watch.stop();
    const qint64 saveSpanMs = saveClock.elapsed();
    const bool saved = beacon.call(
        [](BeaconSimulator& sim) { return sim.ships()[7] == QLatin1String("211220487"); });
    if (!saved)
        return failed("the Save did not reach the beacon");

    // A firmware update in the update window, from File -> Update to the confirmation.
    QElapsedTimer updateClock;
    watch.start();
    updateClock.start();
    mainWindow.openUpdateWindow();
    if (!runUntil([&updateWindow] { return updateWindow.isVisible(); }))
        return failed("the update window did not come up");
    updateWindow.chooseUpdateFile();
    updateWindow.startUpdate();
    if (!runUntil([&updateWindow] { return updateWindow.updateConfirmed(); }))
        return failed("the update was not confirmed");
    const Stall update = watch.stop();
    const qint64 updateSpanMs = updateClock.elapsed();
    updateWindow.reject();
    runUntil([&updateWindow] { return !updateWindow.isVisible(); }, 5000);

    // Four and eight lanes of the crew station at once.
    const CrewRun four = runCrew(watch, 4, path, folder.filePath(QStringLiteral("crew4.csv")));
    if (!four.ok)
        return failed("the crew's four beacons were not all programmed");
    const CrewRun eight = runCrew(watch, 8, path, folder.filePath(QStringLiteral("crew8.csv")));
    if (!eight.ok)
        return failed("the crew's eight beacons were not all programmed");

    BenchTable::head("Longest stall of the windows' event loop (1 ms timer on the GUI thread)");
    const struct {
        const char* figure;
        const char* name;
        const Stall& stall;
    } rows[] = {{"during a Load", "Load", load},
                {"during a Save (9 writes)", "Save", save},
                {"during a firmware update", "update", update},
                {"during a crew run (4 lanes)", "crew of 4", four.stall},
                {"during a crew run (8 lanes)", "crew of 8", eight.stall}};
    for (const auto& row : rows)
        BenchTable::limitRowWithFloor(row.figure, row.stall.ms, idle.ms, "ms", TargetMs);
    BenchTable::note("floor: the longest stall with the windows up and idle for 2 s");
    BenchTable::note("the longest gaps as they were, and of them the GUI thread's waits for a CPU "
                     "that others held (ms):");
    QByteArray gaps = QByteArray("idle ") + QByteArray::number(idle.gapMs, 'f', 2) + " (" +
                      QByteArray::number(idle.waitedMs, 'f', 2) + ")";
    for (const auto& row : rows)
        gaps += QByteArray(", ") + row.name + ' ' + QByteArray::number(row.stall.gapMs, 'f', 2) +
                " (" + QByteArray::number(row.stall.waitedMs, 'f', 2) + ")";
    BenchTable::note("%s", gaps.constData());
        BenchTable::note("the Save took %.1f s, the update (File -> Update to confirmation) %.1f s",
                     double(saveSpanMs) / 1000.0, double(updateSpanMs) / 1000.0);
    BenchTable::note("the crew runs took %.1f s (four beacons at once) and %.1f s (eight)",
                     four.seconds, eight.seconds);
    BenchTable::cpuNote("crew, 4 lanes", four.toolCpuSeconds, four.simulationCpuSeconds,
                        four.seconds);
    BenchTable::cpuNote("crew, 8 lanes", eight.toolCpuSeconds, eight.simulationCpuSeconds,
                        eight.seconds);
    return 0;
}
