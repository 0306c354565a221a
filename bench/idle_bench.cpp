// What the tool costs while it only waits. The update window, with its port open on a beacon
// that never answers, sits in an update waiting for the bootloader's "Initialized" with its
// timer ticking every 100 ms; the process's CPU time (user + system, all threads) over that
// span is printed as a share of one core. The main window with its port open and no scan is
// measured the same way. The beacon runs on a thread of its own, whose CPU is left out.
//
// Usage: bench_idle [seconds]   (default 10 per window; ORVALO_BENCH_SHORT=1: 1 second)

#include "app/AppWindows.h"
#include "bench/BenchTable.h"
#include "bench/SimulationThread.h"
#include "bench/UnexpectedDialog.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/TestSettings.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr double LimitPercent = 1.0;

void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Idle {
    double cpuPercent = 0;
    double simulationPercent = 0;
    int ticks = 0;
};

// The tool's CPU over `seconds` of the event loop (the simulation's thread left out), and how
// often `timer` fired meanwhile.
Idle measureIdle(const SimulationThread& simulation, QTimer& timer, int seconds)
{
    Idle idle;
    const QMetaObject::Connection count =
        QObject::connect(&timer, &QTimer::timeout, [&idle] { ++idle.ticks; });
    QElapsedTimer wall;
    const double cpuBefore = processCpuSeconds();
    const double simulationBefore = simulation.cpuSeconds();
    wall.start();
    runEventLoop(seconds * 1000);
    const double simulationCpu = simulation.cpuSeconds() - simulationBefore;
    const double cpu = processCpuSeconds() - cpuBefore - simulationCpu;
    const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    idle.cpuPercent = 100.0 * cpu / wallSeconds;
    idle.simulationPercent = 100.0 * simulationCpu / wallSeconds;
    QObject::disconnect(count);
    return idle;
}

QByteArray updateFileBytes()
{
    QByteArray bytes = "Orvalo MOB firmware\r\nSWver: 9.9.9\r\n\r\n";
    bytes.append(QByteArray(32, '\x5A'));
    bytes.append(QByteArray(4 * 1552, '\xA5'));
    return bytes;
}

// The update window waiting for "Initialized"; empty when it could not be brought there.
std::optional<Idle> updateWindowIdle(const SimulationThread& simulation, const QString& portName,
                                     int seconds)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("idle.qxy"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(updateFileBytes()) <= 0)
        return std::nullopt;
    file.close();

    // The window over a session on the port, as the main window opens it.
    BeaconSession session(LineEnding::CrLf);
    PortSettings settings;
    settings.portName = portName;
    if (!session.open(settings))
        return std::nullopt;
    session.knowAnswer(QStringLiteral("211234567"), QStringLiteral("2.3"));
    UpdateWindow window;
    window.setSession(session);
    window.setFileChooser([&path](QWidget*, auto answered) { answered(path); });
    window.show();
    if (!window.port().isOpen())
        return std::nullopt;
    window.chooseUpdateFile();
    // The bootloader is given longer than the measurement to answer: it is the waiting that is
    // measured, not its end.
    window.update().setAnswerTimeout((seconds + 30) * 1000);
    window.startUpdate();

    // The reset after 1 s, the bootloader entry command 0.8 s later; then it waits.
    BootloaderSession& update = window.update();
    const auto waiting = [&update] {
        return update.state() == BootloaderSession::State::AwaitingInitialized;
    };
    const QDeadlineTimer deadline(5000);
    while (!waiting() && !deadline.hasExpired())
        runEventLoop(50);
    if (!waiting() || !update.timer().isActive())
        return std::nullopt;
    runEventLoop(500);

    const Idle idle = measureIdle(simulation, update.timer(), seconds);
    const bool stillWaiting = waiting();
    // The technician's stop, without the question a close would ask; the window then says
    // what the stop left in the beacon.
    expectMessage(QStringLiteral("The update was stopped"));
    update.stop();
    runEventLoop(600);
    window.reject();
    return stillWaiting ? std::optional<Idle>(idle) : std::nullopt;
}

// The main window with its port open on the beacon and no scan running.
std::optional<Idle> mainWindowIdle(const SimulationThread& simulation, const QString& portName,
                                   int seconds)
{
    AppWindows windows;
    MainWindow& window = windows.mainWindow;
    window.setPortChooser([&portName](QWidget*, const PortSettings& current, auto answer) {
        PortSettings chosen = current;
        chosen.portName = portName;
        answer(chosen);
    });
    window.show();
    window.toggleConnection();
    if (!window.port().isOpen())
        return std::nullopt;
    // The question of who answers, after Open COM, is over first.
    runEventLoop(1500);
    return measureIdle(simulation, window.scan().timer(), seconds);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The windows remember nothing of the technician's runs and leave nothing for them.
    startWithFreshSettings();
    const int seconds =
        BenchTable::shortForm() ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 10);

    // A beacon that takes everything and answers nothing: the update never gets past the
    // bootloader entry command.
    SimulationThread simulation;
    simulation.start();
    BeaconSimulator* beacon = simulation.make<BeaconSimulator>();
    const QString portName = simulation.call([beacon] {
        beacon->setSilent(true);
        return beacon->start() ? beacon->portName() : QString();
    });
    if (portName.isEmpty()) {
        std::fprintf(stderr, "beacon simulator: %s\n",
                     qPrintable(simulation.call([beacon] { return beacon->errorString(); })));
        return 1;
    }
    failOnAnyDialog(&application);

    const std::optional<Idle> update = updateWindowIdle(simulation, portName, seconds);
    if (!update) {
        std::fprintf(stderr, "the update window did not wait for \"Initialized\"\n");
        return 1;
    }
    const std::optional<Idle> idleMain = mainWindowIdle(simulation, portName, seconds);
    if (!idleMain) {
        std::fprintf(stderr, "cannot open %s in the main window\n", qPrintable(portName));
        return 1;
    }

    char title[120];
    std::snprintf(title, sizeof title, "CPU while idle, %d s each, share of one core", seconds);
    BenchTable::head(title);
    BenchTable::limitRow("update window, timer running", update->cpuPercent, "%", LimitPercent);
    BenchTable::limitRow("main window, port open", idleMain->cpuPercent, "%", LimitPercent);
    BenchTable::note("update window: %d ticks of its timer (waiting for \"Initialized\")",
                     update->ticks);
    BenchTable::note("main window: %d ticks of its scan timer", idleMain->ticks);
    BenchTable::note("the tool's CPU only; the silent beacon's thread apart: %.2f %% and %.2f %%",
                     update->simulationPercent, idleMain->simulationPercent);
    return 0;
}
