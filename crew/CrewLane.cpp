#include "crew/CrewLane.h"

#include "jobs/BootloaderSession.h"
#include "jobs/Dialect.h"
#include "jobs/JobLog.h"
#include "jobs/MmsiRules.h"
#include "jobs/ScanResult.h"
#include "jobs/UpdateResult.h"

CrewLane::CrewLane(const QString& name, const QString& device, QObject* parent)
    : QObject(parent), m_name(name), m_device(device), m_beacon(LineEnding::Lf),
      m_prompts([this](const QString& text) { Q_EMIT logLine(text); }), m_watch(m_beacon.link())
{
    // A beacon's row is its one job in the history.
    m_beacon.setRecordingJobs(false);
    m_beacon.capture().setErrorReporter(
        [this](const QString& message) { Q_EMIT warned(tr("Error: %1").arg(message)); });
    // What no job holds is wire traffic all the same.
    m_beacon.link().lines().setFallback(
        [this](const QByteArray& line) { Q_EMIT logLine(QString::fromLatin1(line).trimmed()); });
    connect(&m_beacon.port(), &SerialPort::connectionLost, this, &CrewLane::connectionLost);
    connect(&m_beacon.port(), &SerialPort::closed, this, [this] {
        if (m_state != State::Stopping)
            return;
        enterState(State::Stopped);
        Q_EMIT stopped();
    });

    connect(&m_watch, &BeaconWatch::logLine, this, &CrewLane::logLine);
    connect(&m_watch, &BeaconWatch::answered, this, &CrewLane::beaconAnswered);
    connect(&m_watch, &BeaconWatch::asked, this, &CrewLane::watchAsked);
    MmsiScan& scan = m_beacon.scan();
    connect(&scan, &MmsiScan::logLine, this, &CrewLane::logLine);
    connect(&scan, &MmsiScan::finished, this, &CrewLane::scanEnded);
    connect(&scan, &MmsiScan::progressChanged, this, [this](int position) {
        if (m_state == State::Reading || m_state == State::Writing)
            setProgress(position);
    });
    // A Save writes and reads back item by item: the words follow the step it is in.
    connect(&scan, &MmsiScan::stateChanged, this, [this] {
        if (m_state == State::Writing)
            Q_EMIT stateChanged(m_state);
    });
    BootloaderSession& update = m_beacon.update();
    connect(&update, &BootloaderJob::logLine, this, [this](const QString& text) {
        if (!text.isEmpty())
            Q_EMIT logLine(text);
    });
    connect(&update, &BootloaderSession::progressChanged, this, [this](int value) {
        if (m_state != State::Updating)
            return;
        const int maximum = std::max(1, m_beacon.update().progressMaximum());
        setProgress(static_cast<int>(qint64(value) * 100 / maximum));
    });
    connect(&update, &BootloaderSession::finished, this, [this](const UpdateResult& result) {
        if (m_state == State::Updating)
            updateEnded(result);
    });
    m_reopen.setInterval(ReopenEveryMs);
    connect(&m_reopen, &QTimer::timeout, this, &CrewLane::lookForPort);
    m_restartWait.setSingleShot(true);
    m_restartWait.setInterval(RestartAnswerMs);
    connect(&m_restartWait, &QTimer::timeout, this, &CrewLane::restartTimedOut);
}

CrewLane::~CrewLane()
{
    // A lane destroyed while it runs lets go of its beacon where it stands.
    m_beacon.stop();
    m_beacon.port().close();
}

bool CrewLane::open(QString* reason)
{
    if (m_beacon.isOpen())
        return true;
    PortSettings settings; // the beacon's line: 19200 baud, 8N1, no flow control
    settings.portName = m_device;
    if (!m_beacon.open(settings)) {
        *reason = tr("Cannot open COM-Port! %1").arg(m_beacon.port().failureReason());
        return false;
    }
    return true;
}

void CrewLane::start(const Work& work)
{
    m_work = work;
    m_stopping = false;
    m_lastRow.reset();
    m_next.reset();
    m_prompts.setAnswer(true);
    QString reason;
    if (!open(&reason))
        Q_EMIT warned(reason);
    watchForBeacon();
}

bool CrewLane::isBusy() const
{
    return m_state == State::Updating || m_state == State::AwaitingRestart ||
           m_state == State::Reading || m_state == State::Writing;
}

QString CrewLane::stateText() const
{
    switch (m_state) {
    case State::Idle:
        return tr("Idle");
    case State::WaitingForBeacon:
        if (!m_beacon.isOpen())
            return tr("Port gone: looking for it again");
        return tr("Waiting for a beacon");
    case State::Updating:
        return tr("Updating %1 %").arg(m_progress);
    case State::AwaitingRestart:
        return tr("Waiting for the beacon to restart");
    case State::Reading:
        return tr("Reading");
    case State::Writing:
        // A read-back is awaited: what was written is being checked.
        return m_beacon.scan().state() == MmsiScan::State::AwaitingAnswer ? tr("Verifying")
                                                                          : tr("Writing");
    case State::WaitingUntilGone:
        if (m_lastSkipped)
            return tr("Skipped: connect the next beacon");
        if (m_lastRow && !m_lastRow->ok())
            return tr("Failed: %1").arg(m_lastRow->reason.text());
        return tr("Done: connect the next beacon");
    case State::Stopping:
        return tr("Stopping");
    case State::Stopped:
        return tr("Stopped");
    }
    return QString();
}

void CrewLane::enterState(State next)
{
    qCDebug(lcJobs) << "CrewLane" << m_name << ":" << m_state << "->" << next;
    m_state = next;
    const bool watching = next == State::WaitingForBeacon || next == State::AwaitingRestart ||
                          next == State::WaitingUntilGone;
    if (!watching)
        m_watch.stop();
    if (next == State::WaitingForBeacon || next == State::AwaitingRestart ||
        next == State::WaitingUntilGone)
        m_reopen.start();
    else
        m_reopen.stop();
    if (next != State::AwaitingRestart)
        m_restartWait.stop();
    Q_EMIT stateChanged(next);
}

void CrewLane::setProgress(int percent)
{
    if (percent == m_progress)
        return;
    m_progress = percent;
    Q_EMIT progressChanged(percent);
    if (m_state == State::Updating)
        Q_EMIT stateChanged(m_state);
}

// ---- Waiting for a beacon, and for it to go ---------------------------------------------------

void CrewLane::watchForBeacon()
{
    if (m_next) {
        const Answer next = *m_next;
        m_next.reset();
        beaconFound(next);
        return;
    }
    m_lastSkipped = false;
    setProgress(0);
    Q_EMIT told(tr("Waiting for a beacon on %1.").arg(m_name));
    enterState(State::WaitingForBeacon);
    m_watch.start();
}

void CrewLane::lookForPort()
{
    if (m_beacon.isOpen())
        return;
    QString ignored;
    if (!open(&ignored))
        return;
    Q_EMIT told(tr("%1 is back.").arg(m_name));
    Q_EMIT stateChanged(m_state);
    if (!m_watch.isWatching())
        m_watch.start();
}

void CrewLane::beaconAnswered(const QString& ownMmsi, const QString& version)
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
        qCDebug(lcJobs) << "CrewLane" << m_name << ": an answer not waited for, ignored";
        break;
    }
}

void CrewLane::watchAsked()
{
    if (m_state != State::WaitingUntilGone)
        return;
    if (m_watch.unanswered() >= GoneAfterUnanswered || !m_beacon.isOpen())
        watchForBeacon();
}

void CrewLane::waitUntilGone(const QString& ownMmsi)
{
    m_goneFrom = ownMmsi;
    enterState(State::WaitingUntilGone);
    m_watch.start();
}

// ---- One beacon -------------------------------------------------------------------------------

void CrewLane::beaconFound(const Answer& beacon)
{
    if (m_doneBefore && m_doneBefore(beacon.ownMmsi)) {
        CrewRow row;
        row.utc = QDateTime::currentDateTimeUtc();
        row.port = m_name;
        row.ownMmsi = beacon.ownMmsi;
        row.firmwareBefore = beacon.version;
        row.firmwareAfter = beacon.version;
        row.ships = m_work.ships;
        row.result = CrewRow::Ok;
        m_lastSkipped = true;
        waitUntilGone(beacon.ownMmsi);
        Q_EMIT skipped(row);
        return;
    }
    if (m_mayBegin && !m_mayBegin()) {
        // The crew has its count: this beacon is left as it is.
        if (m_state != State::WaitingForBeacon)
            watchForBeacon();
        return;
    }
    program(beacon);
}

void CrewLane::program(const Answer& beacon)
{
    m_row = CrewRow();
    m_row.utc = QDateTime::currentDateTimeUtc();
    m_row.port = m_name;
    m_row.ownMmsi = beacon.ownMmsi;
    m_row.firmwareBefore = beacon.version;
    m_row.firmwareAfter = beacon.version;
    m_row.ships = m_work.ships;
    m_row.result = CrewRow::Failed;
    m_row.updateFile = m_work.updateFile;
    setProgress(0);

    if (m_work.updateFile.isEmpty()) {
        read();
        return;
    }
    Q_EMIT told(tr("Beacon %1: updating its firmware.").arg(beacon.ownMmsi));
    enterState(State::Updating);
    m_beacon.update().setAnswerTimeout(m_work.answerTimeoutMs);
    if (m_beacon.startFirmwareUpdate(m_prompts, m_work.updateFile, QString()) !=
        BootloaderJob::Start::Started) {
        m_row.reason = m_beacon.update().refusal();
        if (m_row.reason.isEmpty())
            m_row.reason = JobReason(JobReason::Code::CrewConnectionLost);
        endRow();
    }
}

void CrewLane::updateEnded(const UpdateResult& result)
{
    if (m_stopping) {
        m_row.reason = JobReason(JobReason::Code::CrewUpdateInterrupted);
        endRow();
        return;
    }
    if (!result.confirmed()) {
        m_row.reason = result.outcome == UpdateResult::Outcome::BootloaderSilent
                           ? JobReason(JobReason::Code::CrewBootloaderSilent)
                           : result.reason;
        if (m_row.reason.isEmpty())
            m_row.reason = JobReason(JobReason::Code::BootloadNotConfirmed);
        endRow();
        return;
    }
    // The beacon restarts with its new firmware and answers again.
    enterState(State::AwaitingRestart);
    QString ignored;
    open(&ignored);
    m_watch.start();
    m_restartWait.start();
}

void CrewLane::restartTimedOut()
{
    if (m_state != State::AwaitingRestart)
        return;
    m_row.reason = JobReason(JobReason::Code::CrewNoAnswerAfterUpdate);
    endRow();
}

void CrewLane::read()
{
    enterState(State::Reading);
    m_beacon.startLoad(m_prompts);
}

void CrewLane::scanEnded(const ScanResult& result)
{
    if (m_state == State::Reading)
        loadEnded(result);
    else if (m_state == State::Writing)
        saveEnded(result);
}

void CrewLane::loadEnded(const ScanResult& result)
{
    if (result.outcome != ScanResult::Outcome::Read) {
        if (result.outcome == ScanResult::Outcome::Stopped && m_stopping)
            m_row.reason = JobReason(JobReason::Code::CrewReadInterrupted);
        else if (result.outcome == ScanResult::Outcome::Stopped)
            m_row.reason = JobReason(JobReason::Code::CrewConnectionLost);
        else if (result.outcome == ScanResult::Outcome::ReadIncomplete)
            m_row.reason = result.reason;
        else
            m_row.reason = JobReason(JobReason::Code::CrewNoAnswer);
        endRow();
        return;
    }
    m_row.firmwareAfter = Dialect::fromVersion(result.firmwareVersion).version();
    m_row.shipsBefore = result.ships;
    m_row.shipsRead = true;

    // This beacon's one questioning: the crew's list against its own MMSI (the list alone was
    // questioned before the run); the Save does not ask again.
    const QStringList doubts = MmsiRules::doubtsBeforeSave(result.ownMmsi, m_work.ships, false);
    m_row.warnings = doubts.join(QStringLiteral("; "));
    if (!doubts.isEmpty() && !m_work.force) {
        m_row.reason = JobReason(JobReason::Code::CrewQuestioned);
        endRow();
        return;
    }
    enterState(State::Writing);
    setProgress(0);
    m_beacon.startSave(m_prompts, result.ownMmsi, m_work.ships,
                       MmsiScan::SaveQuestions::AskedAlready);
}

void CrewLane::saveEnded(const ScanResult& result)
{
    switch (result.outcome) {
    case ScanResult::Outcome::Saved:
        m_row.result = CrewRow::Ok;
        break;
    case ScanResult::Outcome::Stopped:
        m_row.reason = JobReason(m_stopping ? JobReason::Code::CrewWriteInterrupted
                                            : JobReason::Code::CrewConnectionLost);
        break;
    case ScanResult::Outcome::NoAnswer:
        m_row.reason = JobReason(JobReason::Code::NoInformation);
        break;
    case ScanResult::Outcome::SaveFailed: {
        // Each slot that reads otherwise than written: "3=211999999", "5=" (free).
        QStringList differences;
        const bool indexed = Dialect::fromVersion(result.firmwareVersion).indexed();
        for (std::size_t slot = 0; slot < result.ships.size() && indexed; ++slot) {
            if (result.ships[slot] != result.written.ships[slot])
                differences.append(QStringLiteral("%1=%2").arg(slot + 1).arg(result.ships[slot]));
        }
        m_row.reason = JobReason(JobReason::Code::ProgrammingFailed, differences);
        break;
    }
    default:
        m_row.reason = result.reason;
        break;
    }
    endRow();
}

void CrewLane::endRow()
{
    m_row.utc = QDateTime::currentDateTimeUtc();
    m_lastRow = m_row;
    m_lastSkipped = false;
    const CrewRow row = m_row;
    if (m_stopping) {
        Q_EMIT rowReady(row);
        close();
        return;
    }
    waitUntilGone(row.ownMmsi);
    // Whoever runs the crew may stop this lane from here (its count is reached).
    Q_EMIT rowReady(row);
}

// ---- The port going, and the lane ending ------------------------------------------------------

void CrewLane::connectionLost(const QString& reason)
{
    Q_EMIT warned(tr("%1: the connection to the beacon was lost. %2").arg(m_name, reason));
    switch (m_state) {
    case State::Updating:
        m_beacon.update().abort(JobReason(JobReason::Code::ConnectionLost));
        break;
    case State::Reading:
    case State::Writing:
        m_beacon.scan().stop();
        break;
    case State::WaitingUntilGone:
        // Unplugged: that beacon is gone.
        watchForBeacon();
        break;
    case State::Stopping:
        // The port is closed already: closed() will not come.
        enterState(State::Stopped);
        Q_EMIT stopped();
        break;
    default:
        Q_EMIT stateChanged(m_state);
        break;
    }
}

void CrewLane::stop()
{
    if (m_state == State::Stopping || m_state == State::Stopped)
        return;
    m_stopping = true;
    switch (m_state) {
    case State::Updating:
        m_beacon.update().stop();
        break;
    case State::AwaitingRestart:
        m_row.reason = JobReason(JobReason::Code::CrewRestartInterrupted);
        endRow();
        break;
    case State::Reading:
    case State::Writing:
        m_beacon.scan().stop();
        break;
    default:
        close();
        break;
    }
}

void CrewLane::close()
{
    enterState(State::Stopping);
    // closed() follows at once when nothing is left to send, else once it has gone out.
    m_beacon.closeWhenSent();
}
