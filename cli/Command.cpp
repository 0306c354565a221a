#include "cli/Command.h"

#include "cli/AdminPasswordInput.h"
#include "history/HistoryRecorder.h"
#include "record/TechnicianSetting.h"

#include <QCoreApplication>

Command::Command(const CliOptions& options, Console& console, QObject* parent)
    : QObject(parent), m_options(options), m_console(console), m_prompts(console), m_line(console)
{
    // The user's --force answers the questions before a write.
    m_prompts.setAnswer(options.force);
    connect(&m_line, &BeaconLine::lost, this, [this] {
        if (!m_finishing)
            lineLost();
    });
    connect(&m_line, &BeaconLine::closed, this, [this] {
        if (m_finishing)
            lineClosed();
    });
    m_line.session().setTechnicianSource([this] { return technician(); });
    m_flushLimit.setSingleShot(true);
    m_flushLimit.setInterval(HistoryFlushLimitMs);
    connect(&m_flushLimit, &QTimer::timeout, this, [this] {
        const HistoryRecorder* recorder = m_line.session().recorder();
        if (recorder && recorder->unstored().isEmpty())
            // Stored here; only the shared history did not take them yet.
            m_console.message(tr("The service history did not answer in time: its entries are "
                                 "written when the tool runs next."));
        else
            tellUnkept(tr("the service history did not answer in time"));
        exitNow(false);
    });
}

void Command::setRecorder(HistoryRecorder* recorder)
{
    m_line.session().setRecorder(recorder);
    if (recorder)
        connect(recorder, &HistoryRecorder::flushed, this, [this] { exitNow(); });
}

void Command::lineClosed()
{
    HistoryRecorder* recorder = m_line.session().recorder();
    if (!recorder) {
        exitNow();
        return;
    }
    // Everything recorded so far is stored before the program goes; bounded, so that a
    // history that hangs never keeps the terminal, and after Ctrl+C within a second.
    m_flushLimit.setInterval(m_code == ExitCode::Interrupted ? InterruptedFlushLimitMs
                                                             : HistoryFlushLimitMs);
    m_flushLimit.start();
    recorder->flush();
}

void Command::tellUnkept(const QString& reason)
{
    const HistoryRecorder* recorder = m_line.session().recorder();
    if (!recorder || recorder->unstored().isEmpty())
        return;
    const qsizetype count = recorder->unstored().size();
    if (count == 1)
        m_console.message(tr("The entry of this job could not be kept: %1").arg(reason));
    else
        m_console.message(tr("The entries of these jobs could not be kept (jobs: %1): %2")
                              .arg(count)
                              .arg(reason));
}

void Command::exitNow(bool tell)
{
    if (!m_finishing || m_exiting)
        return;
    // The program goes: what the history could not store is lost, and the user hears it.
    if (tell && m_line.session().recorder())
        tellUnkept(m_line.session().recorder()->lastStoreFailure());
    m_exiting = true;
    m_flushLimit.stop();
    QCoreApplication::exit(m_code);
}

Command::~Command() = default;

QString Command::technician() const
{
    return m_options.technician.isEmpty() ? TechnicianSetting::load() : m_options.technician;
}

bool Command::admitted()
{
    QString error;
    bool interrupted = false;
    if (adminPasswordAccepted(m_options.adminPasswordFile, &error, &interrupted))
        return true;
    if (interrupted) {
        // Ctrl+C while the password was asked: nothing was sent, the command ends here.
        m_console.message(QCoreApplication::translate("CommandLine", "Interrupted."));
        finish(ExitCode::Interrupted);
        return false;
    }
    m_console.message(
        QCoreApplication::translate("CommandLine", "Admin command refused: %1.").arg(error));
    return false;
}

bool Command::openLine()
{
    QString reason;
    if (m_line.open(m_options.port, &reason))
        return true;
    m_console.message(reason);
    finish(ExitCode::PortFailed);
    return false;
}

void Command::finish(int code)
{
    if (m_finishing)
        return;
    m_finishing = true;
    m_code = code;
    // closed() follows at once when nothing is left to send, else once it has gone out.
    m_line.closeWhenSent();
}
