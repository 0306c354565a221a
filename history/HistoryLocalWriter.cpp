#include "history/HistoryLocalWriter.h"

#include "history/HistoryConnection.h"

#include <QCoreApplication>
#include <QThread>

HistoryLocalWriter::HistoryLocalWriter(const HistoryLocation& location,
                                       HistoryStore::Sending sending, int retryIntervalMs)
    : m_location(location), m_sending(sending)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryIntervalMs);
    connect(&m_retry, &QTimer::timeout, this, &HistoryLocalWriter::writeWaiting);
}

// Runs on the writer's thread (the thread's end deletes it), where its connection was made.
HistoryLocalWriter::~HistoryLocalWriter() = default;

void HistoryLocalWriter::store(const HistoryEntry& entry)
{
    m_waiting.append(entry);
    writeWaiting();
}

void HistoryLocalWriter::flush()
{
    writeWaiting();
    Q_EMIT flushReached();
}

void HistoryLocalWriter::finish()
{
    writeWaiting();
    m_retry.stop();
    QThread::currentThread()->quit();
}

void HistoryLocalWriter::writeWaiting()
{
    if (m_waiting.isEmpty())
        return;
    QString error;
    if (!m_connection || !m_connection->isOpen()) {
        m_connection = std::make_unique<HistoryConnection>();
        if (!m_connection->open(m_location, &error))
            m_connection.reset();
    }
    if (m_connection) {
        HistoryStore store(*m_connection);
        // One entry a transaction, oldest first: each is durable as soon as it can be.
        while (!m_waiting.isEmpty() && store.add(m_waiting.first(), m_sending, &error)) {
            const QUuid id = m_waiting.takeFirst().id;
            Q_EMIT stored(id);
        }
        if (m_waiting.isEmpty()) {
            m_toldProblem = false;
            return;
        }
        // The connection may be what failed (the file was moved away): open it again next time.
        m_connection.reset();
    }
    Q_EMIT notStored(error);
    if (!m_toldProblem) {
        m_toldProblem = true;
        Q_EMIT problem(
            QCoreApplication::translate("ServiceHistory",
                                        "The service history could not be written (%1). The "
                                        "job's entry is kept and written as soon as it can be.")
                .arg(error));
    }
    m_retry.start();
}
