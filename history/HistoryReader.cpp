/*
 * Posts each read to a worker on a second thread and passes the worker's signals on as its own. A
 * request takes the next number and is queued with copies of its arguments; the caller gets the
 * number back before the work is done. One queue serves them all, so requests start in the order
 * they were asked. The counter has no lock: ask from one thread only.
 */
#include "history/HistoryReader.h"

#include "history/HistoryReaderWorker.h"

HistoryReader::HistoryReader(const HistoryLocation& location, QObject* parent)
    : QObject(parent), m_location(location)
{
    // Made without a parent, since Qt does not move an object that has one to another thread;
    // finished() sees to its deletion instead.
    m_worker = new HistoryReaderWorker(location);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    // Answers cross back to this object's thread (queued).
    connect(m_worker, &HistoryReaderWorker::beaconsFound, this, &HistoryReader::beaconsFound);
    connect(m_worker, &HistoryReaderWorker::timelineFound, this, &HistoryReader::timelineFound);
    connect(m_worker, &HistoryReaderWorker::entriesFound, this, &HistoryReader::entriesFound);
    connect(m_worker, &HistoryReaderWorker::exportProgress, this, &HistoryReader::exportProgress);
    connect(m_worker, &HistoryReaderWorker::exportFinished, this, &HistoryReader::exportFinished);
    connect(m_worker, &HistoryReaderWorker::exportFailed, this, &HistoryReader::exportFailed);
    m_thread.setObjectName(QStringLiteral("history reader"));
    m_thread.start();
}

HistoryReader::~HistoryReader()
{
    m_thread.quit();
    // Destroying a QThread that still runs aborts the program, and m_thread is a member, so the
    // destructor blocks until the loop has ended.
    m_thread.wait();
}

void HistoryReader::openAhead()
{
    HistoryReaderWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker] { worker->openAhead(); }, Qt::QueuedConnection);
}

int HistoryReader::findBeacons(const HistoryQuery& query)
{
    // All kinds of request share this counter, so a number tells requests apart whatever their
    // kind; the first is 1.
    const int request = ++m_lastRequest;
    HistoryReaderWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, request, query] { worker->findBeacons(request, query); },
        Qt::QueuedConnection);
    return request;
}

int HistoryReader::findTimeline(const QString& ownMmsi)
{
    const int request = ++m_lastRequest;
    HistoryReaderWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, request, ownMmsi] { worker->findTimeline(request, ownMmsi); },
        Qt::QueuedConnection);
    return request;
}

int HistoryReader::findEntries(const HistoryQuery& query)
{
    const int request = ++m_lastRequest;
    HistoryReaderWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, request, query] { worker->findEntries(request, query); },
        Qt::QueuedConnection);
    return request;
}

int HistoryReader::exportCsv(const HistoryQuery& query, const QString& path)
{
    const int request = ++m_lastRequest;
    HistoryReaderWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, request, query, path] { worker->exportCsv(request, query, path); },
        Qt::QueuedConnection);
    return request;
}

void HistoryReader::cancelExport()
{
    // The cancel waits its turn in the worker's queue: an export that ends before then still
    // reports its result.
    HistoryReaderWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker] { worker->cancelExport(); }, Qt::QueuedConnection);
}
