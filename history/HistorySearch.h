#pragma once
// Reading the history: entries that match a query, the matching beacons with their last job,
// and one beacon's timeline. Works on a connection of the calling thread; a window that keeps
// its thread free opens its own connection on a worker and searches there. Every value from
// outside is a bound value: a query's text can only be matched, never change the statement.
//
// A beacon is known by its own MMSI after a job (before it, when the job did not learn it
// after). A DK-Update gives the beacon a new own MMSI and so a new key; its timeline under
// either MMSI shows the change.
//
// Lists are read a page at a time (HistoryQuery::limit rows after HistoryQuery::after), and
// each page reads through the indexes only as far as it needs, whatever the size of the
// history: a query that matches few jobs finds them through the index of what it asks for; one
// that matches many (a firmware version) walks the newest rows until the page is full.

#include "history/HistoryEntry.h"
#include "history/HistoryQuery.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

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

    // Every matching entry, newest first, handed to `take` one by one as pages of `pageSize`
    // rows are read, so that no more than a page is ever held. `take` returns false to stop.
    // False with the reason in `error` when a read failed.
    bool eachEntry(const HistoryQuery& query, const std::function<bool(const HistoryEntry&)>& take,
                   QString* error, int pageSize = 250) const;

    // Whether a query matches so many jobs that its pages are read by walking the newest rows
    // (true) rather than through the index of what it asks for. Asked once for a list of many
    // pages and passed to page().
    bool matchesMany(const HistoryQuery& query, QString* error) const;
    // One page of entries(): query.limit rows after query.after.
    QList<HistoryEntry> page(const HistoryQuery& query, bool many, QString* error) const;

    // Told every statement a search runs with its values (the benchmark shows their plans).
    using StatementWatcher = std::function<void(const QString& statement, const QVariantList&)>;
    void watchStatements(StatementWatcher watcher) { m_watcher = std::move(watcher); }

private:
    QList<HistoryEntry> run(const QString& statement, const QVariantList& values,
                            QString* error) const;

    HistoryConnection& m_connection;
    StatementWatcher m_watcher;
};
