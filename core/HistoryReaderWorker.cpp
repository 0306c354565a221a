#include "core/HistoryReaderWorker.h"

#include "history/HistorySearch.h"

// Runs on the reader's thread (the thread's end deletes it), where its connection was made.
HistoryReaderWorker::~HistoryReaderWorker() = default;

HistoryConnection* HistoryReaderWorker::connection(QString* error)
{
    // An open connection is reused; one that has closed is replaced. A failed open leaves
    // m_connection null, so the next call tries again.
    if (m_connection && m_connection->isOpen())
        return m_connection.get();
    m_connection = std::make_unique<HistoryConnection>();
    if (!m_connection->open(m_location, error, HistoryConnection::Access::Read)) {
        m_connection.reset();
        return nullptr;
    }
    return m_connection.get();
}

void HistoryReaderWorker::openAhead()
{
    QString error;
    connection(&error);
}

void HistoryReaderWorker::findBeacons(int request, const HistoryQuery& query)
{
    QString error;
    QList<HistoryEntry> found;
    if (HistoryConnection* open = connection(&error))
        found = HistorySearch(*open).beacons(query, &error);
    if (!error.isEmpty())
        m_connection.reset(); // opened again for the next request
    Q_EMIT beaconsFound(request, found, error);
}

void HistoryReaderWorker::findTimeline(int request, const QString& ownMmsi)
{
    QString error;
    QList<HistoryEntry> found;
    if (HistoryConnection* open = connection(&error))
        found = HistorySearch(*open).timeline(ownMmsi, &error);
    if (!error.isEmpty())
        m_connection.reset();
    Q_EMIT timelineFound(request, found, error);
}

void HistoryReaderWorker::findEntries(int request, const HistoryQuery& query)
{
    QString error;
    QList<HistoryEntry> found;
    if (HistoryConnection* open = connection(&error))
        found = HistorySearch(*open).entries(query, &error);
    if (!error.isEmpty())
        m_connection.reset();
    Q_EMIT entriesFound(request, found, error);
}
