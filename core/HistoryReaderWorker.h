#pragma once
// HistoryReader's worker on the reader's thread: opens its connection on first use (again
// after a failure) and answers each request in turn.

#include "history/HistoryConnection.h"
#include "history/HistoryEntry.h"
#include "history/HistoryLocation.h"
#include "history/HistoryQuery.h"

#include <QList>
#include <QObject>

#include <memory>

class HistoryReaderWorker : public QObject {
    Q_OBJECT

public:
    explicit HistoryReaderWorker(const HistoryLocation& location) : m_location(location) {}
    ~HistoryReaderWorker() override;

    // Opens the connection if it is not open; a failure waits for the next request.
    void openAhead();
    void findBeacons(int request, const HistoryQuery& query);
    void findTimeline(int request, const QString& ownMmsi);
    void findEntries(int request, const HistoryQuery& query);

Q_SIGNALS:
    void beaconsFound(int request, const QList<HistoryEntry>& beacons, const QString& error);
    void timelineFound(int request, const QList<HistoryEntry>& entries, const QString& error);
    void entriesFound(int request, const QList<HistoryEntry>& entries, const QString& error);

private:
    // The open connection; null with the reason in `error`.
    HistoryConnection* connection(QString* error);

    HistoryLocation m_location;
    std::unique_ptr<HistoryConnection> m_connection;
};
