#include "history/HistorySender.h"

#include "history/HistoryConnection.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// A stored entry tries again after a failure only once this much time has passed.
constexpr qint64 RetryGapMs = 1000;
// Entries read from the outbox at a time.
constexpr int Batch = 50;

} // namespace

HistorySender::HistorySender(const HistoryLocation& local, const HistoryLocation& shared,
                             int retryIntervalMs, const std::atomic<bool>& stopping)
    : m_localLocation(local), m_sharedLocation(shared), m_stopping(stopping)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryIntervalMs);
    connect(&m_retry, &QTimer::timeout, this, [this] { trySending(true); });
}

// Runs on the sender's thread (the thread's end deletes it), where its connections were made.
HistorySender::~HistorySender() = default;

void HistorySender::entryStored()
{
    trySending(false);
}

void HistorySender::flush()
{
    trySending(false);
    Q_EMIT flushReached();
}

void HistorySender::finish()
{
    m_retry.stop();
    QThread::currentThread()->quit();
}

void HistorySender::trySending(bool always)
{
    if (m_stopping)
        return;
    if (!always && m_sinceFailure.isValid() && m_sinceFailure.elapsed() < RetryGapMs)
        return; // the timer tries again
    QString error;
    switch (sendWaiting(&error)) {
    case Outcome::AllSent:
        m_sinceFailure.invalidate();
        m_retry.stop();
        m_toldProblem = false;
        return;
    case Outcome::Stopped:
        return;
    case Outcome::Unreachable:
        if (!m_toldUnreachable) {
            m_toldUnreachable = true;
            Q_EMIT unreachable(HistoryRecorder::UnreachableMessage, error);
        }
        break;
    case Outcome::Failed:
        if (!m_toldProblem) {
            m_toldProblem = true;
            Q_EMIT problem(
                QCoreApplication::translate("ServiceHistory",
                                            "The service history could not be sent to the shared "
                                            "database (%1). The entries are kept on this "
                                            "computer and sent later.")
                    .arg(error));
        }
        break;
    }
    m_sinceFailure.start();
    m_retry.start();
}

bool HistorySender::openShared(QString* error)
{
    if (m_shared && m_shared->isOpen())
        return true;
    m_shared = std::make_unique<HistoryConnection>();
    return m_shared->open(m_sharedLocation, error);
}

HistorySender::Outcome HistorySender::sendWaiting(QString* error)
{
    if (!m_local || !m_local->isOpen()) {
        m_local = std::make_unique<HistoryConnection>();
        if (!m_local->open(m_localLocation, error)) {
            m_local.reset();
            return Outcome::Failed;
        }
    }
    const auto notOpened = [this] {
        const bool refused = m_shared->lastFailure() == HistoryConnection::Failure::Refused;
        m_shared.reset();
        return refused ? Outcome::Failed : Outcome::Unreachable;
    };
    HistoryStore outbox(*m_local);
    for (;;) {
        error->clear();
        const QList<HistoryEntry> waiting = outbox.waitingToBeSent(Batch, error);
        if (waiting.isEmpty())
            return error->isEmpty() ? Outcome::AllSent : Outcome::Failed;
        for (const HistoryEntry& entry : waiting) {
            if (m_stopping)
                return Outcome::Stopped;
            if (!openShared(error))
                return notOpened();
            if (!HistoryStore(*m_shared).add(entry, HistoryStore::Sending::None, error)) {
                // A connection the server dropped (it was restarted) fails its next statement:
                // one more try on a new connection before giving up for now.
                m_shared.reset();
                if (!openShared(error))
                    return notOpened();
                if (!HistoryStore(*m_shared).add(entry, HistoryStore::Sending::None, error)) {
                    m_shared.reset();
                    return Outcome::Failed;
                }
            }
            m_toldUnreachable = false; // it answers again: a later outage is told again
            if (!outbox.markSent(entry.id, error)) {
                // Sent but still in the outbox: sent again later and ignored there.
                m_local.reset();
                return Outcome::Failed;
            }
            Q_EMIT sent(entry.id);
        }
    }
}
