// update and dk-update: the firmware update through the bootloader, and the DK road.
#include "cli/BeaconReading.h"
#include "cli/Commands.h"
#include "cli/TerminalPrompts.h"
#include "firmware/UpdateFile.h"

#include <QFile>
#include <QJsonObject>

namespace {

const QString StoppedUpdate = QStringLiteral(
    "The firmware update was stopped before the beacon confirmed it: the beacon may have no "
    "working firmware now. Its bootloader takes a new update: run the update again.");

// An update file is checked before anything reaches the beacon.
bool checkFile(const QString& path, Console& console)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        console.message(
            QStringLiteral("Cannot read the update file %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (const std::optional<QString> problem = checkUpdateFile(file)) {
        console.message(QStringLiteral("%1: %2").arg(path, *problem));
        return false;
    }
    return true;
}

// Reports how an update ended; the exit code.
int reportUpdate(const UpdateRun& run, Console& console, const TerminalPrompts& prompts,
                 const QString& confirmedLine, const QString& notConfirmedLine)
{
    switch (run.end) {
    case JobEnd::Refused:
        return ExitCode::BadInput;
    case JobEnd::NoAnswer:
        console.message(QStringLiteral("No answer from the beacon's bootloader."));
        return ExitCode::NoAnswer;
    case JobEnd::Interrupted:
        console.message(QStringLiteral("Interrupted. ") + StoppedUpdate);
        return ExitCode::Interrupted;
    case JobEnd::Lost:
        console.message(StoppedUpdate);
        return ExitCode::NoAnswer;
    case JobEnd::Finished:
        break;
    }
    const bool confirmed = run.outcome == BootloaderSession::Outcome::Confirmed;
    if (console.json()) {
        const char* result = confirmed ? "confirmed"
                             : run.outcome == BootloaderSession::Outcome::NotConfirmed
                                 ? "not confirmed"
                                 : "failed";
        console.resultJson(
            {{QStringLiteral("result"), QString::fromLatin1(result)},
             {QStringLiteral("message"), confirmed ? confirmedLine : prompts.lastProblem()}});
    }
    if (confirmed) {
        console.result(confirmedLine);
        return ExitCode::Done;
    }
    if (!notConfirmedLine.isEmpty())
        console.result(notConfirmedLine);
    return ExitCode::Refused;
}

} // namespace

int runUpdate(const CliOptions& options, Console& console)
{
    const QString path = options.positional.value(0);
    if (!checkFile(path, console))
        return ExitCode::BadInput;
    TerminalPrompts prompts(console);
    BeaconLine line(console);
    if (!line.openFor(options.port))
        return ExitCode::PortFailed;
    const UpdateRun run = runUpdate(line, console, prompts, path, options.timeoutMs);
    return reportUpdate(run, console, prompts, QStringLiteral("Update successfully finished."),
                        QString());
}

int runDkUpdate(const CliOptions& options, Console& console)
{
    const QString path = options.positional.value(0);
    if (!checkFile(path, console))
        return ExitCode::BadInput;
    TerminalPrompts prompts(console);
    BeaconLine line(console);
    if (!line.openFor(options.port))
        return ExitCode::PortFailed;
    MmsiScan scan(line.port(), prompts);
    QObject::connect(&scan, &MmsiScan::logLine, &scan,
                     [&console](const QString& text) { console.detail(text); });
    const ScanRun run = runScan(line, scan, [&scan] {
        scan.startDkConversion();
        return true;
    });
    if (run.end != JobEnd::Finished)
        return scanStopped(run, console,
                           QStringLiteral("The beacon may hold its old or its converted MMSI: read "
                                          "it with \"orvalo-cli read\"."));
    switch (run.outcome) {
    case MmsiScan::Outcome::NoAnswer:
        console.message(QStringLiteral("No information! Please check COM-Port."));
        return ExitCode::NoAnswer;
    case MmsiScan::Outcome::DkRefused:
        return ExitCode::Refused; // the warning said why
    case MmsiScan::Outcome::DkConverted:
        break;
    default:
        console.message(QStringLiteral("FAIL: Programming failed!"));
        return ExitCode::Refused;
    }
    console.result(QStringLiteral("Programming successful."));
    console.result(QStringLiteral("Own MMSI:          ") + scan.ownMmsi());
    console.result(QStringLiteral("Start Bootload."));
    const UpdateRun update = runUpdate(line, console, prompts, path, options.timeoutMs);
    return reportUpdate(update, console, prompts, QStringLiteral("Bootload finished."),
                        QStringLiteral("Bootload not confirmed."));
}
