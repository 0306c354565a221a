#include "cli/FleetRun.h"

#include "cli/BeaconJobs.h"
#include "cli/BeaconReading.h"
#include "cli/Interrupt.h"
#include "cli/Wait.h"
#include "codec/MmsiChecks.h"
#include "firmware/UpdateFile.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

// A beacon that has not answered this many requests in a row is gone.
constexpr int GoneAfterUnanswered = 3;
// After its firmware update a beacon restarts; it answers again within this time.
constexpr int RestartAnswerMs = 20000;

const QString Ok = QStringLiteral("OK");
const QString Failed = QStringLiteral("FAILED");

} // namespace

FleetRun::FleetRun(const CliOptions& options, Console& console)
    : m_options(options), m_console(console), m_prompts(console), m_line(console),
      m_watch(m_line.port())
{
    QObject::connect(&m_watch, &BeaconWatch::logLine, &m_watch,
                     [this](const QString& line) { m_console.detail(line); });
    QObject::connect(&m_watch, &BeaconWatch::answered, &m_watch,
                     [this](const QString& own, const QString& version) {
                         m_heard = Answer{own, version};
                     });
}

void FleetRun::listenForAnswers()
{
    m_line.listen(QByteArrayLiteral("\r\n"),
                  [this](const QByteArray& line) { m_watch.takeLine(line); });
}

int FleetRun::run()
{
    // Everything the run needs is checked before the first beacon is touched.
    m_shipsFile = readShipsFile(m_options.shipsFile);
    if (!m_shipsFile.ok()) {
        m_console.message(
            QStringLiteral("Ships file %1: %2").arg(m_options.shipsFile, m_shipsFile.error));
        return ExitCode::BadInput;
    }
    if (!m_options.updateFile.isEmpty()) {
        QFile file(m_options.updateFile);
        const bool readable = file.open(QIODevice::ReadOnly);
        const std::optional<QString> problem =
            readable ? checkUpdateFile(file) : std::optional<QString>(file.errorString());
        if (problem) {
            m_console.message(QStringLiteral("%1: %2").arg(m_options.updateFile, *problem));
            return ExitCode::BadInput;
        }
    }
    const QStringList doubts = checkMmsisBeforeSave(QString(), m_shipsFile.ships);
    if (!doubts.isEmpty() && !m_options.force) {
        for (const QString& doubt : doubts)
            m_console.message(QStringLiteral("Warning: ") + doubt);
        m_console.message(QStringLiteral("Nothing was written. Give --force to write anyway."));
        return ExitCode::BadInput;
    }
    QString error;
    if (!m_report.open(m_options.report, &error)) {
        m_console.message(error);
        return ExitCode::BadInput;
    }
    if (!m_line.open(m_options.port, &error)) {
        m_console.message(error);
        return ExitCode::PortFailed;
    }

    while (!m_interrupted) {
        std::optional<Answer> beacon = m_next;
        m_next.reset();
        if (!beacon) {
            m_console.result(QStringLiteral("Waiting for a beacon on %1.").arg(m_options.port));
            beacon = waitForBeacon();
            if (!beacon)
                break;
        }

        const std::optional<FleetRow> earlier = m_report.lastFor(beacon->ownMmsi);
        if (earlier && earlier->result == Ok && earlier->ships == m_shipsFile.ships) {
            ++m_skipped;
            m_console.result(QStringLiteral("Beacon %1 is already in the report with these "
                                            "ships (OK): skipped. Connect the next beacon.")
                                 .arg(beacon->ownMmsi));
            if (!waitUntilGone(beacon->ownMmsi))
                break;
            continue;
        }

        const FleetRow row = program(*beacon);
        if (!m_report.append(row, &error)) {
            m_console.message(error);
            return ExitCode::BadInput;
        }
        const int soFar = m_done + m_failed + 1;
        if (row.result == Ok) {
            ++m_done;
            m_console.result(QStringLiteral("Done: beacon %1 (%2 so far). Connect the next beacon.")
                                 .arg(row.ownMmsi)
                                 .arg(soFar));
        } else {
            ++m_failed;
            m_console.result(QStringLiteral("Failed: beacon %1: %2 (%3 so far). Connect the next "
                                            "beacon.")
                                 .arg(row.ownMmsi, row.reason)
                                 .arg(soFar));
        }
        if (m_interrupted || (m_options.count > 0 && soFar >= m_options.count))
            break;
        if (!waitUntilGone(row.ownMmsi))
            break;
    }

    m_watch.stop();
    m_line.close();
    m_console.result(QStringLiteral("Beacons done: %1, failed: %2, skipped: %3.")
                         .arg(m_done)
                         .arg(m_failed)
                         .arg(m_skipped));
    if (m_interrupted)
        return ExitCode::Interrupted;
    return m_failed > 0 ? ExitCode::Refused : ExitCode::Done;
}

std::optional<FleetRun::Answer> FleetRun::waitForBeacon(int timeoutMs)
{
    listenForAnswers();
    m_heard.reset();
    m_watch.start();
    QElapsedTimer sinceReopen;
    sinceReopen.start();
    const WaitResult waited = waitUntil(
        [this, &sinceReopen] {
            // An adapter that went away is looked for again once a second.
            if (!m_line.port().isOpen() && sinceReopen.elapsed() > 1000) {
                QString ignored;
                m_line.reopen(&ignored);
                sinceReopen.restart();
            }
            return m_heard.has_value();
        },
        timeoutMs);
    m_watch.stop();
    if (waited == WaitResult::Interrupted)
        m_interrupted = true;
    return waited == WaitResult::Done ? m_heard : std::nullopt;
}

bool FleetRun::waitUntilGone(const QString& ownMmsi)
{
    listenForAnswers();
    m_heard.reset();
    m_watch.start();
    const WaitResult waited = waitUntil([this, &ownMmsi] {
        if (m_heard && m_heard->ownMmsi != ownMmsi) {
            m_next = m_heard;
            return true;
        }
        m_heard.reset();
        return m_watch.unanswered() >= GoneAfterUnanswered || !m_line.port().isOpen();
    });
    m_watch.stop();
    if (waited == WaitResult::Interrupted) {
        m_interrupted = true;
        return false;
    }
    return true;
}

FleetRow FleetRun::program(const Answer& beacon)
{
    FleetRow row;
    row.utc = QDateTime::currentDateTimeUtc();
    row.ownMmsi = beacon.ownMmsi;
    row.firmwareBefore = beacon.version;
    row.firmwareAfter = beacon.version;
    row.ships = m_shipsFile.ships;
    row.result = Failed;
    m_prompts.clear();

    if (!m_options.updateFile.isEmpty()) {
        m_console.result(QStringLiteral("Beacon %1: updating its firmware.").arg(beacon.ownMmsi));
        const UpdateRun update =
            runUpdate(m_line, m_console, m_prompts, m_options.updateFile, m_options.timeoutMs);
        if (update.end == JobEnd::Interrupted) {
            m_interrupted = true;
            row.reason = QStringLiteral("interrupted during the firmware update");
            return row;
        }
        if (update.end != JobEnd::Finished ||
            update.outcome != BootloaderSession::Outcome::Confirmed) {
            row.reason = update.end == JobEnd::NoAnswer
                             ? QStringLiteral("no answer from the bootloader")
                             : m_prompts.lastProblem();
            if (row.reason.isEmpty())
                row.reason = QStringLiteral("Bootload not confirmed.");
            return row;
        }
        // The beacon restarts with its new firmware and answers again.
        QString error;
        m_line.reopen(&error);
        const std::optional<Answer> restarted = waitForBeacon(RestartAnswerMs);
        if (!restarted) {
            row.reason = m_interrupted ? QStringLiteral("interrupted after the firmware update")
                                       : QStringLiteral("no answer after the firmware update");
            return row;
        }
        row.firmwareAfter = restarted->version;
    }

    MmsiScan scan(m_line.port(), m_prompts);
    QObject::connect(&scan, &MmsiScan::logLine, &scan,
                     [this](const QString& line) { m_console.detail(line); });
    BeaconReading reading;
    const int read = readBeacon(m_line, scan, m_console, &reading);
    if (read != ExitCode::Done) {
        m_interrupted = read == ExitCode::Interrupted;
        row.reason = m_interrupted ? QStringLiteral("interrupted while reading the beacon")
                                   : QStringLiteral("no answer from the beacon");
        return row;
    }
    row.firmwareAfter = reading.dialect.version();

    const QStringList doubts = checkMmsisBeforeSave(reading.ownMmsi, m_shipsFile.ships);
    row.warnings = doubts.join(QStringLiteral("; "));
    if (!doubts.isEmpty() && !m_options.force) {
        row.reason = QStringLiteral("not written: the MMSIs were questioned (--force writes "
                                    "anyway)");
        return row;
    }

    const ScanRun save =
        runScan(m_line, scan, [&] { return scan.startSave(reading.ownMmsi, m_shipsFile.ships); });
    if (save.end == JobEnd::Interrupted) {
        m_interrupted = true;
        row.reason = QStringLiteral("interrupted during the write: the beacon may hold some of "
                                    "the new MMSIs and some of the old ones");
        return row;
    }
    if (save.end != JobEnd::Finished) {
        row.reason = QStringLiteral("the connection to the beacon was lost");
        return row;
    }
    switch (save.outcome) {
    case MmsiScan::Outcome::Saved:
        row.result = Ok;
        break;
    case MmsiScan::Outcome::NoAnswer:
        row.reason = QStringLiteral("No information! Please check COM-Port.");
        break;
    default: {
        QStringList differences;
        for (std::size_t slot = 0; slot < scan.ships().size(); ++slot) {
            if (scan.dialect().indexed() &&
                scan.ships()[slot] != scan.identityToWrite().ships[slot])
                differences.append(QStringLiteral("ShipID #%1 reads %2")
                                       .arg(slot + 1)
                                       .arg(scan.ships()[slot].isEmpty() ? QStringLiteral("free")
                                                                         : scan.ships()[slot]));
        }
        row.reason = QStringLiteral("FAIL: Programming failed!");
        if (!differences.isEmpty())
            row.reason += QLatin1Char(' ') + differences.join(QStringLiteral(", "));
        break;
    }
    }
    return row;
}
