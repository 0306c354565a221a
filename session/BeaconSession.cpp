#include "session/BeaconSession.h"

#include "history/HistoryRecorder.h"
#include "jobs/JobLog.h"
#include "serial/DemoPortHook.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString jobName(BeaconSession::Job job)
{
    switch (job) {
    case BeaconSession::Job::Load:
        return HistoryEntry::jobTitle(HistoryEntry::Job::Load);
    case BeaconSession::Job::Save:
        return HistoryEntry::jobTitle(HistoryEntry::Job::Save);
    case BeaconSession::Job::DkUpdate:
        return HistoryEntry::jobTitle(HistoryEntry::Job::DkUpdate);
    case BeaconSession::Job::FirmwareUpdate:
        return HistoryEntry::jobTitle(HistoryEntry::Job::FirmwareUpdate);
    case BeaconSession::Job::DeviceInformation:
        return HistoryEntry::jobTitle(HistoryEntry::Job::DeviceInformation);
    case BeaconSession::Job::ConfigurationWrite:
        return HistoryEntry::jobTitle(HistoryEntry::Job::ConfigurationWrite);
    case BeaconSession::Job::None:
        break;
    }
    return QString();
}

} // namespace

// ---- The prompts of the job that runs -------------------------------------------------------

void BeaconSession::JobPrompts::inform(const QString& text, const QString& caption, Icon icon)
{
    if (target)
        target->inform(text, caption, icon);
}

void BeaconSession::JobPrompts::warn(const QString& text, const QString& caption)
{
    if (target)
        target->warn(text, caption);
}

void BeaconSession::JobPrompts::error(const QString& text, const QString& caption)
{
    if (target)
        target->error(text, caption);
}

void BeaconSession::JobPrompts::ask(const QString& text, const QString& caption, bool critical,
                                    Answer answer)
{
    // Nobody to ask: No, the answer that writes nothing.
    if (!target) {
        answer(false);
        return;
    }
    target->ask(text, caption, critical, std::move(answer));
}

// ---- The session ----------------------------------------------------------------------------

BeaconSession::BeaconSession(LineEnding mmsiLineEnding, QObject* parent)
    : QObject(parent), m_mmsiLineEnding(mmsiLineEnding), m_link(mmsiLineEnding),
      m_scan(m_link, m_prompts), m_dkUpdate(m_scan), m_update(m_link, m_prompts),
      m_config(m_link, m_prompts), m_probe(m_link)
{
    // The session records first: whoever listens to a job's end finds its entry made.
    connect(&m_scan, &MmsiScan::finished, this, &BeaconSession::onScanFinished);
    connect(&m_update, &BootloaderSession::finished, this, &BeaconSession::onUpdateFinished);
    connect(&m_dkUpdate, &DkUpdate::finished, this, &BeaconSession::onDkUpdateFinished);
    connect(&m_config, &ConfigSession::finished, this, &BeaconSession::onConfigFinished);
    connect(&m_probe, &BeaconProbe::finished, this, [this](const BeaconProbe::Result& result) {
        if (result.outcome == BeaconProbe::Outcome::Answered)
            knowAnswer(result.ownMmsi, result.firmwareVersion);
    });
    connect(&m_scan, &MmsiScan::stateChanged, this, &BeaconSession::busyChanged);
    connect(&m_dkUpdate, &DkUpdate::readyForFirmwareUpdate, this, &BeaconSession::busyChanged);
}

BeaconSession::~BeaconSession() = default;

bool BeaconSession::open(const PortSettings& settings)
{
    SerialPort& port = m_link.port();
    m_connectionSettings = settings;
    port.setSettings(settings);
    if (!port.open())
        return false;
    m_link.capture().reset();
    useMmsiLine();
    // A new connection: whatever the last Load left unread belongs to the old one, and nothing
    // is known yet of the beacon on it.
    m_scan.forgetLoad();
    m_history.forgetBeacon();
    m_device.reset();
    Q_EMIT beaconChanged();
    return true;
}

bool BeaconSession::reopen()
{
    SerialPort& port = m_link.port();
    if (port.isOpen())
        return true;
    if (port.settings().portName.isEmpty() || !port.open())
        return false;
    m_link.capture().reset();
    return true;
}

QString BeaconSession::portName() const
{
    return DemoPortHook::keptName(m_link.port().settings().portName);
}

// ---- One job at a time ----------------------------------------------------------------------

BeaconSession::Job BeaconSession::runningJob() const
{
    if (m_dkUpdate.isRunning())
        return Job::DkUpdate;
    if (m_scan.isRunning()) {
        switch (m_scan.command()) {
        case ScanResult::Command::Load:
            return Job::Load;
        case ScanResult::Command::Save:
            return Job::Save;
        case ScanResult::Command::DkConversion:
            return Job::DkUpdate;
        }
    }
    if (m_update.isRunning())
        return Job::FirmwareUpdate;
    if (m_config.isRunning())
        return m_config.state() == ConfigSession::State::AwaitingDeviceInformation
                   ? Job::DeviceInformation
                   : Job::ConfigurationWrite;
    return Job::None;
}

QString BeaconSession::refusal(Job job) const
{
    const Job running = runningJob();
    if (running == Job::None)
        return QString();
    // A Load asked for again starts over; a DK-Update's firmware update is its second half.
    if (job == Job::Load && running == Job::Load)
        return QString();
    if (job == Job::FirmwareUpdate && running == Job::DkUpdate && m_dkUpdate.awaitsFirmwareUpdate())
        return QString();
    // What only waits gives way: a confirmed update waiting for the firmware's report, a
    // reading of the device information waiting for the beacon's reset.
    if (running == Job::FirmwareUpdate && !m_update.isTransferring())
        return QString();
    if (running == Job::DeviceInformation)
        return QString();
    return QCoreApplication::translate("BeaconSession",
                                       "%1 is running on this port: %2 can start once it has "
                                       "ended.")
        .arg(jobName(running), jobName(job));
}

bool BeaconSession::mayStart(Prompts& prompts, Job job)
{
    const QString refused = refusal(job);
    if (!refused.isEmpty()) {
        qCDebug(lcJobs) << "BeaconSession: refused" << job << "while" << runningJob() << "runs";
        prompts.warn(refused, QCoreApplication::translate("BeaconSession", "Warning"));
        return false;
    }
    m_prompts.target = &prompts;
    // Who answers, and whatever only waits, gives way.
    m_probe.stop();
    if (job != Job::FirmwareUpdate || runningJob() != Job::DkUpdate) {
        if (m_update.isRunning())
            m_update.stop();
        if (m_config.isRunning())
            m_config.stop();
    }
    return true;
}

void BeaconSession::useMmsiLine()
{
    m_link.capture().setLineEnding(m_mmsiLineEnding);
    SerialPort& port = m_link.port();
    if (port.isOpen() && port.settings() != m_connectionSettings)
        reopenWith(m_connectionSettings);
}

bool BeaconSession::reopenWith(const PortSettings& settings)
{
    // No job runs when the line changes: nothing is waiting to be sent. A line that does not
    // come back is told as a lost connection (SerialPort::reopen).
    if (!m_link.port().reopen(settings))
        return false;
    m_link.capture().reset();
    return true;
}

bool BeaconSession::useBootloaderLine()
{
    m_link.capture().setLineEnding(LineEnding::Lf);
    SerialPort& port = m_link.port();
    // The bootloader speaks 19200 baud, 8N1, no flow control, whatever line settings the
    // connection was opened with.
    PortSettings bootloader;
    bootloader.portName = port.settings().portName;
    if (!port.isOpen() || port.settings() == bootloader)
        return port.isOpen();
    return reopenWith(bootloader);
}

bool BeaconSession::startLoad(Prompts& prompts)
{
    if (!mayStart(prompts, Job::Load))
        return false;
    useMmsiLine();
    m_scan.startLoad();
    Q_EMIT busyChanged();
    return true;
}

bool BeaconSession::startSave(Prompts& prompts, const QString& ownMmsi, const ShipMmsis& shipCells,
                              MmsiScan::SaveQuestions questions)
{
    if (!mayStart(prompts, Job::Save))
        return false;
    useMmsiLine();
    const bool started = m_scan.startSave(ownMmsi, shipCells, questions);
    Q_EMIT busyChanged();
    return started;
}

bool BeaconSession::startDkUpdate(Prompts& prompts)
{
    if (!mayStart(prompts, Job::DkUpdate))
        return false;
    useMmsiLine();
    m_dkUpdate.start();
    Q_EMIT busyChanged();
    return true;
}

BootloaderJob::Start BeaconSession::startFirmwareUpdate(Prompts& prompts, const QString& updateFile,
                                                        const QString& version)
{
    if (!mayStart(prompts, Job::FirmwareUpdate))
        return BootloaderJob::Start::Refused;
    m_history.setUpdateFile(QFileInfo(updateFile).fileName(), version);
    if (!useBootloaderLine()) {
        qCDebug(lcJobs) << "BeaconSession: no line for the firmware update";
        return BootloaderJob::Start::PortClosed;
    }
    const BootloaderJob::Start start = m_dkUpdate.awaitsFirmwareUpdate()
                                           ? m_dkUpdate.startFirmwareUpdate(m_update, updateFile)
                                           : m_update.start(updateFile);
    Q_EMIT busyChanged();
    return start;
}

bool BeaconSession::requestDeviceInformation(Prompts& prompts)
{
    if (!mayStart(prompts, Job::DeviceInformation))
        return false;
    // With the port closed the reset is still logged; nothing reaches the beacon then, and
    // the wait ends silent.
    useBootloaderLine();
    m_config.requestDeviceInformation();
    Q_EMIT busyChanged();
    return true;
}

BootloaderJob::Start BeaconSession::startConfigurationWrite(Prompts& prompts,
                                                            const ConfigValues& values)
{
    if (!mayStart(prompts, Job::ConfigurationWrite))
        return BootloaderJob::Start::Refused;
    if (!useBootloaderLine())
        return BootloaderJob::Start::PortClosed;
    const BootloaderJob::Start start = m_config.startWrite(values);
    Q_EMIT busyChanged();
    return start;
}

void BeaconSession::probe()
{
    if (isBusy() || !isOpen())
        return;
    useMmsiLine();
    m_probe.start();
}

void BeaconSession::knowAnswer(const QString& ownMmsi, const QString& firmware)
{
    m_history.beaconAnswered(ownMmsi, firmware);
    Q_EMIT beaconChanged();
}

void BeaconSession::stop()
{
    m_probe.stop();
    m_scan.stop();
    m_config.stop();
    m_update.stop();
    abandonDkUpdate();
}

void BeaconSession::abandonDkUpdate()
{
    if (m_dkUpdate.isRunning() && !m_update.isRunning())
        m_dkUpdate.abandon();
}

// ---- The jobs' ends -------------------------------------------------------------------------

void BeaconSession::record(const HistoryEntry& entry)
{
    // A crew lane's session keeps no list: the crew's report holds its rows, and a day of
    // crew runs would hold each of them twice.
    if (m_recordingJobs)
        m_entries.append(entry);
    Q_EMIT jobEnded(entry);
    Q_EMIT beaconChanged();
}

void BeaconSession::onScanFinished(const ScanResult& result)
{
    // The DK conversion is half of a DK-Update: that job's end records it.
    if (result.command != ScanResult::Command::DkConversion && m_recordingJobs &&
        JobHistory::isJob(result))
        record(m_history.recordScan(result, portName()));
    Q_EMIT busyChanged();
}

void BeaconSession::onUpdateFinished(const UpdateResult& result)
{
    // The second half of a DK-Update is remembered as that job, when it ends.
    if (!m_dkUpdate.isRunning() && m_recordingJobs)
        record(m_history.recordUpdate(result, portName()));
    useMmsiLine();
    Q_EMIT busyChanged();
}

void BeaconSession::onDkUpdateFinished(const DkResult& result)
{
    if (m_recordingJobs)
        record(m_history.recordDkUpdate(result, portName()));
    useMmsiLine();
    Q_EMIT busyChanged();
}

void BeaconSession::onConfigFinished(const ConfigResult& result)
{
    if (result.job == ConfigResult::Job::DeviceInformation &&
        result.outcome == ConfigResult::Outcome::Read)
        m_device = result.device;
    if (m_recordingJobs)
        record(m_history.recordConfig(result, portName()));
    useMmsiLine();
    Q_EMIT busyChanged();
}

HistoryEntry BeaconSession::recordEntry(HistoryEntry entry)
{
    const HistoryEntry recorded = m_history.recordMade(std::move(entry));
    record(recorded);
    return recorded;
}
