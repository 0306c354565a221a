#include "core/ConfigSession.h"

#include "codec/Sentences.h"
#include "core/Prompts.h"
#include "serial/SerialPort.h"

namespace {

const QByteArray ConfigKeyword = QByteArrayLiteral("ConfigStart");

// Fields of the device-information sentence: address, "BOO", "DEV", then these six.
constexpr int DeviceFieldCount = 9;

} // namespace

ConfigSession::ConfigSession(SerialPort& port, Prompts& prompts, QObject* parent)
    : BootloaderJob(port, prompts, parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ConfigSession::tick);
}

ConfigSession::~ConfigSession() = default;

// ---- Device information -----------------------------------------------------------------------

void ConfigSession::requestDeviceInformation()
{
    // The beacon announces itself after a reset; the owner of the line waits for that sentence.
    // A write that does not reach the beacon only means no answer comes.
    sendSentence(QStringLiteral("PQXY,SET,RESET"));
}

bool ConfigSession::takeDeviceInformation(const QString& line)
{
    beginHandler(line);

    QStringList fields;
    classifySentence(line, fields);
    // Without its "*" the serial number is no field: such a sentence is incomplete.
    if (fields.size() < DeviceFieldCount)
        return false;
    m_device.partNumber = fields[3];
    m_device.hardwareRevision = fields[4];
    m_device.bootloaderVersion = fields[5];
    m_device.softwareVersion = fields[6];
    m_device.productionDate = fields[7];
    m_device.serialNumber = fields[8];

    const QStringList values{m_device.partNumber,        m_device.hardwareRevision,
                             m_device.bootloaderVersion, m_device.softwareVersion,
                             m_device.productionDate,    m_device.serialNumber};
    m_prompts.inform(values.join(QLatin1Char('\n')), QStringLiteral("Device-Information"));
    Q_EMIT deviceInformationRead(m_device);
    return true;
}

// ---- Writing the configuration ----------------------------------------------------------------

bool ConfigSession::startWrite(const QStringList& gridColumn)
{
    const ConfigBuildResult built = buildConfigRecord(gridColumn);
    if (!built.ok()) {
        m_prompts.error(built.error, QStringLiteral("Error"));
        return false;
    }
    const ConfigRecord& record = *built.record;
    m_config = record.block;
    Q_EMIT recordBuilt(record);
    log(record.logLine);

    if (!m_port.isOpen()) {
        log(QStringLiteral("Please press \"Connect\" to COM-Port first."));
        m_prompts.warn(QStringLiteral("Close this window and then \"Connect\" to COM-Port first."),
                       QStringLiteral("Warning"));
        return false;
    }
    m_writing = true;
    m_step = Step::ConfigSendReset;
    m_timer.setInterval(1000);
    m_timer.start();
    log(QStringLiteral("Sending Initstring."));
    return true;
}

void ConfigSession::cancel()
{
    m_writing = false;
    m_step = Step::Idle;
    m_timer.stop();
}

void ConfigSession::writeFailed(const QString& reason)
{
    // Nothing more goes out, and nothing may look like success.
    const QString text = writeFailedText(reason);
    log(text);
    cancel();
    if (m_port.isOpen())
        m_port.finishAndClose();
    m_prompts.error(text, QStringLiteral("ERROR"));
    Q_EMIT finished(Outcome::Failed);
}

void ConfigSession::tick()
{
    // Nothing can reach the beacon while the port is closed; the timer keeps running.
    if (!m_port.isOpen())
        return;
    if (tickBootloaderEntry(Step::ConfigSendReset))
        return;

    switch (m_step) {
    case Step::ConfigSendRecord: {
        const QByteArray record = m_config.wireBytes();
        // Two writes, one right after the other: the keyword, then the record.
        if (!writeFrame(ConfigKeyword) || !writeFrame(record))
            return;
        log(QString::fromLatin1(ConfigKeyword) + QStringLiteral("\r\n"));
        m_step = Step::ConfigReport;
        break;
    }
    case Step::ConfigReport:
        // Success only once the record has left the serial layer completely; until then look
        // again on the next tick.
        if (!m_port.allSent())
            break;
        m_timer.stop();
        m_writing = false;
        m_prompts.inform(QStringLiteral("Config successfully finished."),
                         QStringLiteral("Information"), Prompts::Icon::Information);
        Q_EMIT finished(Outcome::Written);
        break;
    default:
        break;
    }
}

void ConfigSession::takeLine(const QString& line)
{
    beginHandler(line);
    // Only the bootloader's readiness counts here; the update's answers are not looked at.
    takeInitialized(line, Step::ConfigWaitInit);
}
