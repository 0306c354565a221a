#pragma once
// Reads the service history without holding up the window: each request runs on a thread of
// the reader's own, with a connection of that thread (a shared database may take seconds to
// answer), and its answer comes back as a signal with the request's number. A window asks and
// goes on; an answer to a request that was overtaken by a newer one is simply ignored by it.
//
//   HistoryReader reader(location);
//   connect(&reader, &HistoryReader::beaconsFound, ...);
//   const int asked = reader.findBeacons(query);

#include "history/HistoryEntry.h"
#include "history/HistoryLocation.h"
#include "history/HistoryQuery.h"

#include <QList>
#include <QObject>
#include <QThread>

class HistoryReaderWorker;

class HistoryReader : public QObject {
    Q_OBJECT

public:
    explicit HistoryReader(const HistoryLocation& location, QObject* parent = nullptr);
    // Waits for a read under way (bounded by the database's connect timeout), then ends the
    // thread.
    ~HistoryReader() override;

    const HistoryLocation& location() const { return m_location; }

    // Opens the reader's connection now, on its thread, so that the first search finds it open
    // and the history's schema checked. Says nothing: a connection that cannot be opened is
    // opened again, and its reason told, by the first request that needs it.
    void openAhead();

    // Each returns the request's number, which its answer carries.
    // The matching beacons, each with its last job, newest first.
    int findBeacons(const HistoryQuery& query);
    // Every job of the beacon with this own MMSI, newest first.
    int findTimeline(const QString& ownMmsi);
    // Every job that matches, newest first.
    int findEntries(const HistoryQuery& query);
    // Writes every job that matches, newest first, as CSV into `path`: a page of rows at a time
    // (other requests are answered between the pages), under a temporary name beside `path`
    // that becomes `path` once the file is whole. One export at a time: a new one stops the
    // one under way.
    int exportCsv(const HistoryQuery& query, const QString& path);
    // Stops the export under way; nothing is left under its name. No answer follows.
    void cancelExport();

Q_SIGNALS:
    // `error` is empty when the read succeeded, else the reason in plain words.
    void beaconsFound(int request, const QList<HistoryEntry>& beacons, const QString& error);
    void timelineFound(int request, const QList<HistoryEntry>& entries, const QString& error);
    void entriesFound(int request, const QList<HistoryEntry>& entries, const QString& error);
    // An export's rows written so far, after each page.
    void exportProgress(int request, qint64 rows);
    // The export's file is in place with `rows` jobs.
    void exportFinished(int request, qint64 rows);
    // It is not: the database's reason, or the file's (`fileFault`).
    void exportFailed(int request, const QString& reason, bool fileFault);

private:
    HistoryLocation m_location;
    QThread m_thread;
    HistoryReaderWorker* m_worker = nullptr; // lives on m_thread, deleted at its end
    int m_lastRequest = 0;
};
