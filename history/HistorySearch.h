#pragma once
// Reading the history: entries that match a query, the matching beacons with their last job,
// and one beacon's timeline. Works on a connection of the calling thread; a window that keeps
// its thread free opens its own connection on a worker and searches there. Every value from
// outside is a bound value: a query's text can only be matched, never change the statement.
//
// A beacon is known by its own MMSI after a job (before it, when the job did not learn it
// after). A DK-Update gives the beacon a new own MMSI and so a new key; its timeline under
// either MMSI shows the change.

#include "history/HistoryEntry.h"
#include "history/HistoryQuery.h"

#include <QList>
#include <QString>

class HistoryConnection;

class HistorySearch {
public:
    explicit HistorySearch(HistoryConnection& connection) : m_connection(connection) {}

    // Every matching entry, newest first.
    QList<HistoryEntry> entries(const HistoryQuery& query, QString* error) const;
    // One row per beacon that has a matching job: that beacon's last job (which may itself
    // not match: it tells what the beacon is now), newest first.
    QList<HistoryEntry> beacons(const HistoryQuery& query, QString* error) const;
    // Every job of the beacon with this own MMSI before or after it, newest first.
    QList<HistoryEntry> timeline(const QString& ownMmsi, QString* error) const;

private:
    HistoryConnection& m_connection;
};
