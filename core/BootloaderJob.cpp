#include "core/BootloaderJob.h"

#include "codec/CodePage.h"
#include "codec/Sentences.h"
#include "serial/SerialPort.h"

#include <QCoreApplication>

const QLatin1String BootloaderJob::AnswerInitialized("$PQXY,BOO,Initialized*0E");

namespace {

// The beacon needs a moment after its reset before it listens for the bootloader.
constexpr int AfterResetMs = 800;
constexpr int BootloaderTickMs = 100;

} // namespace

BootloaderJob::BootloaderJob(SerialPort& port, Prompts& prompts, QObject* parent)
    : QObject(parent), m_port(port), m_prompts(prompts)
{
    m_timer.setObjectName(QStringLiteral("Timer_BootL"));
    m_timer.setInterval(1000);
    // Queued: the port may report a refusal from inside a write of a tick, which finishes
    // before the job is taken down.
    connect(&m_port, &SerialPort::writeFailed, this, &BootloaderJob::onPortWriteFailed,
            Qt::QueuedConnection);
}

BootloaderJob::~BootloaderJob() = default;

QString BootloaderJob::writeFailedText(const QString& reason)
{
    return QStringLiteral("Writing to the beacon failed: ") + reason;
}

bool BootloaderJob::sendSentence(const QString& body)
{
    const QString sentence = frameSentence(body) + QStringLiteral("\r\n");
    log(QStringLiteral("-->") + sentence);
    return m_port.write(toCodePage(sentence));
}

bool BootloaderJob::writeFrame(const QByteArray& bytes)
{
    if (m_port.write(bytes))
        return true;
    writeFailed(m_port.writeFailure());
    return false;
}

void BootloaderJob::onPortWriteFailed(const QString& reason)
{
    if (isActive())
        writeFailed(reason);
}

bool BootloaderJob::tickBootloaderEntry(Step reset)
{
    const int base = static_cast<int>(reset);
    switch (static_cast<int>(m_step) - base) {
    case 0:
        if (!sendSentence(QStringLiteral("PQXY,SET,RESET"))) {
            writeFailed(m_port.writeFailure());
            return true;
        }
        m_step = Step(base + 1);
        m_timer.setInterval(AfterResetMs);
        return true;
    case 1:
        if (!sendSentence(QStringLiteral("PQXY,BOO,QXbootload"))) {
            writeFailed(m_port.writeFailure());
            return true;
        }
        m_step = Step(base + 2);
        m_timer.setInterval(BootloaderTickMs);
        return true;
    case 2:
        // Waiting for the bootloader's "Initialized".
        return true;
    default:
        return false;
    }
}

bool BootloaderJob::takeInitialized(const QString& line, Step waiting)
{
    // A second "Initialized" must neither stand in for the answer the next frame waits for
    // nor push the job past its end.
    if (m_step != waiting || !line.startsWith(AnswerInitialized))
        return false;
    log(QStringLiteral("Got init sequence."));
    m_step = Step(static_cast<int>(waiting) + 1);
    return true;
}

void BootloaderJob::beginHandler(const QString& line)
{
    log(line.isEmpty() ? QString() : line.chopped(1));
    // Repaints and timer ticks may run here; the handler then acts on the step they left.
    QCoreApplication::processEvents();
}
