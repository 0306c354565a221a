// device-info and config-write: the beacon's device information and its production
// configuration record, for the admin.
#include "cli/AdminPasswordInput.h"
#include "cli/BeaconJobs.h"
#include "cli/BeaconLine.h"
#include "cli/Commands.h"
#include "cli/TerminalPrompts.h"
#include "cli/Wait.h"
#include "codec/CodePage.h"
#include "core/ConfigSession.h"

#include <QDate>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QRegularExpression>

#include <optional>

namespace {

bool admitted(const CliOptions& options, Console& console)
{
    QString error;
    if (adminPasswordAccepted(options.adminPasswordFile, &error))
        return true;
    console.message(QStringLiteral("Admin command refused: ") + error + QLatin1Char('.'));
    return false;
}

void connectLog(BootloaderJob& job, Console& console)
{
    QObject::connect(&job, &BootloaderJob::logLine, &job, [&console](const QString& text) {
        for (const QString& part : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            console.detail(part);
    });
}

// DDMMYY, a real day.
bool isProductionDate(const QString& text)
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    if (!sixDigits.match(text).hasMatch())
        return false;
    return QDate(2000 + text.mid(4, 2).toInt(), text.mid(2, 2).toInt(), text.left(2).toInt())
        .isValid();
}

} // namespace

int runDeviceInfo(const CliOptions& options, Console& console)
{
    if (!admitted(options, console))
        return ExitCode::BadInput;
    TerminalPrompts prompts(console);
    BeaconLine line(console);
    if (!line.openFor(options.port))
        return ExitCode::PortFailed;
    ConfigSession session(line.port(), prompts);
    connectLog(session, console);
    switch (readDeviceInformation(line, session, console, options.timeoutMs)) {
    case DeviceRead::Interrupted:
        console.message(QStringLiteral("Interrupted."));
        return ExitCode::Interrupted;
    case DeviceRead::NoAnswer:
        console.message(QStringLiteral("No device information from the beacon."));
        return ExitCode::NoAnswer;
    case DeviceRead::Incomplete:
        console.message(QStringLiteral("The beacon's device information was incomplete."));
        return ExitCode::NoAnswer;
    case DeviceRead::Read:
        break;
    }
    const DeviceInformation& device = session.deviceInformation();
    if (console.json()) {
        console.resultJson({{QStringLiteral("part_number"), device.partNumber},
                            {QStringLiteral("hardware_revision"), device.hardwareRevision},
                            {QStringLiteral("bootloader_version"), device.bootloaderVersion},
                            {QStringLiteral("software_version"), device.softwareVersion},
                            {QStringLiteral("production_date"), device.productionDate},
                            {QStringLiteral("serial_number"), device.serialNumber}});
        return ExitCode::Done;
    }
    console.result(QStringLiteral("Part number:         ") + device.partNumber);
    console.result(QStringLiteral("Hardware revision:   ") + device.hardwareRevision);
    console.result(QStringLiteral("Bootloader version:  ") + device.bootloaderVersion);
    console.result(QStringLiteral("Software version:    ") + device.softwareVersion);
    console.result(QStringLiteral("Production date:     ") + device.productionDate);
    console.result(QStringLiteral("Serial number:       ") + device.serialNumber);
    return ExitCode::Done;
}

int runConfigWrite(const CliOptions& options, Console& console)
{
    if (!isProductionDate(options.date)) {
        console.message(
            QStringLiteral("--date %1: give the production date as DDMMYY.").arg(options.date));
        return ExitCode::BadInput;
    }
    // The record's own checks (revision a number, lengths of the fields) come before the
    // password is asked for.
    const QStringList column{options.hwRev, options.serial, options.model, options.date};
    const ConfigBuildResult built = buildConfigRecord(column);
    if (!built.ok()) {
        console.message(built.error);
        return ExitCode::BadInput;
    }
    if (!admitted(options, console))
        return ExitCode::BadInput;

    TerminalPrompts prompts(console);
    BeaconLine line(console);
    if (!line.openFor(options.port))
        return ExitCode::PortFailed;
    ConfigSession session(line.port(), prompts);
    connectLog(session, console);
    std::optional<ConfigSession::Outcome> outcome;
    QObject::connect(&session, &ConfigSession::finished, &session,
                     [&outcome](ConfigSession::Outcome ended) { outcome = ended; });
    line.listen(QByteArrayLiteral("\n"), [&session](const QByteArray& received) {
        session.takeLine(fromCodePage(received));
    });
    if (!session.startWrite(column))
        return ExitCode::BadInput;

    QElapsedTimer waiting;
    waiting.start();
    bool silent = false;
    const WaitResult waited = waitUntil([&] {
        if (outcome || line.lost())
            return true;
        if (session.step() != BootloaderJob::Step::ConfigWaitInit)
            waiting.restart();
        else if (waiting.elapsed() > options.timeoutMs)
            silent = true;
        return silent;
    });
    if (!outcome) {
        const bool recordSent = session.step() == BootloaderJob::Step::ConfigReport;
        session.cancel();
        line.close();
        if (waited == WaitResult::Interrupted) {
            console.message(recordSent
                                ? QStringLiteral("Interrupted after the record was sent: read "
                                                 "the device information to see what the "
                                                 "beacon holds.")
                                : QStringLiteral("Interrupted before the record was sent: the "
                                                 "beacon keeps its configuration."));
            return ExitCode::Interrupted;
        }
        console.message(QStringLiteral("No answer from the beacon's bootloader."));
        return ExitCode::NoAnswer;
    }
    if (*outcome != ConfigSession::Outcome::Written)
        return ExitCode::Refused;
    if (console.json()) {
        console.resultJson({{QStringLiteral("result"), QStringLiteral("written")},
                            {QStringLiteral("crc32"), built.record->crcText}});
    }
    console.result(QStringLiteral("Config successfully finished."));
    console.result(QStringLiteral("CRC-32:              ") + built.record->crcText);
    return ExitCode::Done;
}
