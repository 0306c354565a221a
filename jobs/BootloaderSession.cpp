#include "jobs/BootloaderSession.h"

#include "codec/CodePage.h"
#include "codec/Sentences.h"
#include "jobs/JobLog.h"
#include "jobs/Prompts.h"
#include "firmware/ShareLockedFile.h"
#include "firmware/UpdateFile.h"
#include "serial/BeaconLink.h"

#include <algorithm>
#include <optional>

#include <QCoreApplication>

namespace {

const QByteArray HeaderKeyword = QByteArrayLiteral("DataStart");
const QByteArray BlockKeyword = QByteArrayLiteral("DataNext");

// Bootloader answers, matched on the beginning of the line; what follows is ignored. The
// answers that end in a checksum are matched with it.
const QLatin1String AnswerError("$PQXY,BOO,Error");
const QLatin1String AnswerNext("$PQXY,BOO,Next*65");
const QLatin1String AnswerRepeat("$PQXY,BOO,Repeat");
const QLatin1String AnswerRestarting("$PQXY,BOO,Restarting*75");
// The restarted firmware's answer to "$PQXY,GET,MMSI".
const QLatin1String AnswerOwnMmsi("$PQXY,ANS,MMSI,");

const JobReason NotConfirmed(JobReason::Code::UpdateNotConfirmed);
const JobReason StoppedByUser(JobReason::Code::UpdateStopped);

} // namespace

BootloaderSession::BootloaderSession(BeaconLink& link, Prompts& prompts, QObject* parent)
    : BootloaderJob(link, prompts, parent)
{
    connect(&m_timer, &QTimer::timeout, this, &BootloaderSession::tick);
}

BootloaderSession::~BootloaderSession() = default;

void BootloaderSession::enterState(State next)
{
    if (next == m_state)
        return;
    qCDebug(lcJobs) << "BootloaderSession:" << m_state << "->" << next;
    m_state = next;
    // The 5 s for the bootloader's answer run only while one is due.
    if (next != State::AwaitingInitialized && next != State::AwaitingAnswer)
        answerArrived();
    switch (next) {
    case State::Resetting:
        m_timer.start(FirstStepMs);
        break;
    case State::Entering:
        m_timer.setInterval(AfterResetMs);
        break;
    case State::AwaitingInitialized:
    case State::AwaitingAnswer:
        m_timer.setInterval(TickMs);
        expectAnswer();
        break;
    case State::SendingHeader:
    case State::SendingBlock:
    case State::RepeatingBlock:
        // The bootloader is ready for the frame: the next tick comes at once instead of at the
        // end of the 100 ms (a frame and its answer take 822 ms on the wire; waiting for the
        // tick adds up to a tenth to every block). Where nothing runs the timer (a test drives
        // the steps by hand) the step waits as before.
        if (m_timer.isActive())
            m_timer.start(0);
        break;
    default:
        break;
    }
}

// ---- Starting and ending ----------------------------------------------------------------------

BootloaderJob::Start BootloaderSession::start(const QString& updateFile)
{
    m_refusal = JobReason();
    if (!m_link.port().isOpen())
        return Start::PortClosed;
    if (updateFile.isEmpty()) {
        m_refusal = JobReason(JobReason::Code::UpdateFileNotChosen);
        log(m_refusal.text());
        m_prompts.warn(m_refusal.text(), tr("Warning"));
        return Start::Refused;
    }

    // Started again during an update, the update starts over.
    m_file.reset();
    m_image.clear();
    auto file = std::make_unique<ShareLockedFile>();
    if (!file->open(updateFile, ShareLockedFile::Sharing::DenyWrite)) {
        log(tr("Failed to open %1").arg(updateFile));
        m_refusal = JobReason(JobReason::Code::UpdateFileNotOpened);
        m_prompts.warn(m_refusal.text(), tr("Warning"));
        return Start::Refused;
    }
    // The whole file is read and checked now: a file without its end of preamble, or with a
    // header cut short, would hand the bootloader something that is not an image, and a file
    // that changes during the transfer must not change what the beacon gets.
    UpdateImage image = readUpdateImage(file->file());
    if (!image.ok()) {
        log(image.problem);
        m_refusal = JobReason::plain(image.problem);
        m_prompts.warn(image.problem, tr("Warning"));
        return Start::Refused;
    }
    m_file = std::move(file);
    m_image = std::move(image.bytes);
    m_position = image.headerStart;
    m_imageStart = std::min<qint64>(m_image.size(), m_position + UpdateHeaderSize);
    m_headerSent = false;
    m_sentAtEnd = 0;
    m_sizeAtEnd = 0;

    // At least 1: a maximum of 0 would turn a progress bar into a busy indicator.
    m_progressMaximum = std::max(1, static_cast<int>(static_cast<quint32>(m_image.size() / 256)));
    Q_EMIT progressRangeChanged(m_progressMaximum);
    setProgress(0);
    holdLine();
    // A start during an update begins again from the reset.
    m_state = State::Idle;
    enterState(State::Resetting);
    log(tr("Sending Initstring."));
    return Start::Started;
}

void BootloaderSession::stop()
{
    if (!isRunning() || m_state == State::Stopping)
        return;
    // The bootloader has confirmed: only the wait for the firmware's report is given up.
    if (m_state == State::AwaitingFirmwareReport) {
        endConfirmed(QString());
        return;
    }
    log(StoppedByUser.text());
    cancelAtNextTick(Outcome::Stopped, StoppedByUser);
    // Soon, whatever the state waited for.
    m_timer.start(TickMs);
}

void BootloaderSession::abort(const JobReason& reason)
{
    if (!isRunning())
        return;
    if (m_state == State::AwaitingFirmwareReport) {
        endConfirmed(QString());
        return;
    }
    end(Outcome::Failed, reason);
}

void BootloaderSession::cancelAtNextTick(Outcome outcome, const JobReason& reason)
{
    m_stopOutcome = outcome;
    m_stopReason = reason;
    enterState(State::Stopping);
}

void BootloaderSession::end(Outcome outcome, const JobReason& reason)
{
    UpdateResult result;
    result.outcome = outcome;
    result.imageBytesSent = imageBytesSent();
    result.imageSize = imageSize();
    result.reason = reason;
    result.firmwareTouched = m_headerSent;
    m_sentAtEnd = result.imageBytesSent;
    m_sizeAtEnd = result.imageSize;
    m_file.reset();
    m_image.clear();
    m_timer.stop();
    // A confirmed update leaves the bar full; any other end takes it back to the start.
    setProgress(outcome == Outcome::Confirmed ? m_progressMaximum : 0);
    releaseLine();
    enterState(State::Done);
    Q_EMIT finished(result);
}

void BootloaderSession::endConfirmed(const QString& firmware)
{
    // The bootloader took the whole image and starts the new firmware.
    m_prompts.inform(tr("Update successfully finished."), tr("Information"),
                     Prompts::Icon::Information);
    UpdateResult result;
    result.outcome = Outcome::Confirmed;
    result.imageBytesSent = m_sentAtEnd;
    result.imageSize = m_sizeAtEnd;
    result.firmwareAfter = firmware;
    result.firmwareTouched = true;
    m_timer.stop();
    releaseLine();
    enterState(State::Done);
    Q_EMIT finished(result);
}

qint64 BootloaderSession::imageBytesSent() const
{
    if (m_image.isEmpty())
        return m_sentAtEnd;
    return std::max<qint64>(0, m_position - m_imageStart);
}

qint64 BootloaderSession::imageSize() const
{
    if (m_image.isEmpty())
        return m_sizeAtEnd;
    return m_image.size() - m_imageStart;
}

void BootloaderSession::setProgress(int value)
{
    m_progress = value;
    Q_EMIT progressChanged(value);
}

void BootloaderSession::writeFailed(const QString& reason)
{
    // The update was confirmed before: only the question about the firmware is lost.
    if (m_state == State::AwaitingFirmwareReport) {
        endConfirmed(QString());
        return;
    }
    // Nothing more goes out, and nothing may look like success.
    const JobReason failure = writeFailedReason(reason);
    log(failure.text());
    m_prompts.error(failure.text(), tr("ERROR"));
    end(Outcome::Failed, failure);
}

void BootloaderSession::answerTimedOut()
{
    // Nobody is listening: waiting longer would leave the technician in front of a window
    // that never moves.
    log(bootloaderSilent().text());
    m_prompts.warn(bootloaderSilent().text(), tr("Warning"));
    end(Outcome::BootloaderSilent, bootloaderSilent());
}

// ---- The state machine ------------------------------------------------------------------------

void BootloaderSession::tick()
{
    // A tick brought forward by an answer comes once; the steady 100 ms go on after it.
    if (m_timer.isActive() && m_timer.interval() == 0)
        m_timer.setInterval(TickMs);
    // Nothing can reach the beacon while the port is closed; the timer keeps running. A
    // confirmed update no longer waits for a report that cannot come.
    if (!m_link.port().isOpen()) {
        if (m_state == State::AwaitingFirmwareReport) {
            endConfirmed(QString());
            return;
        }
        if (m_state != State::Stopping)
            return;
    }

    switch (m_state) {
    case State::Resetting:
        if (sendReset())
            enterState(State::Entering);
        break;
    case State::Entering:
        if (sendEntryCommand())
            enterState(State::AwaitingInitialized);
        break;
    case State::SendingHeader:
        sendHeader();
        break;
    case State::SendingBlock:
        // The bootloader asked for the next block: only now is it cut from the copy.
        m_block = m_image.mid(m_position, DataBlockSize);
        m_position += m_block.size();
        sendDataBlock();
        break;
    case State::RepeatingBlock:
        sendDataBlock();
        break;
    case State::AwaitingLastFrameSent:
        lastFrameLeft();
        break;
    case State::AwaitingRestart:
        if (!m_restartDeadline.hasExpired())
            break;
        log(NotConfirmed.text());
        m_prompts.warn(NotConfirmed.text(), tr("Warning"));
        end(Outcome::NotConfirmed, NotConfirmed);
        break;
    case State::AwaitingFirmwareReport:
        if (m_reportDeadline.hasExpired()) {
            log(tr("The beacon did not report its firmware version after its restart."));
            endConfirmed(QString());
        } else if (m_nextAsk.hasExpired()) {
            askForFirmware();
        }
        break;
    case State::Stopping:
        end(m_stopOutcome, m_stopReason);
        break;
    case State::Idle:
    case State::AwaitingInitialized:
    case State::AwaitingAnswer:
    case State::Done:
        break;
    }
}

void BootloaderSession::sendHeader()
{
    // The header block is always 32 bytes long on the wire.
    m_block = m_image.mid(m_position, UpdateHeaderSize);
    m_position += m_block.size();
    if (m_block.size() < UpdateHeaderSize)
        m_block.append(QByteArray(UpdateHeaderSize - m_block.size(), '\0'));
    log(tr("--> send IV and header"));
    // From the header on, the bootloader replaces the firmware the beacon had.
    m_headerSent = true;
    if (writeFrame(HeaderKeyword + m_block))
        enterState(State::AwaitingAnswer);
}

void BootloaderSession::sendDataBlock()
{
    // A block sent again after "Repeat" counts again; the bar stops at its end.
    setProgress(std::min(m_progressMaximum, m_progress + static_cast<int>(m_block.size() / 256)));
    log(tr("--> send data block"));
    if (!writeFrame(BlockKeyword + m_block))
        return;
    if (m_position >= m_image.size()) {
        log(tr("Transmission finished"));
        m_drainDeadline.setRemainingTime(DrainBoundMs);
        enterState(State::AwaitingLastFrameSent);
    } else {
        enterState(State::AwaitingAnswer);
    }
}

void BootloaderSession::lastFrameLeft()
{
    // The bootloader checks the image before it answers. The wait starts once the last frame
    // has left the port: at 19200 baud it may still be on its way. An adapter that stopped
    // taking bytes is given as long as a close would wait for it, then the wait starts anyway.
    if (!m_link.port().allSent() && !m_drainDeadline.hasExpired())
        return;
    m_restartDeadline.setRemainingTime(m_restartTimeoutMs);
    log(tr("Waiting for the beacon to restart."));
    enterState(State::AwaitingRestart);
}

// ---- The bootloader's answers -----------------------------------------------------------------

void BootloaderSession::takeLine(const QByteArray& received)
{
    const QString line = fromCodePage(received);
    log(line);

    if (m_state == State::AwaitingFirmwareReport) {
        takeFirmwareReport(line);
        return;
    }
    if (line.startsWith(AnswerInitialized) && m_state == State::AwaitingInitialized) {
        // One "Initialized" per entry: a second one must neither stand in for the answer the
        // next frame waits for nor push the update past its end.
        log(tr("Got init sequence."));
        enterState(State::SendingHeader);
        return;
    }
    if (line.startsWith(AnswerError) && isRunning() && m_state != State::Stopping) {
        log(tr("Data corrupted - Cancel."));
        const JobReason corrupted(JobReason::Code::DataCorrupted);
        m_prompts.error(corrupted.text(), tr("ERROR"));
        // The transfer is cancelled: the next tick lets go of the file and the line.
        cancelAtNextTick(Outcome::Cancelled, corrupted);
        return;
    }
    if (line.startsWith(AnswerNext) && m_state == State::AwaitingAnswer) {
        enterState(State::SendingBlock);
        return;
    }
    if (line.startsWith(AnswerRepeat) && m_state == State::AwaitingAnswer) {
        enterState(State::RepeatingBlock);
        return;
    }
    if (line.startsWith(AnswerRestarting) && isRunning() && m_state != State::Stopping) {
        beaconRestarted();
        return;
    }
    // Anything else (a "Next" once the image is out, a second "Initialized", ...) is only
    // logged.
    qCDebug(lcJobs) << "BootloaderSession: a line in" << m_state << "is ignored:" << line;
}

void BootloaderSession::beaconRestarted()
{
    if (m_state == State::AwaitingLastFrameSent || m_state == State::AwaitingRestart) {
        // The bootloader took the whole image and starts the new firmware; the firmware itself
        // tells what it is. The file is let go now.
        m_sentAtEnd = imageBytesSent();
        m_sizeAtEnd = imageSize();
        m_file.reset();
        m_image.clear();
        setProgress(m_progressMaximum);
        m_reportDeadline.setRemainingTime(m_firmwareReportTimeoutMs);
        enterState(State::AwaitingFirmwareReport);
        m_timer.start(TickMs);
        askForFirmware();
        return;
    }
    // Blocks were still to come: the beacon runs whatever it had before, or nothing.
    const JobReason restarted(JobReason::Code::RestartedEarly);
    m_prompts.error(restarted.text(), tr("ERROR"));
    end(Outcome::Failed, restarted);
}

// ---- What the restarted beacon runs -----------------------------------------------------------

void BootloaderSession::askForFirmware()
{
    // The request of a Load: nothing is written. A refusal of the port ends the wait.
    m_nextAsk.setRemainingTime(FirmwareAskEveryMs);
    sendSentence(QStringLiteral("PQXY,GET,MMSI"));
}

void BootloaderSession::takeFirmwareReport(const QString& line)
{
    if (!line.startsWith(AnswerOwnMmsi)) {
        qCDebug(lcJobs) << "BootloaderSession: a line in" << m_state << "is ignored:" << line;
        return;
    }
    // The classification never looks at the line's last character (the CR of a line as the
    // port delivers it): a line without one gets a stand-in.
    QStringList fields;
    classifySentence(line + QLatin1Char('\r'), fields);
    const QString version = parseOwnMmsiAnswer(fields).softwareVersion;
    if (version.isEmpty())
        log(tr("The beacon reports no firmware version (older firmware)."));
    else
        log(tr("The beacon reports firmware %1 after its restart.").arg(version));
    endConfirmed(version);
}
