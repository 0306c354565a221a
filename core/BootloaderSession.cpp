#include "core/BootloaderSession.h"

#include "core/Prompts.h"
#include "firmware/ShareLockedFile.h"
#include "firmware/UpdateFile.h"
#include "serial/SerialPort.h"

#include <algorithm>
#include <optional>

namespace {

const QByteArray HeaderKeyword = QByteArrayLiteral("DataStart");
const QByteArray BlockKeyword = QByteArrayLiteral("DataNext");

// Bootloader answers, matched on the beginning of the line; what follows is ignored. The
// answers that end in a checksum are matched with it.
const QLatin1String AnswerError("$PQXY,BOO,Error");
const QLatin1String AnswerNext("$PQXY,BOO,Next*65");
const QLatin1String AnswerRepeat("$PQXY,BOO,Repeat");
const QLatin1String AnswerRestarting("$PQXY,BOO,Restarting*75");

const QString NotConfirmedText =
    QStringLiteral("The beacon did not confirm the update. Check its firmware version with Load.");

} // namespace

BootloaderSession::BootloaderSession(SerialPort& port, Prompts& prompts, QObject* parent)
    : BootloaderJob(port, prompts, parent)
{
    connect(&m_timer, &QTimer::timeout, this, &BootloaderSession::tick);
}

BootloaderSession::~BootloaderSession() = default;

// ---- Starting and ending ----------------------------------------------------------------------

bool BootloaderSession::start(const QString& updateFile)
{
    if (!m_port.isOpen()) {
        log(QStringLiteral("Please press \"Connect\" to COM-Port first."));
        m_prompts.warn(QStringLiteral("Close this window and then \"Connect\" to COM-Port first."),
                       QStringLiteral("Warning"));
        return false;
    }
    if (updateFile.isEmpty()) {
        const QString text = QStringLiteral("Please choose \"Update file\" first.");
        log(text);
        m_prompts.warn(text, QStringLiteral("Warning"));
        return false;
    }

    // Started again during an update, the update starts over.
    closeUpdateFile();
    auto file = std::make_unique<ShareLockedFile>();
    if (!file->open(updateFile, ShareLockedFile::Sharing::DenyWrite)) {
        log(QStringLiteral("Failed to open ") + updateFile);
        m_step = Step::Idle;
        m_prompts.warn(QStringLiteral("Please open update file!"), QStringLiteral("Warning"));
        return false;
    }
    // A file without its end of preamble, or with a header cut short, would hand the
    // bootloader something that is not an image: refuse it before anything is sent.
    if (const std::optional<QString> problem = checkUpdateFile(file->file())) {
        log(*problem);
        m_step = Step::Idle;
        m_prompts.warn(*problem, QStringLiteral("Warning"));
        return false;
    }
    m_file = std::move(file);
    m_imageStart = std::min(m_file->file().size(), m_file->file().pos() + UpdateHeaderSize);

    // At least 1: a maximum of 0 would turn a progress bar into a busy indicator.
    m_progressMaximum =
        std::max(1, static_cast<int>(static_cast<quint32>(m_file->file().size() / 256)));
    Q_EMIT progressRangeChanged(m_progressMaximum);
    setProgress(0);
    m_step = Step::SendReset;
    m_lastBlockSent = false;
    m_restartWaitStarted = false;
    m_outcome = Outcome::Cancelled;
    m_timer.setInterval(1000);
    m_timer.start();
    log(QStringLiteral("Sending Initstring."));
    return true;
}

void BootloaderSession::endTransfer()
{
    closeUpdateFile();
    m_step = Step::Idle;
    m_lastBlockSent = false;
    m_restartWaitStarted = false;
    setProgress(0);
    m_timer.stop();
    // A close would drop what the port has not written yet: the last block must still reach
    // the beacon whole.
    if (m_port.isOpen())
        m_port.finishAndClose();
}

void BootloaderSession::cancel()
{
    closeUpdateFile();
    m_step = Step::Idle;
    m_lastBlockSent = false;
    m_restartWaitStarted = false;
    m_timer.stop();
}

void BootloaderSession::end(Outcome outcome)
{
    endTransfer();
    Q_EMIT finished(outcome);
}

qint64 BootloaderSession::imageBytesSent() const
{
    return m_file ? std::max<qint64>(0, m_file->file().pos() - m_imageStart) : 0;
}

qint64 BootloaderSession::imageSize() const
{
    return m_file ? m_file->file().size() - m_imageStart : 0;
}

void BootloaderSession::closeUpdateFile()
{
    m_file.reset();
}

void BootloaderSession::setProgress(int value)
{
    m_progress = value;
    Q_EMIT progressChanged(value);
}

void BootloaderSession::writeFailed(const QString& reason)
{
    // Nothing more goes out, and nothing may look like success.
    const QString text = writeFailedText(reason);
    log(text);
    endTransfer();
    m_prompts.error(text, QStringLiteral("ERROR"));
    Q_EMIT finished(Outcome::Failed);
}

// ---- The step machine -------------------------------------------------------------------------

void BootloaderSession::tick()
{
    // Nothing can reach the beacon while the port is closed; the timer keeps running.
    if (!m_port.isOpen())
        return;
    if (tickBootloaderEntry(Step::SendReset))
        return;

    switch (m_step) {
    case Step::SendHeader:
        if (!m_file) {
            m_step = Step::Idle;
            break;
        }
        // The header block is always 32 bytes long on the wire.
        m_block = m_file->file().read(UpdateHeaderSize);
        if (m_block.size() < UpdateHeaderSize)
            m_block.append(QByteArray(UpdateHeaderSize - m_block.size(), '\0'));
        log(QStringLiteral("--> send IV and header"));
        if (writeFrame(HeaderKeyword + m_block))
            m_step = Step::WaitNext;
        break;
    case Step::SendNextBlock:
        if (!m_file) {
            m_step = Step::Idle;
            break;
        }
        // A beacon that asks for more once the block ending the file has gone gets nothing:
        // an empty frame would be taken for one more block.
        if (m_lastBlockSent) {
            m_step = Step::WaitRestart;
            break;
        }
        // The bootloader asked for the next block: only now is it read.
        m_block = m_file->file().read(DataBlockSize);
        sendDataBlock();
        break;
    case Step::SendBlockAgain:
        sendDataBlock();
        break;
    case Step::WaitRestart:
        waitForRestart();
        break;
    case Step::CleanUp:
        // Closing must not cut off what is still on its way: wait, tick by tick, until the port
        // has handed everything to the wire.
        if (m_port.allSent())
            end(m_outcome);
        break;
    default:
        break;
    }
}

void BootloaderSession::sendDataBlock()
{
    if (!m_file) {
        m_step = Step::Idle;
        return;
    }
    // A block sent again after "Repeat" counts again; the bar stops at its end.
    setProgress(std::min(m_progressMaximum, m_progress + static_cast<int>(m_block.size() / 256)));
    log(QStringLiteral("--> send data block"));
    if (!writeFrame(BlockKeyword + m_block))
        return;
    const QFile& file = m_file->file();
    if (file.pos() == file.size()) {
        log(QStringLiteral("Transmission finished"));
        m_lastBlockSent = true;
        m_restartWaitStarted = false;
        m_drainDeadline.setRemainingTime(DrainBoundMs);
        m_step = Step::WaitRestart;
    } else {
        m_step = Step::WaitNext;
    }
}

void BootloaderSession::waitForRestart()
{
    // The bootloader checks the image before it answers. The wait starts once the last frame
    // has left the port: at 19200 baud it may still be on its way. An adapter that stopped
    // taking bytes is given as long as a close would wait for it, then the wait starts anyway.
    if (!m_restartWaitStarted) {
        if (!m_port.allSent() && !m_drainDeadline.hasExpired())
            return;
        m_restartWaitStarted = true;
        m_restartDeadline.setRemainingTime(m_restartTimeoutMs);
        log(QStringLiteral("Waiting for the beacon to restart."));
        return;
    }
    if (!m_restartDeadline.hasExpired())
        return;
    log(NotConfirmedText);
    // A "Restarting" that arrives while the warning is open is late: it is only logged.
    m_timer.stop();
    m_lastBlockSent = false;
    m_step = Step::CleanUp;
    m_prompts.warn(NotConfirmedText, QStringLiteral("Warning"));
    end(Outcome::NotConfirmed);
}

// ---- The bootloader's answers -----------------------------------------------------------------

void BootloaderSession::takeLine(const QString& line)
{
    beginHandler(line);

    // Each test stands on its own; every one that matches acts.
    takeInitialized(line, Step::WaitInitialized);
    if (line.startsWith(AnswerError)) {
        log(QStringLiteral("Data corrupted - Cancel."));
        m_prompts.error(QStringLiteral("Data corrupted - Cancel"), QStringLiteral("ERROR"));
        // The transfer is cancelled: the next tick lets go of the file and the port.
        m_lastBlockSent = false;
        m_outcome = Outcome::Cancelled;
        m_step = Step::CleanUp;
    }
    if (line.startsWith(AnswerNext))
        m_step = Step::SendNextBlock;
    if (line.startsWith(AnswerRepeat))
        m_step = Step::SendBlockAgain;
    if (line.startsWith(AnswerRestarting))
        beaconRestarted();
}

void BootloaderSession::beaconRestarted()
{
    if (m_lastBlockSent) {
        // The bootloader took the whole image and starts the new firmware.
        m_timer.stop();
        m_lastBlockSent = false;
        m_step = Step::CleanUp;
        m_prompts.inform(QStringLiteral("Update successfully finished."),
                         QStringLiteral("Information"), Prompts::Icon::Information);
        end(Outcome::Confirmed);
        return;
    }
    // Only a transfer holds the update file: stray bootloader words may move the step of an
    // idle session, but no update was cut short there.
    const int step = static_cast<int>(m_step);
    if (m_file && step >= 1 && step <= 8) {
        // Blocks were still to come: the beacon runs whatever it had before, or nothing.
        endTransfer();
        m_prompts.error(QStringLiteral("The beacon restarted before the update was complete."),
                        QStringLiteral("ERROR"));
        Q_EMIT finished(Outcome::Failed);
    }
    // Idle, or a transfer already cancelled: the line is only logged.
}
