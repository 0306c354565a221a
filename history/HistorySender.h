#pragma once
// The recorder's second worker, on a thread of its own, for a bench whose history is shared:
// sends the outbox of the local file to the shared database, oldest first, each entry in a
// transaction of its own (stored there unless its id is there already) and then taken out of
// the outbox here. A connection attempt or a send may take as long as the network lets it;
// that is why this is not the writer's thread: entries go on being stored meanwhile.
//
// It tries when an entry was stored, when the recorder flushes, and from a timer while entries
// wait. After a failed try, the next stored entry tries again only once a second has passed, so
// that a backlog does not meet the same time-out once per entry. The technician is told once
// per outage that the shared database does not answer.

#include "history/HistoryLocation.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <memory>

class HistoryConnection;

class HistorySender : public QObject {
    Q_OBJECT

public:
    HistorySender(const HistoryLocation& local, const HistoryLocation& shared, int retryIntervalMs,
                  const std::atomic<bool>& stopping);
    ~HistorySender() override;

    // Each runs on the sender's thread.
    void entryStored();
    void flush();
    void finish();

Q_SIGNALS:
    void sent(const QUuid& id);
    void unreachable(const QString& message, const QString& detail);
    void problem(const QString& message);
    void flushReached();

private:
    enum class Outcome { AllSent, Unreachable, Failed, Stopped };

    void trySending(bool always);
    Outcome sendWaiting(QString* error);
    bool openShared(QString* error);

    HistoryLocation m_localLocation;
    HistoryLocation m_sharedLocation;
    const std::atomic<bool>& m_stopping;
    std::unique_ptr<HistoryConnection> m_local;
    std::unique_ptr<HistoryConnection> m_shared;
    QTimer m_retry{this};
    QElapsedTimer m_sinceFailure; // valid while the last try failed
    bool m_toldUnreachable = false;
    bool m_toldProblem = false;
};
