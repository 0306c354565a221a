#include "cli/FleetRun.h"

#include "cli/BeaconReading.h"
#include "codec/MmsiChecks.h"
#include "core/JobLog.h"
#include "firmware/UpdateFile.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// A beacon that has not answered this many requests in a row is gone.
constexpr int GoneAfterUnanswered = 3;
// After its firmware update a beacon restarts; it answers again within this time.
constexpr int RestartAnswerMs = 20000;
// An adapter that went away is looked for again this often.
constexpr int ReopenEveryMs = 1000;

const QString Ok = QStringLiteral("OK");
const QString Failed = QStringLiteral("FAILED");

} // namespace

FleetRun::FleetRun(const CliOptions& options, Console& console, QObject* parent)
    : Command(options, console, parent), m_watch(m_line.link()), m_scan(m_line.link(), m_prompts)
{
    connect(&m_watch, &BeaconWatch::logLine, this,
            [this](const QString& line) { m_console.detail(line); });
    connect(&m_watch, &BeaconWatch::answered, this, &FleetRun::beaconAnswered);
    connect(&m_watch, &BeaconWatch::asked, this, &FleetRun::watchAsked);
    connect(&m_scan, &MmsiScan::logLine, this,
            [this](const QString& line) { m_console.detail(line); });
    connect(&m_scan, &MmsiScan::finished, this, &FleetRun::scanEnded);
    m_reopen.setInterval(ReopenEveryMs);
    connect(&m_reopen, &QTimer::timeout, this, &FleetRun::lookForAdapter);
    m_restartWait.setSingleShot(true);
    m_restartWait.setInterval(RestartAnswerMs);
    connect(&m_restartWait, &QTimer::timeout, this, &FleetRun::restartTimedOut);
    // The run writes what the file says, questioned or not, only with --force: it was asked
    // before the first beacon.
    m_prompts.setAnswer(true);
}

FleetRun::~FleetRun() = default;

void FleetRun::enterState(State next)
{
    qCDebug(lcJobs) << "FleetRun:" << m_state << "->" << next;
    m_state = next;
    const bool watching = next == State::WaitingForBeacon || next == State::AwaitingRestart ||
                          next == State::WaitingUntilGone;
    if (!watching)
        m_watch.stop();
    if (next == State::WaitingForBeacon || next == State::AwaitingRestart)
        m_reopen.start();
    else
        m_reopen.stop();
    if (next != State::AwaitingRestart)
        m_restartWait.stop();
}

bool FleetRun::checkInput()
{
    // Everything the run needs is checked before the first beacon is touched.
    m_shipsFile = readShipsFile(m_options.shipsFile);
    if (!m_shipsFile.ok()) {
        m_console.message(QCoreApplication::translate("CommandLine", "Ships file %1: %2")
                              .arg(m_options.shipsFile, m_shipsFile.error));
        return false;
    }
    if (!m_options.updateFile.isEmpty()) {
        QFile file(m_options.updateFile);
        const bool readable = file.open(QIODevice::ReadOnly);
        const std::optional<QString> problem =
            readable ? checkUpdateFile(file) : std::optional<QString>(file.errorString());
        if (problem) {
            m_console.message(QStringLiteral("%1: %2").arg(m_options.updateFile, *problem));
            return false;
        }
    }
    const QStringList doubts = checkMmsisBeforeSave(QString(), m_shipsFile.ships);
    if (!doubts.isEmpty() && !m_options.force) {
        for (const QString& doubt : doubts)
            m_console.message(QCoreApplication::translate("CommandLine", "Warning: %1").arg(doubt));
        m_console.message(QCoreApplication::translate(
            "CommandLine", "Nothing was written. Give --force to write anyway."));
        return false;
    }
    QString error;
    if (!m_report.open(m_options.report, &error)) {
        m_console.message(error);
        return false;
    }
    return true;
}

void FleetRun::start()
{
    if (!checkInput()) {
        finish(ExitCode::BadInput);
        return;
    }
    if (!openLine())
        return;
    watchForBeacon();
}

// ---- Waiting for a beacon, and for it to go ---------------------------------------------------

void FleetRun::watchForBeacon()
{
    if (m_next) {
        const Answer next = *m_next;
        m_next.reset();
        beaconFound(next);
        return;
    }
    m_console.result(QCoreApplication::translate("CommandLine", "Waiting for a beacon on %1.")
                         .arg(m_options.port));
    enterState(State::WaitingForBeacon);
    m_watch.start();
}

void FleetRun::lookForAdapter()
{
    if (m_line.port().isOpen())
        return;
    QString ignored;
    if (m_line.reopen(&ignored) && !m_watch.isWatching())
        m_watch.start();
}

void FleetRun::beaconAnswered(const QString& ownMmsi, const QString& version)
{
    switch (m_state) {
    case State::WaitingForBeacon:
        beaconFound({ownMmsi, version});
        break;
    case State::AwaitingRestart:
        // The beacon is back with its new firmware.
        m_row.firmwareAfter = version;
        read();
        break;
    case State::WaitingUntilGone:
        if (ownMmsi != m_goneFrom) {
            m_next = Answer{ownMmsi, version};
            watchForBeacon();
        }
        break;
    default:
        break;
    }
}

void FleetRun::watchAsked()
{
    if (m_state != State::WaitingUntilGone)
        return;
    if (m_watch.unanswered() >= GoneAfterUnanswered || !m_line.port().isOpen())
        watchForBeacon();
}

void FleetRun::waitUntilGone(const QString& ownMmsi)
{
    m_goneFrom = ownMmsi;
    enterState(State::WaitingUntilGone);
    m_watch.start();
}

// ---- One beacon -------------------------------------------------------------------------------

void FleetRun::beaconFound(const Answer& beacon)
{
    const std::optional<FleetRow> earlier = m_report.lastFor(beacon.ownMmsi);
    if (earlier && earlier->result == Ok && earlier->ships == m_shipsFile.ships) {
        ++m_skipped;
        m_console.result(QCoreApplication::translate(
                             "CommandLine", "Beacon %1 is already in the report with these ships "
                                            "(OK): skipped. Connect the next beacon.")
                             .arg(beacon.ownMmsi));
        waitUntilGone(beacon.ownMmsi);
        return;
    }
    program(beacon);
}

void FleetRun::program(const Answer& beacon)
{
    m_row = FleetRow();
    m_row.utc = QDateTime::currentDateTimeUtc();
    m_row.ownMmsi = beacon.ownMmsi;
    m_row.firmwareBefore = beacon.version;
    m_row.firmwareAfter = beacon.version;
    m_row.ships = m_shipsFile.ships;
    m_row.result = Failed;
    m_prompts.clear();

    if (m_options.updateFile.isEmpty()) {
        read();
        return;
    }
    m_console.result(QCoreApplication::translate("CommandLine", "Beacon %1: updating its firmware.")
                         .arg(beacon.ownMmsi));
    enterState(State::Updating);
    m_session = std::make_unique<BootloaderSession>(m_line.link(), m_prompts);
    m_session->setAnswerTimeout(m_options.timeoutMs);
    connect(m_session.get(), &BootloaderJob::logLine, this, [this](const QString& text) {
        for (const QString& part : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            m_console.detail(part);
    });
    connect(m_session.get(), &BootloaderSession::finished, this, &FleetRun::updateEnded);
    if (m_session->start(m_options.updateFile) != BootloaderJob::Start::Started) {
        m_row.reason = m_prompts.lastProblem();
        endRow();
    }
}

void FleetRun::updateEnded(const UpdateResult& result)
{
    if (m_interrupted) {
        m_row.reason =
            QCoreApplication::translate("CommandLine", "interrupted during the firmware update");
        endRow();
        return;
    }
    if (!result.confirmed()) {
        m_row.reason =
            result.outcome == UpdateResult::Outcome::BootloaderSilent
                ? QCoreApplication::translate("CommandLine", "no answer from the bootloader")
                : m_prompts.lastProblem();
        if (m_row.reason.isEmpty())
            m_row.reason = QCoreApplication::translate("CommandLine", "Bootload not confirmed.");
        endRow();
        return;
    }
    // The beacon restarts with its new firmware and answers again.
    enterState(State::AwaitingRestart);
    QString ignored;
    m_line.reopen(&ignored);
    m_watch.start();
    m_restartWait.start();
}

void FleetRun::restartTimedOut()
{
    if (m_state != State::AwaitingRestart)
        return;
    m_row.reason =
        QCoreApplication::translate("CommandLine", "no answer after the firmware update");
    endRow();
}

void FleetRun::read()
{
    enterState(State::Reading);
    m_scan.startLoad();
}

void FleetRun::scanEnded(const ScanResult& result)
{
    if (m_state == State::Reading)
        loadEnded(result);
    else if (m_state == State::Writing)
        saveEnded(result);
}

void FleetRun::loadEnded(const ScanResult& result)
{
    if (result.outcome != ScanResult::Outcome::Read) {
        if (result.outcome == ScanResult::Outcome::Stopped && m_interrupted)
            m_row.reason =
                QCoreApplication::translate("CommandLine", "interrupted while reading the beacon");
        else if (result.outcome == ScanResult::Outcome::ReadIncomplete)
            m_row.reason = result.reason;
        else
            m_row.reason = QCoreApplication::translate("CommandLine", "no answer from the beacon");
        endRow();
        return;
    }
    const BeaconReading reading = BeaconReading::from(result);
    m_row.firmwareAfter = reading.dialect.version();

    const QStringList doubts = checkMmsisBeforeSave(reading.ownMmsi, m_shipsFile.ships);
    m_row.warnings = doubts.join(QStringLiteral("; "));
    if (!doubts.isEmpty() && !m_options.force) {
        m_row.reason = QCoreApplication::translate(
            "CommandLine", "not written: the MMSIs were questioned (--force writes "
                           "anyway)");
        endRow();
        return;
    }
    enterState(State::Writing);
    m_scan.startSave(reading.ownMmsi, m_shipsFile.ships);
}

void FleetRun::saveEnded(const ScanResult& result)
{
    switch (result.outcome) {
    case ScanResult::Outcome::Saved:
        m_row.result = Ok;
        break;
    case ScanResult::Outcome::Stopped:
        m_row.reason = m_interrupted
                           ? QCoreApplication::translate(
                                 "CommandLine", "interrupted during the write: the beacon may hold "
                                                "some of the new MMSIs and some of the old ones")
                           : QCoreApplication::translate("CommandLine",
                                                         "the connection to the beacon was lost");
        break;
    case ScanResult::Outcome::NoAnswer:
        m_row.reason =
            QCoreApplication::translate("CommandLine", "No information! Please check COM-Port.");
        break;
    case ScanResult::Outcome::SaveFailed: {
        QStringList differences;
        const bool indexed = Dialect::fromVersion(result.firmwareVersion).indexed();
        for (std::size_t slot = 0; slot < result.ships.size() && indexed; ++slot) {
            if (result.ships[slot] != result.written.ships[slot])
                differences.append(QCoreApplication::translate("CommandLine", "ShipID #%1 reads %2")
                                       .arg(slot + 1)
                                       .arg(result.ships[slot].isEmpty()
                                                ? QCoreApplication::translate("CommandLine", "free")
                                                : result.ships[slot]));
        }
        m_row.reason = QCoreApplication::translate("CommandLine", "FAIL: Programming failed!");
        if (!differences.isEmpty())
            m_row.reason += QLatin1Char(' ') + differences.join(QStringLiteral(", "));
        break;
    }
    default:
        m_row.reason = result.reason;
        break;
    }
    endRow();
}

void FleetRun::endRow()
{
    QString error;
    if (!m_report.append(m_row, &error)) {
        m_console.message(error);
        enterState(State::Done);
        finish(ExitCode::BadInput);
        return;
    }
    const int soFar = m_done + m_failed + 1;
    if (m_row.result == Ok) {
        ++m_done;
        m_console.result(QCoreApplication::translate(
                             "CommandLine", "Done: beacon %1 (%2 so far). Connect the next beacon.")
                             .arg(m_row.ownMmsi)
                             .arg(soFar));
    } else {
        ++m_failed;
        m_console.result(
            QCoreApplication::translate(
                "CommandLine", "Failed: beacon %1: %2 (%3 so far). Connect the next beacon.")
                .arg(m_row.ownMmsi, m_row.reason)
                .arg(soFar));
    }
    if (m_interrupted || (m_options.count > 0 && soFar >= m_options.count)) {
        end();
        return;
    }
    waitUntilGone(m_row.ownMmsi);
}

// ---- Ending -----------------------------------------------------------------------------------

void FleetRun::interrupted()
{
    m_interrupted = true;
    switch (m_state) {
    case State::Updating:
        m_session->stop();
        break;
    case State::Reading:
    case State::Writing:
        m_scan.stop();
        break;
    case State::Done:
        break;
    default:
        end();
        break;
    }
}

void FleetRun::lineLost()
{
    switch (m_state) {
    case State::Updating:
        m_session->abort(
            QCoreApplication::translate("CommandLine", "The connection to the beacon was lost."));
        break;
    case State::Reading:
    case State::Writing:
        m_scan.stop();
        break;
    case State::WaitingUntilGone:
        // Unplugged: that beacon is gone.
        watchForBeacon();
        break;
    default:
        break;
    }
}

void FleetRun::end()
{
    enterState(State::Done);
    m_console.result(
        QCoreApplication::translate("CommandLine", "Beacons done: %1, failed: %2, skipped: %3.")
            .arg(m_done)
            .arg(m_failed)
            .arg(m_skipped));
    if (m_interrupted)
        finish(ExitCode::Interrupted);
    else
        finish(m_failed > 0 ? ExitCode::Refused : ExitCode::Done);
}
