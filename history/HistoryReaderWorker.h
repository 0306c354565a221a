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

class QSaveFile;

class HistoryReaderWorker : public QObject {
    Q_OBJECT

public:
    explicit HistoryReaderWorker(const HistoryLocation& location);
    ~HistoryReaderWorker() override;

    // Opens the connection if it is not open; a failure waits for the next request.
    void openAhead();
    void findBeacons(int request, const HistoryQuery& query);
    void findTimeline(int request, const QString& ownMmsi);
    void findEntries(int request, const HistoryQuery& query);
    // Starts the export; its pages follow one by one through the thread's event queue.
    void exportCsv(int request, const HistoryQuery& query, const QString& path);
    void cancelExport();

Q_SIGNALS:
    void beaconsFound(int request, const QList<HistoryEntry>& beacons, const QString& error);
    void timelineFound(int request, const QList<HistoryEntry>& entries, const QString& error);
    void entriesFound(int request, const QList<HistoryEntry>& entries, const QString& error);
    void exportProgress(int request, qint64 rows);
    void exportFinished(int request, qint64 rows);
    void exportFailed(int request, const QString& reason, bool fileFault);

private:
    struct Export;
    // Writes the export's next page, and asks for the one after it; nothing when the export
    // `request` was cancelled or replaced meanwhile.
    void exportPage(int request);
    void askForPage(int request);
    void exportFails(const QString& reason, bool fileFault);

    // The open connection; null with the reason in `error`.
    HistoryConnection* connection(QString* error);

    HistoryLocation m_location;
    std::unique_ptr<HistoryConnection> m_connection;
    std::unique_ptr<Export> m_export; // the export under way
};
