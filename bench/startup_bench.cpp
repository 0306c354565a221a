// Start-up benchmark: launches the tool's start-up probe and the bare Qt window's probe in turn,
// and prints the median time from launch to the main window being shown and the median peak
// resident memory of each, the bare window being the floor.
//
// Usage: bench_startup [rounds]   (default 31; ORVALO_BENCH_SHORT=1: one; the probes sit next to
//                                  this program)
// The probes show their windows on the platform QT_QPA_PLATFORM names (offscreen if unset).
// They keep their settings and the tool's service history in folders of this run, never the
// user's. The tool's CPU to shown is printed too (there is no simulation here).
#include "bench/BenchTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr double Target = 1.3;
constexpr int ProbeTimeoutMs = 30000;

struct Run {
    double milliseconds = 0;
    long peakKiB = 0;
    double cpuMilliseconds = 0;
    QSize window;
};

// One start of a probe, to its "shown" line; empty when it failed.
std::optional<Run> launch(const QString& program, const QStringList& arguments,
                          const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    QByteArray line;
    while (!line.endsWith('\n') && process.waitForReadyRead(ProbeTimeoutMs))
        line += process.readLine();
    const double milliseconds = double(clock.nsecsElapsed()) / 1e6;
    if (!process.waitForFinished(ProbeTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    line = line.trimmed();
    if (!line.startsWith("shown ")) {
        std::fprintf(stderr, "%s: no \"shown\" line (%s)\n", qPrintable(program),
                     qPrintable(process.errorString()));
        return std::nullopt;
    }
    const QList<QByteArray> fields = line.mid(6).split(' ');
    return Run{milliseconds, fields.value(0).toLong(), fields.value(1).toDouble() / 1000.0,
               QSize(fields.value(2).toInt(), fields.value(3).toInt())};
}

} // namespace

// The medians of one probe's runs.
struct Probe {
    QString program;
    QStringList arguments{};
    std::vector<double> times{};
    std::vector<long> peaks{};
    std::vector<double> cpu{};
    double medianMs() const { return BenchTable::median(times); }
    double medianCpuMs() const { return BenchTable::median(cpu); }
    double medianMiB() const { return double(BenchTable::median(peaks)) / 1024.0; }
};

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication application(argc, argv);
    const QString directory = QCoreApplication::applicationDirPath();
    const int rounds =
        BenchTable::shortForm() ? 1 : (argc > 1 ? std::max(3, std::atoi(argv[1])) : 31);
    // The settings and the service history of the probes: a folder of this run. The font
    // cache stays the user's, as a started program finds it.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.remove(QStringLiteral("ORVALO_DATABASE"));
    Probe tool{directory + QStringLiteral("/startup_probe_tool")};
    Probe bare{directory + QStringLiteral("/startup_probe_bare")};
    Probe text{directory + QStringLiteral("/startup_probe_text")};
    Probe former{directory + QStringLiteral("/startup_probe_former")};

    // Not counted: the first starts bring the libraries, fonts and plugins into the file cache.
    // The tool's tells the size its main window opens at, which the bare windows take.
    const std::optional<Run> first = launch(tool.program, {}, environment);
    if (!first || first->window.isEmpty())
        return 1;
    const QStringList size{QString::number(first->window.width()),
                           QString::number(first->window.height())};
    bare.arguments = text.arguments = size;
    for (Probe* probe : {&bare, &text, &former}) {
        if (!launch(probe->program, probe->arguments, environment))
            return 1;
    }
    // In turn, so that a busy moment of the machine falls on all alike.
    for (int round = 0; round < rounds; ++round) {
        for (Probe* probe : {&tool, &bare, &text, &former}) {
            const std::optional<Run> run = launch(probe->program, probe->arguments, environment);
            if (!run)
                return 1;
            probe->times.push_back(run->milliseconds);
            probe->peaks.push_back(run->peakKiB);
            probe->cpu.push_back(run->cpuMilliseconds);
        }
    }

    char title[120];
    std::snprintf(title, sizeof title,
                  "Start-up to main window shown, tool against bare Qt window (median of %d, "
                  "QPA %s)",
                  rounds, qgetenv("QT_QPA_PLATFORM").constData());
    BenchTable::head(title);
    BenchTable::ratioRow("time to shown", tool.medianMs(), bare.medianMs(), "ms", Target);
    BenchTable::ratioRow("peak resident memory", tool.medianMiB(), bare.medianMiB(), "MiB", Target);
    BenchTable::note("the bare windows at the main window's size, %d x %d", first->window.width(),
                     first->window.height());
    BenchTable::note("bare window with one line of text: %.1f ms (tool %.2f times), %.1f MiB "
                     "(tool %.2f times)",
                     text.medianMs(), tool.medianMs() / text.medianMs(), text.medianMiB(),
                     tool.medianMiB() / text.medianMiB());
    BenchTable::note(
        "bare window at the main window's former size, 291 x 497 (the floor of earlier "
        "runs): %.1f ms (tool %.2f times), %.1f MiB (tool %.2f times)",
        former.medianMs(), tool.medianMs() / former.medianMs(), former.medianMiB(),
        tool.medianMiB() / former.medianMiB());
    BenchTable::note("CPU to shown (user and system): the tool %.1f ms, the bare window %.1f ms",
                     tool.medianCpuMs(), bare.medianCpuMs());
    return 0;
}
