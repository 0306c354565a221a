// How long "Load" takes on a beacon with indexed firmware, from the click to the tick that runs
// the finish, next to the floor the scan's timers set: 100 ms to the first tick and 50 ms after
// each of the nine answers (own MMSI and eight ship slots), 550 ms. Measured twice: with the
// simulated beacon directly on the tool's port (answers come at once), and through a 19200-baud
// line, whose floor adds the wire time of the nine requests and the nine answers.
//
// Usage: bench_load [runs]   (default 11 per case, after one run that is not counted)

#include "app/AppWindows.h"
#include "bench/BenchTable.h"
#include "bench/PacedLine.h"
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

// The technician's side: the tool's windows with the port dialog answered by `portName`.
class Bench {
public:
    explicit Bench(BeaconSimulator& beacon) : m_beacon(beacon)
    {
        mainWindow().setPortChooser([this](QWidget*, const PortSettings& current) {
            PortSettings chosen = current;
            chosen.portName = m_portName;
            return std::optional<PortSettings>(chosen);
        });
        mainWindow().show();
    }

    MainWindow& mainWindow() { return m_windows.mainWindow; }

    // "Open COM" with the port dialog answered by `portName`.
    bool connectTo(const QString& portName)
    {
        disconnect();
        m_portName = portName;
        mainWindow().toggleConnection();
        return mainWindow().port().isOpen();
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
        m_beacon.clearTranscript();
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
        run.requestBytes = m_beacon.received().size();
        run.answerBytes = m_beacon.sent().size();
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
        if (m_beacon.sentences().size() != Requests)
            return false;
        const auto* own = mainWindow().findChild<QLineEdit*>(QStringLiteral("Edit_OwnMMSI"));
        const auto* grid =
            mainWindow().findChild<QTableWidget*>(QStringLiteral("StringGrid_ShipID"));
        if (!own || !grid || own->text() != m_beacon.ownMmsi())
            return false;
        const BeaconSimulator::Ships ships = m_beacon.ships();
        for (int slot = 0; slot < BeaconSimulator::ShipSlots; ++slot) {
            const QTableWidgetItem* cell = grid->item(slot, 1);
            if (!ships[size_t(slot)].isEmpty() && (!cell || cell->text() != ships[size_t(slot)]))
                return false;
        }
        return true;
    }

    BeaconSimulator& m_beacon;
    AppWindows m_windows;
    QString m_portName;
};

struct Case {
    const char* name;
    double medianMs = 0;
    double floorMs = 0;
    double fastestMs = 0;
    double slowestMs = 0;
    qsizetype requestBytes = 0;
    qsizetype answerBytes = 0;
};

std::optional<Case> measure(Bench& bench, const char* name, bool paced, int runs)
{
    if (!bench.load()) // not counted: first use of the windows' fonts, layouts and caches
        return std::nullopt;
    std::vector<double> times;
    Case result{name};
    for (int run = 0; run < runs; ++run) {
        const std::optional<LoadRun> load = bench.load();
        if (!load)
            return std::nullopt;
        times.push_back(load->milliseconds);
        result.requestBytes = load->requestBytes;
        result.answerBytes = load->answerBytes;
    }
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
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;

    BeaconSimulator beacon;
    if (!beacon.start()) {
        std::fprintf(stderr, "beacon simulator: %s\n", qPrintable(beacon.errorString()));
        return 1;
    }
    beacon.setGeneration(BeaconSimulator::Generation::Indexed);
    beacon.setShips({QStringLiteral("211000001"), QStringLiteral("211000002"),
                     QStringLiteral("244000003"), QString(), QStringLiteral("566000005"), QString(),
                     QString(), QStringLiteral("211000008")});
    Bench bench(beacon);
    failOnAnyDialog(&application);

    std::vector<Case> cases;
    if (!bench.connectTo(beacon.portName())) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(beacon.portName()));
        return 1;
    }
    if (const std::optional<Case> direct = measure(bench, "unpaced", false, runs))
        cases.push_back(*direct);
    // The line takes the beacon's port for itself (a port is opened by one side at a time).
    bench.disconnect();
    PacedLine line;
    if (!line.open(beacon.portName())) {
        std::fprintf(stderr, "paced line: %s\n", qPrintable(line.errorString()));
        return 1;
    }
    if (!bench.connectTo(line.toolPortName())) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(line.toolPortName()));
        return 1;
    }
    if (const std::optional<Case> overLine = measure(bench, "paced 19200 baud", true, runs))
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
    return 0;
}
