// What the tool costs while it only waits. The update window, with its port open on a beacon
// that never answers, sits in an update waiting for the bootloader's "Initialized" with its
// timer ticking every 100 ms; the process's CPU time (user + system, all threads) over that
// span is printed as a share of one core. The main window with its port open and no scan is
// measured the same way.
//
// Usage: bench_idle [seconds]   (default 10 per window)

#include "app/AppWindows.h"
#include "bench/BenchTable.h"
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
#include <sys/resource.h>

namespace {

constexpr double LimitPercent = 1.0;

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Idle {
    double cpuPercent = 0;
    int ticks = 0;
};

// CPU over `seconds` of the event loop, and how often `timer` fired meanwhile.
Idle measureIdle(QTimer& timer, int seconds)
{
    Idle idle;
    const QMetaObject::Connection count =
        QObject::connect(&timer, &QTimer::timeout, [&idle] { ++idle.ticks; });
    QElapsedTimer wall;
    const double cpuBefore = processCpuSeconds();
    wall.start();
    runEventLoop(seconds * 1000);
    const double cpu = processCpuSeconds() - cpuBefore;
    idle.cpuPercent = 100.0 * cpu / (double(wall.nsecsElapsed()) / 1e9);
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
std::optional<Idle> updateWindowIdle(const QString& portName, int seconds)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("idle.qxy"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(updateFileBytes()) <= 0)
        return std::nullopt;
    file.close();

    UpdateWindow window;
    PortSettings settings;
    settings.portName = portName;
    window.setPortName(settings.portName);
    window.setSoftwareVersion(QStringLiteral("2.3"));
    window.setFileChooser([&path](QWidget*) { return path; });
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

    const Idle idle = measureIdle(update.timer(), seconds);
    const bool stillWaiting = waiting();
    // The technician's stop, without the question a close would ask.
    update.stop();
    runEventLoop(300);
    window.reject();
    return stillWaiting ? std::optional<Idle>(idle) : std::nullopt;
}

// The main window with its port open on the beacon and no scan running.
std::optional<Idle> mainWindowIdle(const QString& portName, int seconds)
{
    AppWindows windows;
    MainWindow& window = windows.mainWindow;
    window.setPortChooser([&portName](QWidget*, const PortSettings& current) {
        PortSettings chosen = current;
        chosen.portName = portName;
        return std::optional<PortSettings>(chosen);
    });
    window.show();
    window.toggleConnection();
    if (!window.port().isOpen())
        return std::nullopt;
    // The question of who answers, after Open COM, is over first.
    runEventLoop(1500);
    return measureIdle(window.scan().timer(), seconds);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The windows remember nothing of the technician's runs and leave nothing for them.
    startWithFreshSettings();
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    // A beacon that takes everything and answers nothing: the update never gets past the
    // bootloader entry command.
    BeaconSimulator beacon;
    if (!beacon.start()) {
        std::fprintf(stderr, "beacon simulator: %s\n", qPrintable(beacon.errorString()));
        return 1;
    }
    beacon.setSilent(true);
    failOnAnyDialog(&application);

    const std::optional<Idle> update = updateWindowIdle(beacon.portName(), seconds);
    if (!update) {
        std::fprintf(stderr, "the update window did not wait for \"Initialized\"\n");
        return 1;
    }
    const std::optional<Idle> idleMain = mainWindowIdle(beacon.portName(), seconds);
    if (!idleMain) {
        std::fprintf(stderr, "cannot open %s in the main window\n", qPrintable(beacon.portName()));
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
    return 0;
}
