#include "jobs/BootloaderJob.h"

#include "codec/CodePage.h"
#include "codec/Sentences.h"
#include "serial/BeaconLink.h"

const QLatin1String BootloaderJob::AnswerInitialized("$PQXY,BOO,Initialized*0E");
JobReason BootloaderJob::bootloaderSilent()
{
    return JobReason(JobReason::Code::BootloaderSilent);
}

BootloaderJob::BootloaderJob(BeaconLink& link, Prompts& prompts, QObject* parent)
    : QObject(parent), m_link(link), m_prompts(prompts)
{
    m_timer.setInterval(FirstStepMs);
    // The waits before the bootloader entry are the least the beacon needs: a coarse timer may
    // end them up to a twentieth early.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(AnswerTimeoutMs);
    connect(&m_answerTimer, &QTimer::timeout, this, [this] {
        if (isActive())
            answerTimedOut();
    });
    // Queued: the port may report a refusal from inside a write of a tick, which finishes
    // before the job is taken down.
    connect(&m_link.port(), &SerialPort::writeFailed, this, &BootloaderJob::onPortWriteFailed,
            Qt::QueuedConnection);
}

BootloaderJob::~BootloaderJob()
{
    m_link.lines().release(this);
}

JobReason BootloaderJob::writeFailedReason(const QString& reason)
{
    return JobReason(JobReason::Code::WriteFailed, {reason});
}

bool BootloaderJob::sendSentence(const QString& body)
{
    const QString sentence = frameSentence(body);
    log(QStringLiteral("-->") + sentence);
    log(QString()); // the log leaves an empty line after a sent sentence
    return m_link.port().write(toCodePage(sentence + QStringLiteral("\r\n")));
}

bool BootloaderJob::sendReset()
{
    if (sendSentence(QStringLiteral("PQXY,SET,RESET")))
        return true;
    writeFailed(m_link.port().writeFailure());
    return false;
}

bool BootloaderJob::sendEntryCommand()
{
    if (sendSentence(QStringLiteral("PQXY,BOO,QXbootload")))
        return true;
    writeFailed(m_link.port().writeFailure());
    return false;
}

bool BootloaderJob::writeFrame(const QByteArray& bytes)
{
    if (m_link.port().write(bytes))
        return true;
    writeFailed(m_link.port().writeFailure());
    return false;
}

void BootloaderJob::holdLine()
{
    m_link.lines().hold(this, [this](const QByteArray& line) { takeLine(line); });
}

void BootloaderJob::releaseLine()
{
    m_answerTimer.stop();
    m_link.lines().release(this);
}

void BootloaderJob::expectAnswer()
{
    m_answerTimer.start();
}

void BootloaderJob::answerArrived()
{
    m_answerTimer.stop();
}

void BootloaderJob::onPortWriteFailed(const QString& reason)
{
    if (isActive())
        writeFailed(reason);
}
