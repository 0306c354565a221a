#include "tests/support/SimulatorThread.h"

#include <QEventLoop>
#include <QMetaObject>

#include <ctime>

SimulatorThread::~SimulatorThread()
{
    if (!m_thread)
        return;
    // Quitting from inside the loop: the loop is certainly running by then, and the simulator
    // is destroyed on its own thread when the loop returns.
    if (m_simulator)
        runOnThread([] { QThread::currentThread()->quit(); });
    m_thread->wait();
    m_simulator = nullptr;
}

bool SimulatorThread::start()
{
    if (m_thread)
        return m_simulator != nullptr;
    m_thread.reset(QThread::create([this] {
        BeaconSimulator simulator;
        const bool started = simulator.start();
        if (started)
            m_simulator = &simulator;
        else
            m_errorString = simulator.errorString();
        m_ready.release();
        if (!started)
            return;
        QEventLoop loop;
        loop.exec();
    }));
    m_thread->setObjectName(QStringLiteral("beacon simulator"));
    m_thread->start();
    // The simulator pointer and the error text are written before the release.
    m_ready.acquire();
    return m_simulator != nullptr;
}

QString SimulatorThread::portName() const
{
    if (!m_simulator)
        return {};
    return call([](BeaconSimulator& simulator) { return simulator.portName(); });
}

double SimulatorThread::cpuSeconds() const
{
    return call([](BeaconSimulator&) {
        timespec used{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
    });
}

QList<BeaconSimulator::ReceivedSentence> SimulatorThread::sentenceLog() const
{
    return call([](BeaconSimulator& simulator) { return simulator.sentenceLog(); });
}

QByteArrayList SimulatorThread::sentences() const
{
    return call([](BeaconSimulator& simulator) { return simulator.sentences(); });
}

void SimulatorThread::runOnThread(const std::function<void()>& work) const
{
    if (!m_simulator)
        qFatal("SimulatorThread: the beacon simulator is not running");
    if (QThread::currentThread() == m_thread.get()) {
        work(); // a blocking call into one's own thread would wait for ever
        return;
    }
    if (!QMetaObject::invokeMethod(m_simulator, work, Qt::BlockingQueuedConnection))
        qFatal("SimulatorThread: the beacon simulator's thread did not run the call");
}
