#include "jobs/ConfigSession.h"

#include "codec/CodePage.h"
#include "codec/Sentences.h"
#include "jobs/JobLog.h"
#include "jobs/Prompts.h"
#include "serial/BeaconLink.h"

#include <QCoreApplication>

namespace {

const QByteArray ConfigKeyword = QByteArrayLiteral("ConfigStart");

// Fields of the device-information sentence: address, "BOO", "DEV", then these six.
constexpr int DeviceFieldCount = 9;

const JobReason NoDeviceInformation(JobReason::Code::NoDeviceInformation);

} // namespace

ConfigSession::ConfigSession(BeaconLink& link, Prompts& prompts, QObject* parent)
    : BootloaderJob(link, prompts, parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ConfigSession::tick);
}

ConfigSession::~ConfigSession() = default;

void ConfigSession::enterState(State next)
{
    if (next == m_state)
        return;
    qCDebug(lcJobs) << "ConfigSession:" << m_state << "->" << next;
    m_state = next;
    if (next == State::AwaitingDeviceInformation || next == State::AwaitingInitialized)
        expectAnswer();
    else
        answerArrived();
    switch (next) {
    case State::Resetting:
        m_timer.start(FirstStepMs);
        break;
    case State::Entering:
        m_timer.setInterval(AfterResetMs);
        break;
    case State::AwaitingInitialized:
        m_timer.setInterval(TickMs);
        break;
    default:
        break;
    }
}

void ConfigSession::stop()
{
    if (!isRunning())
        return;
    end(Outcome::Stopped, JobReason(JobReason::Code::Stopped));
}

void ConfigSession::end(Outcome outcome, const JobReason& reason)
{
    ConfigResult result;
    result.job = m_job;
    result.outcome = outcome;
    result.device = m_device;
    result.crcText = m_crcText;
    result.written = m_written;
    result.reason = reason;
    m_timer.stop();
    releaseLine();
    enterState(State::Done);
    Q_EMIT finished(result);
}

void ConfigSession::writeFailed(const QString& reason)
{
    // Nothing more goes out, and nothing may look like success.
    const JobReason failure = writeFailedReason(reason);
    log(failure.text());
    m_prompts.error(failure.text(), tr("ERROR"));
    end(Outcome::Failed, failure);
}

void ConfigSession::answerTimedOut()
{
    const JobReason silent =
        m_state == State::AwaitingDeviceInformation ? NoDeviceInformation : bootloaderSilent();
    log(silent.text());
    m_prompts.warn(silent.text(), tr("Warning"));
    end(Outcome::Silent, silent);
}

// ---- Device information -----------------------------------------------------------------------

void ConfigSession::requestDeviceInformation()
{
    stop();
    m_job = ConfigResult::Job::DeviceInformation;
    m_crcText.clear();
    m_written.reset();
    holdLine();
    // The beacon announces itself after a reset. A write that does not reach the beacon only
    // means no answer comes.
    sendSentence(QStringLiteral("PQXY,SET,RESET"));
    enterState(State::AwaitingDeviceInformation);
}

void ConfigSession::takeDeviceInformation(const QString& line)
{
    log(line);
    QStringList fields;
    classifySentence(line, fields);
    // Without its "*" the serial number is no field: such a sentence is incomplete.
    if (fields.size() < DeviceFieldCount) {
        end(Outcome::Incomplete, JobReason(JobReason::Code::DeviceInformationIncomplete));
        return;
    }
    m_device.partNumber = fields[3];
    m_device.hardwareRevision = fields[4];
    m_device.bootloaderVersion = fields[5];
    m_device.softwareVersion = fields[6];
    m_device.productionDate = fields[7];
    m_device.serialNumber = fields[8];

    // Each value with its label: "HW-03" alone says little to whoever reads it.
    const QStringList values{tr("Part number: %1").arg(m_device.partNumber),
                             tr("Hardware revision: %1").arg(m_device.hardwareRevision),
                             tr("Bootloader version: %1").arg(m_device.bootloaderVersion),
                             tr("Software version: %1").arg(m_device.softwareVersion),
                             tr("Production date: %1").arg(m_device.productionDate),
                             tr("Serial number: %1").arg(m_device.serialNumber)};
    m_prompts.inform(values.join(QLatin1Char('\n')), tr("Device-Information"));
    end(Outcome::Read, JobReason());
}

// ---- Writing the configuration ----------------------------------------------------------------

BootloaderJob::Start ConfigSession::startWrite(const ConfigValues& values)
{
    const ConfigBuildResult built = buildConfigRecord(values);
    if (!built.ok()) {
        m_prompts.error(built.error, tr("Error"));
        return Start::Refused;
    }
    const ConfigRecord& record = *built.record;
    m_config = record.block;
    Q_EMIT recordBuilt(record);
    log(record.logLine);
    if (!m_link.port().isOpen())
        return Start::PortClosed;

    stop();
    m_job = ConfigResult::Job::ConfigurationWrite;
    m_crcText = record.crcText;
    m_written = record.written;
    holdLine();
    enterState(State::Resetting);
    log(tr("Sending Initstring."));
    return Start::Started;
}

void ConfigSession::tick()
{
    // Nothing can reach the beacon while the port is closed; the timer keeps running.
    if (!m_link.port().isOpen())
        return;

    switch (m_state) {
    case State::Resetting:
        if (sendReset())
            enterState(State::Entering);
        break;
    case State::Entering:
        if (sendEntryCommand())
            enterState(State::AwaitingInitialized);
        break;
    case State::SendingRecord:
        // Two writes, one right after the other: the keyword, then the record.
        if (!writeFrame(ConfigKeyword) || !writeFrame(m_config.wireBytes()))
            return;
        log(QString::fromLatin1(ConfigKeyword));
        log(QString()); // the log leaves an empty line after what was sent
        enterState(State::AwaitingRecordSent);
        break;
    case State::AwaitingRecordSent:
        // Success only once the record has left the serial layer completely; until then look
        // again on the next tick.
        if (!m_link.port().allSent())
            break;
        m_prompts.inform(tr("Config successfully finished."), tr("Information"),
                         Prompts::Icon::Information);
        end(Outcome::Written, JobReason());
        break;
    case State::Idle:
    case State::AwaitingDeviceInformation:
    case State::AwaitingInitialized:
    case State::Done:
        break;
    }
}

void ConfigSession::takeLine(const QByteArray& received)
{
    const QString line = fromCodePage(received);
    if (m_state == State::AwaitingDeviceInformation) {
        // "$PQXY," then "BOO,DEV": anything else is not the answer to the reset, and is
        // dropped unread.
        if (line.mid(6, 7) == QLatin1String("BOO,DEV"))
            takeDeviceInformation(line);
        return;
    }
    log(line);
    // Only the bootloader's readiness counts here, once; the update's answers are not looked
    // at.
    if (m_state == State::AwaitingInitialized && line.startsWith(AnswerInitialized)) {
        log(tr("Got init sequence."));
        enterState(State::SendingRecord);
        return;
    }
    qCDebug(lcJobs) << "ConfigSession: a line in" << m_state << "is ignored:" << line;
}
