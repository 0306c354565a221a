/*
 * Answers searches over one database connection and writes CSV exports page by page, all on the
 * reader's thread. A search runs to its end in one call; a failed one drops the connection, so the
 * next request opens a new one. An export keeps its state in m_export between pages, which take
 * turns with other requests in the thread's queue. Whatever empties or replaces m_export ends that
 * export.
 */
#include "history/HistoryReaderWorker.h"

#include "history/HistoryExport.h"
#include "history/HistorySearch.h"

#include <QSaveFile>

namespace {

// The rows an export reads and writes between two looks at the thread's queue.
constexpr int ExportPageRows = 250;

} // namespace

struct HistoryReaderWorker::Export {
    int request = 0;
    HistoryQuery next; // the next page's query
    bool many = false; // HistorySearch::matchesMany()
    QSaveFile file;    // discards what it wrote unless committed
    qint64 rows = 0;
};

HistoryReaderWorker::HistoryReaderWorker(const HistoryLocation& location) : m_location(location) {}

// Runs on the reader's thread (the thread's end deletes it), where its connection was made.
HistoryReaderWorker::~HistoryReaderWorker() = default;

HistoryConnection* HistoryReaderWorker::connection(QString* error)
{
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
    // Without a connection the list stays empty and `error` holds the reason, so the request is
    // answered either way.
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

void HistoryReaderWorker::exportCsv(int request, const HistoryQuery& query, const QString& path)
{
    // Destroys an export under way, whose uncommitted file is discarded; its queued page then
    // meets another request number and returns.
    m_export = std::make_unique<Export>();
    m_export->request = request;
    m_export->next = query;
    // The caller's limit and position give way to the page size and the newest row: an export
    // covers every match.
    m_export->next.limit = ExportPageRows;
    m_export->next.after.reset();
    m_export->file.setFileName(path);
    QString error;
    HistoryConnection* open = connection(&error);
    if (!open) {
        exportFails(error, false);
        return;
    }
    // Settled once, so that no page counts the matches again; it steers how pages are read, not
    // which rows they hold.
    m_export->many = HistorySearch(*open).matchesMany(query, &error);
    if (!error.isEmpty()) {
        m_connection.reset();
        exportFails(error, false);
        return;
    }
    if (!m_export->file.open(QIODevice::WriteOnly) ||
        m_export->file.write(HistoryExport::csvHeaderLine()) < 0) {
        exportFails(m_export->file.errorString(), true);
        return;
    }
    askForPage(request);
}

void HistoryReaderWorker::askForPage(int request)
{
    // Queued although the caller is on this same thread: a direct call would nest every page in
    // the one before and let nothing in between.
    QMetaObject::invokeMethod(
        this, [this, request] { exportPage(request); }, Qt::QueuedConnection);
}

void HistoryReaderWorker::exportPage(int request)
{
    if (!m_export || m_export->request != request)
        return; // cancelled, or replaced by a newer export
    QString error;
    // A search that failed since the last page has dropped the connection; it is opened again here
    // and the export goes on from its own position.
    HistoryConnection* open = connection(&error);
    const QList<HistoryEntry> page =
        open ? HistorySearch(*open).page(m_export->next, m_export->many, &error)
             : QList<HistoryEntry>();
    if (!error.isEmpty()) {
        m_connection.reset();
        exportFails(error, false);
        return;
    }
    for (const HistoryEntry& entry : page) {
        if (m_export->file.write(HistoryExport::csvLine(entry)) < 0) {
            exportFails(m_export->file.errorString(), true);
            return;
        }
    }
    m_export->rows += page.size();
    // A full page may have more behind it, a shorter one is the last. 600 matches come as 250, 250
    // and 100 rows, with progress at 250 and 500; exactly 500 need a third, empty page to end.
    if (page.size() == m_export->next.limit) {
        // Going on from the last row, not from a row count, keeps newer jobs recorded meanwhile
        // from shifting the pages.
        m_export->next.after = HistoryPosition{page.last().utc, page.last().id};
        Q_EMIT exportProgress(m_export->request, m_export->rows);
        askForPage(request);
        return;
    }
    if (!m_export->file.commit()) {
        exportFails(m_export->file.errorString(), true);
        return;
    }
    const std::unique_ptr<Export> done = std::move(m_export);
    Q_EMIT exportFinished(done->request, done->rows);
}

void HistoryReaderWorker::cancelExport()
{
    m_export.reset(); // the temporary file goes with it
}

void HistoryReaderWorker::exportFails(const QString& reason, bool fileFault)
{
    // Needs an export under way, and leaves m_export null: callers return at once. The file lives
    // until the signal is out, then is discarded.
    const std::unique_ptr<Export> failed = std::move(m_export);
    Q_EMIT exportFailed(failed->request, reason, fileFault);
}
