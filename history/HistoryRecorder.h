#pragma once
// Records the jobs the tool ends into the service history, without ever holding up the job or
// the window: record() returns at once, and the entry is written on a thread of the recorder's
// own (Qt's SQL connections belong to one thread). A failed write never fails the job: the
// entry is kept and written again.
//
// Every entry is first stored in a local SQLite file, durably. On a bench whose history is
// shared (a PostgreSQL database), the entry goes into that file's outbox as well, and a second
// thread sends the outbox on, oldest first, each entry exactly once (the shared database keeps
// one row per entry id). When the shared database does not answer, the job still ends, the
// entries wait on this computer, and unreachable() tells the technician once:
// "History database unreachable: entries are kept on this computer and sent later."
//
// A command-line program that is about to exit calls flush() and leaves on flushed(): by then
// every entry recorded before the flush has had its try here, and on a shared bench has been
// sent or found unreachable (it stays in the outbox for the next run of either program). What
// could not be stored here at all is in unstored(), with the reason: such a program says so
// rather than promise a later try it will not live to make (Setup::announceLocalProblems).
//
//   HistoryRecorder recorder(HistoryRecorder::Setup::forLocation(*location));
//   HistoryEntry entry = HistoryEntry::forJob(HistoryEntry::Job::Save);
//   entry.port = ...; entry.result = HistoryEntry::Result::Ok; ...
//   recorder.record(entry);

#include "history/HistoryEntry.h"
#include "history/HistoryLocation.h"

#include <QObject>
#include <QSet>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <optional>

class HistoryLocalWriter;
class HistorySender;

class HistoryRecorder : public QObject {
    Q_OBJECT

public:
    static inline const QString UnreachableMessage =
        QStringLiteral("History database unreachable: entries are kept on this computer and "
                       "sent later.");
    // How often entries that could not be written or sent are tried again.
    static constexpr int DefaultRetryIntervalMs = 30000;

    struct Setup {
        HistoryLocation local;                 // a SQLite file: where every entry is stored first
        std::optional<HistoryLocation> shared; // where the outbox is sent; none: local only
        int retryIntervalMs = DefaultRetryIntervalMs;
        // problem() tells of each spell in which the local file cannot be written, with the
        // promise that the entries are kept and written later: true while the program goes
        // on running (the window); a program that exits after its job tells from unstored().
        bool announceLocalProblems = true;

        // A SQLite location is the history itself; a shared database gets the default file as
        // this bench's outbox.
        static Setup forLocation(const HistoryLocation& location);
    };

    explicit HistoryRecorder(const Setup& setup, QObject* parent = nullptr);
    // Writes what was recorded and not yet stored, then ends the threads. A send under way is
    // left at the next entry (what is not sent stays in the outbox); a connection attempt under
    // way is bounded by the address's connect_timeout.
    ~HistoryRecorder() override;

    // Returns at once; the entry is written on the recorder's thread.
    void record(const HistoryEntry& entry);
    // flushed() follows once everything recorded so far has had its try.
    void flush();

    const Setup& setup() const { return m_setup; }
    // The entries recorded that are not stored in the local file (yet), and why the last try
    // failed (empty while none has failed).
    const QSet<QUuid>& unstored() const { return m_unstored; }
    const QString& lastStoreFailure() const { return m_lastStoreFailure; }

Q_SIGNALS:
    // The entry is durable in the local file.
    void stored(const QUuid& id);
    // The shared database has the entry.
    void sent(const QUuid& id);
    // Once per outage of the shared database: `message` is UnreachableMessage, `detail` the
    // database's own words for a log.
    void unreachable(const QString& message, const QString& detail);
    // The local history cannot be written, or the shared one refuses the entries: in plain
    // words, once per spell. The entries are kept and tried again.
    void problem(const QString& message);
    void flushed();

private:
    Setup m_setup;
    QThread m_writerThread;
    QThread m_senderThread;
    HistoryLocalWriter* m_writer = nullptr; // lives on m_writerThread, deleted at its end
    HistorySender* m_sender = nullptr;      // lives on m_senderThread, deleted at its end
    std::atomic<bool> m_stopping = false;
    QSet<QUuid> m_unstored;
    QString m_lastStoreFailure;
};
