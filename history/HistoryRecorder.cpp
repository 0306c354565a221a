/*
 * Takes entries from the program and passes them to a writer on its own thread, so that record()
 * does not wait for the disk. With a shared database a second worker, the sender, runs on another
 * thread and is woken by each entry the writer has stored. Calls to the workers are queued, so
 * they run in the order they were made, and the workers' signals come back to the recorder's
 * thread.
 */
#include "history/HistoryRecorder.h"

#include "history/HistoryLocalWriter.h"
#include "history/HistorySender.h"

// A shared location still gets a local file, the default one: entries are stored there first and
// sent on from it.
HistoryRecorder::Setup HistoryRecorder::Setup::forLocation(const HistoryLocation& location)
{
    Setup setup;
    if (location.isShared()) {
        setup.local = HistoryLocation::defaultFile();
        setup.shared = location;
    } else {
        setup.local = location;
    }
    return setup;
}

HistoryRecorder::HistoryRecorder(const Setup& setup, QObject* parent)
    : QObject(parent), m_setup(setup)
{
    const HistoryStore::Sending sending =
        setup.shared ? HistoryStore::Sending::Queue : HistoryStore::Sending::None;
    // Made without a parent, since an object with one cannot be moved to another thread. The
    // thread's finished() deletes it instead.
    m_writer = new HistoryLocalWriter(setup.local, sending, setup.retryIntervalMs);
    m_writer->moveToThread(&m_writerThread);
    connect(&m_writerThread, &QThread::finished, m_writer, &QObject::deleteLater);
    // The bookkeeping first, so that whoever hears stored() finds it done.
    connect(m_writer, &HistoryLocalWriter::stored, this,
            [this](const QUuid& id) { m_unstored.remove(id); });
    connect(m_writer, &HistoryLocalWriter::notStored, this,
            [this](const QString& reason) { m_lastStoreFailure = reason; });
    connect(m_writer, &HistoryLocalWriter::stored, this, &HistoryRecorder::stored);
    if (setup.announceLocalProblems)
        connect(m_writer, &HistoryLocalWriter::problem, this, &HistoryRecorder::problem);
    m_writerThread.setObjectName(QStringLiteral("history writer"));

    if (setup.shared) {
        m_sender = new HistorySender(setup.local, *setup.shared, setup.retryIntervalMs, m_stopping);
        m_sender->moveToThread(&m_senderThread);
        connect(&m_senderThread, &QThread::finished, m_sender, &QObject::deleteLater);
        connect(m_writer, &HistoryLocalWriter::stored, m_sender, &HistorySender::entryStored);
        // A flush reaches the sender behind the entries it was recorded after.
        connect(m_writer, &HistoryLocalWriter::flushReached, m_sender, &HistorySender::flush);
        connect(m_sender, &HistorySender::flushReached, this, &HistoryRecorder::flushed);
        connect(m_sender, &HistorySender::sent, this, &HistoryRecorder::sent);
        connect(m_sender, &HistorySender::unreachable, this, &HistoryRecorder::unreachable);
        connect(m_sender, &HistorySender::problem, this, &HistoryRecorder::problem);
        m_senderThread.setObjectName(QStringLiteral("history sender"));
        m_senderThread.start();
        // What earlier runs left in the outbox goes first.
        QMetaObject::invokeMethod(m_sender, &HistorySender::entryStored, Qt::QueuedConnection);
    } else {
        connect(m_writer, &HistoryLocalWriter::flushReached, this, &HistoryRecorder::flushed);
    }
    m_writerThread.start();
}

// finish() is queued behind the entries already recorded and ends the worker's thread. Both
// threads must have ended before the members go. Signals sent during the wait no longer reach the
// recorder.
HistoryRecorder::~HistoryRecorder()
{
    // The writer stores what was recorded before it ends; the sender stops at the next entry.
    m_stopping = true;
    QMetaObject::invokeMethod(m_writer, &HistoryLocalWriter::finish, Qt::QueuedConnection);
    if (m_sender)
        QMetaObject::invokeMethod(m_sender, &HistorySender::finish, Qt::QueuedConnection);
    m_writerThread.wait();
    m_senderThread.wait();
}

void HistoryRecorder::record(const HistoryEntry& entry)
{
    // Marked before the entry is handed over and unmarked when stored() arrives. There is no lock,
    // so call this on the recorder's own thread.
    m_unstored.insert(entry.id);
    HistoryLocalWriter* writer = m_writer;
    QMetaObject::invokeMethod(
        writer, [writer, entry] { writer->store(entry); }, Qt::QueuedConnection);
}

// The writer reports the flush as reached even when a write failed: it means that earlier entries
// had their try, not that they are stored.
void HistoryRecorder::flush()
{
    QMetaObject::invokeMethod(m_writer, &HistoryLocalWriter::flush, Qt::QueuedConnection);
}
