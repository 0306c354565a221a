#pragma once
// The recorder's worker on its own thread: writes each recorded entry into the local SQLite
// file, durably, one transaction per entry (and, on a bench whose history is shared, into the
// outbox in the same transaction). An entry that cannot be written stays in memory and is
// written again at the next entry and from a timer; the technician is told once per spell of
// failures. Owned by HistoryRecorder; lives on the recorder's writer thread.

#include "history/HistoryEntry.h"
#include "history/HistoryLocation.h"
#include "history/HistoryStore.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <QUuid>

#include <memory>

class HistoryConnection;

class HistoryLocalWriter : public QObject {
    Q_OBJECT

public:
    HistoryLocalWriter(const HistoryLocation& location, HistoryStore::Sending sending,
                       int retryIntervalMs);
    ~HistoryLocalWriter() override;

    // Each runs on the writer's thread (the recorder calls them queued, in its order).
    void store(const HistoryEntry& entry);
    // Tries what is waiting, then reports the flush as reached: everything recorded before it has
    // had its try.
    void flush();
    // Tries what is waiting and ends the thread.
    void finish();

Q_SIGNALS:
    void stored(const QUuid& id);
    // A try to store what waits failed, for `reason` (the database's words).
    void notStored(const QString& reason);
    void problem(const QString& message);
    void flushReached();

private:
    void writeWaiting();

    HistoryLocation m_location;
    HistoryStore::Sending m_sending;
    std::unique_ptr<HistoryConnection> m_connection;
    QList<HistoryEntry> m_waiting;
    QTimer m_retry{this};
    bool m_toldProblem = false;
};
