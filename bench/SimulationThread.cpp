/*
 * Runs work on a thread with its own event loop and reads CPU clocks. start() must come first: an
 * object created on the new thread is the target to which calls are posted, and each caller blocks
 * until its work is done. The destructor uses the same path to delete that object and its children
 * before it joins.
 */
#include "bench/SimulationThread.h"

#include <QEventLoop>
#include <QMetaObject>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <sys/resource.h>

namespace {

double seconds(const timespec& time)
{
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

} // namespace

SimulationThread::~SimulationThread()
{
    if (!m_thread)
        return;
    // The objects go on their own thread, then the loop ends.
    runOnThread([this] {
        m_owner.reset();
        QThread::currentThread()->quit();
    });
    m_thread->wait();
}

void SimulationThread::start()
{
    if (m_thread)
        return;
    QSemaphore ready;
    m_thread.reset(QThread::create([this, &ready] {
        m_owner = std::make_unique<QObject>();
        m_handle = ::pthread_self();
        ready.release();
        QEventLoop loop;
        loop.exec();
    }));
    m_thread->setObjectName(QStringLiteral("simulation"));
    m_thread->start();
    // Waits until m_owner and m_handle are set, since later calls and cpuSeconds() read them.
    ready.acquire();
}

double SimulationThread::cpuSeconds() const
{
    clockid_t clock{};
    timespec used{};
    if (!m_thread || ::pthread_getcpuclockid(m_handle, &clock) != 0 ||
        ::clock_gettime(clock, &used) != 0)
        return 0;
    return seconds(used);
}

void SimulationThread::runOnThread(const std::function<void()>& work) const
{
    if (!m_owner) {
        std::fprintf(stderr, "the simulation thread does not run\n");
        std::abort();
    }
    // A blocking queued call from the thread to itself would deadlock, so the work runs directly.
    if (QThread::currentThread() == m_thread.get()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(m_owner.get(), work, Qt::BlockingQueuedConnection);
}

double processCpuSeconds()
{
    timespec used{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return seconds(used);
}

double threadCpuSeconds()
{
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return seconds(used);
}
