#pragma once
// Writing entries into an open history database, and the outbox of a bench whose history is
// shared: entries stored on this computer and not yet sent to the shared database, in the
// order they were recorded.
//
// An entry is stored once: one whose id is there already is left as it is. That is what makes
// sending exactly once: an entry whose sending was interrupted after the server took it, but
// before it was marked sent here, is sent again and ignored there.

#include "history/HistoryEntry.h"

#include <QList>
#include <QString>

class HistoryConnection;

class HistoryStore {
public:
    enum class Sending {
        None,  // the history is this database
        Queue, // also put in the outbox, to be sent to the shared database
    };

    explicit HistoryStore(HistoryConnection& connection) : m_connection(connection) {}

    // Stores the entries in one transaction (all or none). False with the database's reason.
    bool add(const QList<HistoryEntry>& entries, Sending sending, QString* error);
    bool add(const HistoryEntry& entry, Sending sending, QString* error)
    {
        return add(QList<HistoryEntry>{entry}, sending, error);
    }

    // The first `limit` entries of the outbox, oldest first.
    QList<HistoryEntry> waitingToBeSent(int limit, QString* error) const;
    qsizetype waitingCount(QString* error) const;
    // Takes the entry out of the outbox once the shared database has it.
    bool markSent(const QUuid& id, QString* error);

private:
    struct Statements;
    bool insert(Statements& statements, const HistoryEntry& entry, Sending sending, QString* error);

    HistoryConnection& m_connection;
};
