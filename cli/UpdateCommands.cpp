// update and dk-update: the firmware update through the bootloader, and the DK road.
#include "cli/UpdateCommands.h"

#include "cli/CommandOptions.h"
#include "cli/MmsiOutput.h"

#include "firmware/UpdateFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

namespace {

// Runs the two firmware commands and turns the way they end into console text and an exit code.
// Both check the update file, open the line and create the session, in that order, so a bad file
// is refused before the port is opened. The plain update starts the bootloader transfer at once;
// the other one converts the MMSI first and starts the same transfer from a signal. While a job
// runs, Ctrl+C and a lost line set a flag and stop it, and that flag chooses the message and the
// code once the job's end is reported.
QString stoppedUpdate()
{
    return QCoreApplication::translate(
        "CommandLine",
        "The firmware update was stopped before the beacon confirmed it: the beacon may have no "
        "working firmware now. Its bootloader takes a new update: run the update again.");
}

} // namespace

FirmwareCommand::FirmwareCommand(const CliOptions& options, Console& console, QObject* parent)
    : Command(options, console, parent),
      m_progress(console.progressStream(), UpdateProgress::stderrIsTerminal())
{
    // value(0) gives an empty path when no argument is there, where at(0) would assert.
    m_path = options.positional.value(0);
}

// A failure is told here, but the command is not finished: the caller does that with BadInput.
// Success also fills m_version, which is passed on with the path when the transfer starts.
bool FirmwareCommand::checkFile()
{
    // A pipe or a device is refused before it is opened: opening or reading it would not end.
    if (const std::optional<QString> problem = updateFileProblem(m_path)) {
        m_console.message(
            QCoreApplication::translate("CommandLine", "Cannot read the update file %1: %2")
                .arg(m_path, *problem));
        return false;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_console.message(
            QCoreApplication::translate("CommandLine", "Cannot read the update file %1: %2")
                .arg(m_path, file.errorString()));
        return false;
    }
    if (const std::optional<QString> problem = checkUpdateFile(file)) {
        m_console.message(QStringLiteral("%1: %2").arg(m_path, *problem));
        return false;
    }
    // The file's name and version go into the history with the update.
    file.seek(0);
    // The preamble is read again from the first byte. A file that names no version leaves
    // m_version empty and still passes.
    m_version = readUpdatePreamble(file).version.value_or(QString());
    return true;
}

// Needs an open line, because it takes the address of the update job inside the line's session;
// the command does not own it. Until then m_session is null, which interrupted() and lineLost()
// test for.
void FirmwareCommand::createSession()
{
    m_session = &m_line.session().update();
    // The bootloader paces the transfer; one that keeps silent for the whole --timeout means
    // nobody is listening.
    m_session->setAnswerTimeout(m_options.timeoutMs);
    connect(m_session, &BootloaderJob::logLine, this, [this](const QString& text) {
        if (!text.isEmpty())
            m_console.detail(text);
    });
    // Signals that come while no update file is open are dropped, so the bar is not drawn from
    // sizes without a file.
    connect(m_session, &BootloaderSession::progressChanged, this, [this] {
        if (m_session->updateFileOpen())
            m_progress.show(m_session->imageBytesSent(), m_session->imageSize());
    });
}

// With a running job the exit is left to its end signal, so that reportUpdate() can say what the
// beacon may be left with. Without one no such signal would come, so the command ends here.
void FirmwareCommand::interrupted()
{
    m_interrupted = true;
    if (m_session && m_session->isRunning())
        m_session->stop();
    else
        finish(ExitCode::Interrupted);
}

// The flag is set before the abort, so it already holds should the job end inside that call.
void FirmwareCommand::lineLost()
{
    m_lost = true;
    if (m_session)
        m_session->abort(JobReason(JobReason::Code::ConnectionLost));
}

// The order of the tests decides: the user's stop, the lost line, the silent bootloader, then the
// job's own verdict. An interrupt that came too late does not match Stopped: a confirmed update
// still ends with Done although m_interrupted is set.
void FirmwareCommand::reportUpdate(const UpdateResult& result, const QString& confirmedLine,
                                   const QString& notConfirmedLine)
{
    m_progress.finish();
    if (m_interrupted && result.outcome == UpdateResult::Outcome::Stopped) {
        m_console.message(
            QCoreApplication::translate("CommandLine", "Interrupted. %1").arg(stoppedUpdate()));
        finish(ExitCode::Interrupted);
        return;
    }
    if (m_lost) {
        m_console.message(stoppedUpdate());
        finish(ExitCode::NoAnswer);
        return;
    }
    if (result.outcome == UpdateResult::Outcome::BootloaderSilent) {
        m_console.message(
            QCoreApplication::translate("CommandLine", "No answer from the beacon's bootloader."));
        finish(ExitCode::NoAnswer);
        return;
    }
    const bool confirmed = result.confirmed();
    if (m_console.json()) {
        const char* outcome = confirmed ? "confirmed"
                              : result.outcome == UpdateResult::Outcome::NotConfirmed
                                  ? "not confirmed"
                                  : "failed";
        m_console.resultJson(
            {{QStringLiteral("result"), QString::fromLatin1(outcome)},
             {QStringLiteral("message"), confirmed ? confirmedLine : m_prompts.lastProblem()}});
    }
    if (confirmed) {
        m_console.result(confirmedLine);
        finish(ExitCode::Done);
        return;
    }
    // The plain update passes an empty line and prints nothing more here. Failed and not confirmed
    // share the code Refused.
    if (!notConfirmedLine.isEmpty())
        m_console.result(notConfirmedLine);
    finish(ExitCode::Refused);
}

// ---- update -----------------------------------------------------------------------------------

void UpdateCommand::start()
{
    if (!checkFile()) {
        finish(ExitCode::BadInput);
        return;
    }
    if (!openLine())
        return;
    createSession();
    // Connected before the start below, so an early end is not missed.
    connect(m_session, &BootloaderSession::finished, this, [this](const UpdateResult& r) {
        reportUpdate(r, QCoreApplication::translate("CommandLine", "Update successfully finished."),
                     QString());
    });
    if (m_line.session().startFirmwareUpdate(m_prompts, m_path, m_version) !=
        BootloaderJob::Start::Started)
        finish(ExitCode::BadInput);
}

// ---- dk-update --------------------------------------------------------------------------------

void DkUpdateCommand::start()
{
    if (!checkFile()) {
        finish(ExitCode::BadInput);
        return;
    }
    if (!openLine())
        return;
    // The transfer's own end is not connected here: it arrives through DkUpdate::finished, inside
    // the DkResult.
    createSession();
    BeaconSession& session = m_line.session();
    connect(&session.scan(), &MmsiScan::logLine, this,
            [this](const QString& text) { m_console.detail(text); });
    m_dkUpdate = &session.dkUpdate();
    connect(m_dkUpdate, &DkUpdate::readyForFirmwareUpdate, this,
            &DkUpdateCommand::convertedMmsiWritten);
    connect(m_dkUpdate, &DkUpdate::finished, this, &DkUpdateCommand::dkUpdateEnded);
    session.startDkUpdate(m_prompts);
}

// Runs between the two halves of the job. The result of the transfer started here comes later, in
// dkUpdateEnded().
void DkUpdateCommand::convertedMmsiWritten(const QString& convertedMmsi)
{
    m_console.result(QCoreApplication::translate("CommandLine", "Programming successful."));
    m_console.result(resultLabel(QCoreApplication::translate("CommandLine", "Own MMSI:")) +
                     convertedMmsi);
    m_console.result(QCoreApplication::translate("CommandLine", "Start Bootload."));
    // The same line, straight on into the bootloader.
    m_line.session().startFirmwareUpdate(m_prompts, m_path, m_version);
}

// Replaces the base version because the job to stop is the whole DkUpdate; stopping the bootloader
// session alone would miss the conversion.
void DkUpdateCommand::interrupted()
{
    m_interrupted = true;
    if (m_dkUpdate && m_dkUpdate->isRunning())
        m_dkUpdate->abandon();
    else
        finish(ExitCode::Interrupted);
}

// During the transfer the session is aborted with the reason; before it, the conversion is
// abandoned. m_dkUpdate is set after createSession(), so m_session is valid whenever m_dkUpdate
// is.
void DkUpdateCommand::lineLost()
{
    m_lost = true;
    if (m_dkUpdate && m_dkUpdate->state() == DkUpdate::State::Updating)
        m_session->abort(JobReason(JobReason::Code::ConnectionLost));
    else if (m_dkUpdate)
        m_dkUpdate->abandon();
}

void DkUpdateCommand::dkUpdateEnded(const DkResult& result)
{
    if (result.outcome == DkResult::Outcome::ConversionFailed) {
        conversionFailed(result.conversion);
        return;
    }
    if (!result.update) {
        // The session refused to start (its reason was told).
        finish(m_interrupted ? ExitCode::Interrupted : ExitCode::BadInput);
        return;
    }
    reportUpdate(*result.update, QCoreApplication::translate("CommandLine", "Bootload finished."),
                 QCoreApplication::translate("CommandLine", "Bootload not confirmed."));
}

// The flags are tested before the outcome: once cut short, the write may or may not have reached
// the beacon, so the user is told to read it. With both flags set, the interrupt wins.
void DkUpdateCommand::conversionFailed(const ScanResult& conversion)
{
    if (m_interrupted || m_lost) {
        const QString left = QCoreApplication::translate(
            "CommandLine", "The beacon may hold its old or its converted MMSI: "
                           "read it with \"orvalo-cli read\".");
        m_console.message(
            m_interrupted ? QCoreApplication::translate("CommandLine", "Interrupted. %1").arg(left)
                          : left);
        finish(m_interrupted ? ExitCode::Interrupted : ExitCode::NoAnswer);
        return;
    }
    switch (conversion.outcome) {
    case ScanResult::Outcome::NoAnswer:
        m_console.message(conversion.reason.text());
        finish(ExitCode::NoAnswer);
        return;
    case ScanResult::Outcome::DkRefused:
        finish(ExitCode::Refused); // the warning said why
        return;
    default:
        m_console.message(JobReason(JobReason::Code::ProgrammingFailed).text());
        finish(ExitCode::Refused);
        return;
    }
}

// ---- declarations ------------------------------------------------------------------------------

const CommandDeclaration& UpdateCommand::declaration()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. QT_TRANSLATE_NOOP only marks the text; it is translated where it is shown.
    static const CommandDeclaration command{
        .name = QStringLiteral("update"),
        .description = QT_TRANSLATE_NOOP(
            "CommandLine", "updates the firmware through the bootloader, with the restart "
                           "confirmation"),
        .synopsis = QStringLiteral("--port P FILE"),
        .options = {OptionUse::required(CommandOptions::port()),
                    OptionUse::optional(CommandOptions::json())},
        .argument = CommandOptions::updateFile(),
        .create = &makeCommand<UpdateCommand>,
    };
    return command;
}

const CommandDeclaration& DkUpdateCommand::declaration()
{
    static const CommandDeclaration command{
        .name = QStringLiteral("dk-update"),
        .description = QT_TRANSLATE_NOOP(
            "CommandLine", "converts the own MMSI to the man-overboard prefix 972, verifies it, "
                           "then updates the firmware"),
        .synopsis = QStringLiteral("--port P FILE"),
        .options = {OptionUse::required(CommandOptions::port()),
                    OptionUse::optional(CommandOptions::json())},
        .argument = CommandOptions::updateFile(),
        .create = &makeCommand<DkUpdateCommand>,
    };
    return command;
}
