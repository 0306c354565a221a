#include "cli/FleetRun.h"

#include "cli/BeaconLine.h"
#include "cli/CommandOptions.h"
#include "firmware/UpdateFile.h"
#include "jobs/MmsiRules.h"

#include "demo/DemoBeacon.h"

#include <QCoreApplication>
#include <QFile>

FleetRun::FleetRun(const CliOptions& options, Console& console, QObject* parent)
    : Command(options, console, parent)
{
    m_station.setCount(options.count);
    connect(&m_station, &CrewStation::rowDone, this, &FleetRun::rowDone);
    connect(&m_station, &CrewStation::beaconSkipped, this,
            [this](CrewLane* lane, const CrewRow& row) {
                m_console.result(prefix(lane) + tr("Beacon %1 is already in the report with "
                                                   "these ships (OK): skipped. Connect the next "
                                                   "beacon.")
                                                    .arg(row.ownMmsi));
            });
    connect(&m_station, &CrewStation::reportFailed, this,
            [this](const QString& reason) { m_console.message(reason); });
    connect(&m_station, &CrewStation::finished, this, &FleetRun::end);
}

FleetRun::~FleetRun() = default;

int FleetRun::checkInput()
{
    // Everything the run needs is checked before the first beacon is touched.
    m_shipsFile = readShipsFile(m_options.shipsFile);
    if (!m_shipsFile.ok()) {
        m_console.message(tr("Ships file %1: %2").arg(m_options.shipsFile, m_shipsFile.error));
        return ExitCode::BadInput;
    }
    if (!m_options.updateFile.isEmpty()) {
        QFile file(m_options.updateFile);
        std::optional<QString> problem = updateFileProblem(m_options.updateFile);
        if (!problem)
            problem = file.open(QIODevice::ReadOnly) ? checkUpdateFile(file)
                                                     : std::optional<QString>(file.errorString());
        if (problem) {
            m_console.message(tr("%1: %2").arg(m_options.updateFile, *problem));
            return ExitCode::BadInput;
        }
    }
    // The crew's list is questioned once, here, not for every beacon; a list without a
    // mothership as well.
    QStringList doubts = MmsiRules::doubtsBeforeSave(QString(), m_shipsFile.ships, false);
    if (!MmsiRules::namesAMothership(m_shipsFile.ships))
        doubts.append(MmsiRules::noMothershipDoubt(m_options.shipsFile));
    if (!doubts.isEmpty() && !m_options.force) {
        for (const QString& doubt : doubts)
            m_console.message(tr("Warning: %1").arg(doubt));
        m_console.message(tr("Nothing was written. Give --force to write anyway."));
        return ExitCode::BadInput;
    }
    QString error;
    if (!m_station.openReport(m_options.report, &error)) {
        m_console.message(error);
        // A report another run has is like a port another program has open.
        return m_station.report().inUse() ? ExitCode::PortFailed : ExitCode::BadInput;
    }
    return ExitCode::Done;
}

bool FleetRun::addLanes()
{
    // Counts the demo ports alone: for demo, a real port and demo again, the two beacons get the
    // numbers 0 and 1.
    int demos = 0;
    for (const QString& port : m_options.ports) {
        QString name = port;
        QString device = port;
        if (port == BeaconLine::DemoPort) {
            // Every "--port demo" is a simulated beacon of its own, with its own MMSI and its
            // own line: "demo", "demo 2", ...
            auto demo = std::make_unique<DemoBeacon>();
            demo->setNumber(demos);
            device = demo->portName();
            // An empty port name is the sign that the demo beacon did not start.
            if (device.isEmpty()) {
                m_console.message(
                    tr("The demo beacon could not be started: %1").arg(demo->errorString()));
                finish(ExitCode::PortFailed);
                return false;
            }
            name = device;
            ++demos;
            // Kept for the whole run: held by the local pointer alone, the beacon would be
            // destroyed at the end of this block, before its lane is opened.
            m_demos.push_back(std::move(demo));
        }
        // The lambdas below hold this lane by reference. It is also the sender of their signals,
        // so the connections go when the lane does and the reference is not used after that.
        CrewLane& lane = m_station.addLane(name, device);
        lane.setRestartAnswerTimeout(CrewLane::RestartAnswerMs);
        QString reason;
        // Opened before the signals are connected, so a failure here is told through the reason
        // alone. One port that fails ends the whole run, even when the lanes before it opened.
        if (!lane.open(&reason)) {
            m_console.message(prefix(&lane) + reason);
            finish(ExitCode::PortFailed);
            return false;
        }
        connect(&lane, &CrewLane::told, this,
                [this, &lane](const QString& text) { m_console.result(prefix(&lane) + text); });
        connect(&lane, &CrewLane::warned, this,
                [this, &lane](const QString& text) { m_console.message(prefix(&lane) + text); });
        connect(&lane, &CrewLane::logLine, this,
                [this, &lane](const QString& text) { m_console.detail(prefix(&lane) + text); });
    }
    return true;
}

QString FleetRun::prefix(const CrewLane* lane) const
{
    // One port reads as it always has; several say whose line it is.
    if (m_options.ports.size() < 2)
        return QString();
    // With two ports a line starts like "[demo] "; the space at the end is part of the prefix, so
    // callers add none.
    return QStringLiteral("[%1] ").arg(lane->name());
}

void FleetRun::start()
{
    if (const int refused = checkInput(); refused != ExitCode::Done) {
        finish(refused);
        return;
    }
    if (!addLanes())
        return;
    // Every row is a job of the service history too, with the technician's name.
    m_station.setHistoryRecorder(m_line.session().recorder());
    m_station.setTechnicianSource([this] { return technician(); });
    CrewLane::Work work;
    work.ships = m_shipsFile.ships;
    work.updateFile = m_options.updateFile;
    // The run writes what the file says, questioned or not, only with --force: it was asked
    // before the first beacon.
    work.force = m_options.force;
    work.answerTimeoutMs = m_options.timeoutMs;
    m_station.start(work);
}

void FleetRun::rowDone(CrewLane* lane, const CrewRow& row, bool written)
{
    const CrewStation::Counts& counts = m_station.counts();
    const int soFar = counts.done + counts.failed;
    if (!written) {
        // The report refused it: the row is shown here, as the report would have held it, so
        // that it is not lost.
        QStringList quoted;
        for (const QString& field : CrewReport::fieldsOf(row))
            quoted.append(csvField(field));
        m_console.message(prefix(lane) +
                          tr("Not in the report: %1").arg(quoted.join(QLatin1Char(','))));
    }
    if (row.ok()) {
        m_console.result(prefix(lane) + tr("Done: beacon %1 (%2 so far). Connect the next beacon.")
                                            .arg(row.ownMmsi)
                                            .arg(soFar));
    } else {
        m_console.result(prefix(lane) +
                         tr("Failed: beacon %1: %2 (%3 so far). Connect the next beacon.")
                             .arg(row.ownMmsi, row.reason.text())
                             .arg(soFar));
    }
}

void FleetRun::interrupted()
{
    // Set before the station is stopped, because end() reads it to choose the exit code. A station
    // that is not running has nothing to stop, so end() is called directly.
    m_interrupted = true;
    if (m_station.isRunning())
        m_station.stop();
    else
        end();
}

void FleetRun::end()
{
    // Both the station's finished signal and interrupted() lead here; the totals are printed once.
    if (m_ended)
        return;
    m_ended = true;
    const CrewStation::Counts& counts = m_station.counts();
    m_console.result(tr("Beacons done: %1, failed: %2, skipped: %3.")
                         .arg(counts.done)
                         .arg(counts.failed)
                         .arg(counts.skipped));
    // The order decides the code: a failure of the station itself comes before Ctrl+C, and Ctrl+C
    // before failed beacons. A run interrupted after 3 done and 1 failed ends with Interrupted,
    // not Refused.
    if (!m_station.failure().isEmpty())
        finish(ExitCode::BadInput);
    else if (m_interrupted)
        finish(ExitCode::Interrupted);
    else
        finish(counts.failed > 0 ? ExitCode::Refused : ExitCode::Done);
}

// ---- declaration -------------------------------------------------------------------------------

namespace {

std::optional<QString> takeCount(const QString& value, CliOptions& options)
{
    bool ok = false;
    options.count = value.toInt(&ok);
    if (!ok || options.count < 1)
        return QCoreApplication::translate("CommandLine", "--count: give a number of beacons.");
    return std::nullopt;
}

} // namespace

const CommandDeclaration& FleetRun::declaration()
{
    static const OptionDeclaration report{
        .names = {QStringLiteral("report")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "The fleet report (CSV), appended to."),
        .valueName = QStringLiteral("R.csv"),
        .kind = ValueKind::File,
        .fileEnding = QStringLiteral("csv"),
        .target = &CliOptions::report,
    };
    static const OptionDeclaration update{
        .names = {QStringLiteral("update")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Update each beacon's firmware with this "
                                                 "file first."),
        .valueName = QStringLiteral("FILE"),
        .kind = ValueKind::File,
        .fileEnding = QStringLiteral("qxy"),
        .target = &CliOptions::updateFile,
    };
    static const OptionDeclaration count{
        .names = {QStringLiteral("count")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Stop after this many beacons (default: until "
                                                 "Ctrl+C)."),
        .valueName = QStringLiteral("N"),
        .target = &takeCount,
    };
    static const CommandDeclaration command{
        .name = QStringLiteral("fleet"),
        .description = QT_TRANSLATE_NOOP("CommandLine", "programs beacon after beacon, on every "
                                                        "port at once, and keeps a report"),
        .synopsis = QStringLiteral("--port P [--port P ...] --ships-file F --report R.csv "
                                   "[--update FILE] [--count N]"),
        .options = {OptionUse::required(CommandOptions::port()),
                    OptionUse::required(CommandOptions::shipsFile()), OptionUse::required(report),
                    OptionUse::optional(update), OptionUse::optional(count),
                    OptionUse::optional(CommandOptions::force())},
        .create = &makeCommand<FleetRun>,
    };
    return command;
}
