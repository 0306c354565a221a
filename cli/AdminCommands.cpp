// device-info and config-write: the beacon's device information and its production
// configuration record, for the admin.
#include "cli/AdminCommands.h"

#include "cli/CommandOptions.h"
#include "cli/MmsiOutput.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {

// The four values go in by position and all of them are QString, so this order must match
// ConfigValues: a swapped pair would still compile and put, say, the serial number into the model
// field.
ConfigValues valuesOf(const CliOptions& options)
{
    return {options.hwRev, options.serial, options.model, options.date};
}

// The option that gave a field's value, with that value: "--serial SNR1234567".
QString optionOf(ConfigField field, const CliOptions& options)
{
    switch (field) {
    case ConfigField::HardwareRevision:
        return QStringLiteral("--hw-rev ") + options.hwRev;
    case ConfigField::SerialNumber:
        return QStringLiteral("--serial ") + options.serial;
    case ConfigField::ModelNumber:
        return QStringLiteral("--model ") + options.model;
    case ConfigField::ProductionDate:
        return QStringLiteral("--date ") + options.date;
    }
    // Reached only for a value that none of the cases names. The switch has no default, so a
    // compiler that checks enum switches can point at a field added later.
    return QString();
}

} // namespace

void ConfigCommand::createSession()
{
    m_session = &m_line.session().config();
    // How long the beacon may keep silent: --timeout.
    m_session->setAnswerTimeout(m_options.timeoutMs);
    connect(m_session, &BootloaderJob::logLine, this, [this](const QString& text) {
        if (!text.isEmpty())
            m_console.detail(text);
    });
    connect(m_session, &ConfigSession::finished, this, &ConfigCommand::ended);
}

void ConfigCommand::interrupted()
{
    // Set before stop(), so that ended() finds it even if the session reports its end from inside
    // that call.
    m_interrupted = true;
    // A running session ends the command through finished and ended(). Without one no such signal
    // is to come, for example when Ctrl+C arrives before createSession(), so the command is
    // finished here with exit code 130.
    if (m_session && m_session->isRunning())
        m_session->stop();
    else
        finish(ExitCode::Interrupted);
}

void ConfigCommand::lineLost()
{
    m_lost = true;
    // m_interrupted is left alone here. Unless Ctrl+C came first, a Stopped outcome after a lost
    // line therefore ends as NoAnswer (2) and not as Interrupted (130).
    if (m_session)
        m_session->stop();
}

// ---- device-info ------------------------------------------------------------------------------

void DeviceInfoCommand::start()
{
    if (!admitted()) {
        finish(ExitCode::BadInput);
        return;
    }
    if (!openLine())
        return;
    createSession();
    m_line.session().requestDeviceInformation(m_prompts);
}

void DeviceInfoCommand::ended(const ConfigResult& result)
{
    switch (result.outcome) {
    case ConfigResult::Outcome::Read:
        break;
    case ConfigResult::Outcome::Incomplete:
        m_console.message(QCoreApplication::translate(
            "CommandLine", "The beacon's device information was incomplete."));
        finish(ExitCode::NoAnswer);
        return;
    case ConfigResult::Outcome::Stopped:
        if (m_interrupted)
            m_console.message(QCoreApplication::translate("CommandLine", "Interrupted."));
        finish(m_interrupted ? ExitCode::Interrupted : ExitCode::NoAnswer);
        return;
    default:
        m_console.message(
            QCoreApplication::translate("CommandLine", "No device information from the beacon."));
        finish(ExitCode::NoAnswer);
        return;
    }
    const DeviceInformation& device = result.device;
    if (m_console.json()) {
        m_console.resultJson({{QStringLiteral("part_number"), device.partNumber},
                              {QStringLiteral("hardware_revision"), device.hardwareRevision},
                              {QStringLiteral("bootloader_version"), device.bootloaderVersion},
                              {QStringLiteral("software_version"), device.softwareVersion},
                              {QStringLiteral("production_date"), device.productionDate},
                              {QStringLiteral("serial_number"), device.serialNumber}});
        finish(ExitCode::Done);
        return;
    }
    m_console.result(resultLabel(QCoreApplication::translate("CommandLine", "Part number:"), 21) +
                     device.partNumber);
    m_console.result(
        resultLabel(QCoreApplication::translate("CommandLine", "Hardware revision:"), 21) +
        device.hardwareRevision);
    m_console.result(
        resultLabel(QCoreApplication::translate("CommandLine", "Bootloader version:"), 21) +
        device.bootloaderVersion);
    m_console.result(
        resultLabel(QCoreApplication::translate("CommandLine", "Software version:"), 21) +
        device.softwareVersion);
    m_console.result(
        resultLabel(QCoreApplication::translate("CommandLine", "Production date:"), 21) +
        device.productionDate);
    m_console.result(resultLabel(QCoreApplication::translate("CommandLine", "Serial number:"), 21) +
                     device.serialNumber);
    finish(ExitCode::Done);
}

// ---- config-write -----------------------------------------------------------------------------

void ConfigWriteCommand::start()
{
    // The values are checked by the record's own rules (the update window's as well) before
    // the password is asked for and before anything is sent.
    if (const std::optional<ConfigProblem> problem = checkConfigValues(valuesOf(m_options))) {
        m_console.message(
            QStringLiteral("%1: %2").arg(optionOf(problem->field, m_options), problem->text));
        finish(ExitCode::BadInput);
        return;
    }
    if (!admitted()) {
        finish(ExitCode::BadInput);
        return;
    }
    if (!openLine())
        return;
    createSession();
    if (m_line.session().startConfigurationWrite(m_prompts, valuesOf(m_options)) !=
        BootloaderJob::Start::Started)
        finish(ExitCode::BadInput);
}

void ConfigWriteCommand::interrupted()
{
    // What the beacon holds depends on whether the record had gone out.
    m_recordSent = m_session && m_session->state() == ConfigSession::State::AwaitingRecordSent;
    // The base class comes last because it stops the session, after which the state may no longer
    // be AwaitingRecordSent. ended() can run during this call and picks its message by
    // m_recordSent.
    ConfigCommand::interrupted();
}

void ConfigWriteCommand::ended(const ConfigResult& result)
{
    // The history keeps the values as the record's bytes hold them.
    switch (result.outcome) {
    case ConfigResult::Outcome::Written:
        break;
    case ConfigResult::Outcome::Stopped:
        if (m_interrupted) {
            m_console.message(
                m_recordSent
                    ? QCoreApplication::translate("CommandLine",
                                                  "Interrupted after the record was sent: read "
                                                  "the device information to see what the "
                                                  "beacon holds.")
                    : QCoreApplication::translate("CommandLine",
                                                  "Interrupted before the record was sent: the "
                                                  "beacon keeps its configuration."));
            finish(ExitCode::Interrupted);
            return;
        }
        finish(ExitCode::NoAnswer);
        return;
    case ConfigResult::Outcome::Silent:
        m_console.message(
            QCoreApplication::translate("CommandLine", "No answer from the beacon's bootloader."));
        finish(ExitCode::NoAnswer);
        return;
    default:
        finish(ExitCode::Refused);
        return;
    }
    if (m_console.json()) {
        m_console.resultJson({{QStringLiteral("result"), QStringLiteral("written")},
                              {QStringLiteral("crc32"), result.crcText}});
    }
    m_console.result(QCoreApplication::translate("CommandLine", "Config successfully finished."));
    m_console.result(resultLabel(QCoreApplication::translate("CommandLine", "CRC-32:"), 21) +
                     result.crcText);
    finish(ExitCode::Done);
}

// ---- declarations ------------------------------------------------------------------------------

const CommandDeclaration& DeviceInfoCommand::declaration()
{
    static const CommandDeclaration command{
        .name = QStringLiteral("device-info"),
        .description = QT_TRANSLATE_NOOP("CommandLine", "reads the device information (admin)"),
        .synopsis = QStringLiteral("--port P [--json]"),
        .options = {OptionUse::required(CommandOptions::port()),
                    OptionUse::optional(CommandOptions::json()),
                    OptionUse::optional(CommandOptions::adminPasswordFile())},
        .create = &makeCommand<DeviceInfoCommand>,
    };
    return command;
}

const CommandDeclaration& ConfigWriteCommand::declaration()
{
    static const OptionDeclaration hardwareRevision{
        .names = {QStringLiteral("hw-rev")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Hardware revision."),
        .valueName = QStringLiteral("N"),
        .target = &CliOptions::hwRev,
    };
    static const OptionDeclaration model{
        .names = {QStringLiteral("model")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Model number (4 characters)."),
        .valueName = QStringLiteral("M"),
        .target = &CliOptions::model,
    };
    static const OptionDeclaration date{
        .names = {QStringLiteral("date")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Production date as DDMMYY."),
        .valueName = QStringLiteral("DDMMYY"),
        .target = &CliOptions::date,
    };
    // Every field of the record is written: each value is needed.
    static const CommandDeclaration command{
        .name = QStringLiteral("config-write"),
        .description =
            QT_TRANSLATE_NOOP("CommandLine", "writes the production configuration record (admin)"),
        .synopsis = QStringLiteral("--port P --hw-rev N --serial S --model M --date DDMMYY"),
        .options = {OptionUse::required(CommandOptions::port()),
                    OptionUse::optional(CommandOptions::json()),
                    OptionUse::optional(CommandOptions::adminPasswordFile()),
                    OptionUse::required(hardwareRevision),
                    OptionUse::required(CommandOptions::serial()), OptionUse::required(model),
                    OptionUse::required(date)},
        .create = &makeCommand<ConfigWriteCommand>,
    };
    return command;
}
