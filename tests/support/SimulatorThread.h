#pragma once
// A simulated beacon on a thread of its own, for tests about time on the wire.
//
// The in-process simulator shares the tool's thread: while the tool blocks that thread (the
// pause after a write), the beacon reads nothing, and its transcript shows the bytes arriving
// all at once afterwards. Here the beacon keeps reading while the test thread sleeps, so the
// receive times say when each byte really reached the line.
//
// The simulator is created, started, used and destroyed on the thread: its socket notifiers and
// timers belong to the event loop that runs them. The test reaches it only through call(),
// which runs a piece of code there and waits for it.

#include "sim/BeaconSimulator.h"

#include <QByteArrayList>
#include <QList>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class SimulatorThread {
public:
    SimulatorThread() = default;
    // Stops the beacon (the tool's port sees the line go dead) and joins the thread.
    ~SimulatorThread();
    SimulatorThread(const SimulatorThread&) = delete;
    SimulatorThread& operator=(const SimulatorThread&) = delete;

    // Starts the thread and the beacon on it. False with errorString() when the terminal could
    // not be opened; true at once when already running.
    bool start();
    bool isRunning() const { return m_simulator != nullptr; }
    QString errorString() const { return m_errorString; }
    // The slave path the tool opens, /dev/pts/N.
    QString portName() const;

    // Runs `work` against the simulator on its thread and returns what it returns. Blocks the
    // calling thread until done; checks belong on the calling thread, with the value returned.
    template <typename Work>
    auto call(Work work) const -> std::invoke_result_t<Work, BeaconSimulator&>
    {
        using Result = std::invoke_result_t<Work, BeaconSimulator&>;
        if constexpr (std::is_void_v<Result>) {
            runOnThread([&] { work(*m_simulator); });
        } else {
            std::optional<Result> result;
            runOnThread([&] { result.emplace(work(*m_simulator)); });
            return std::move(*result);
        }
    }

    // The CPU time (user and system) the beacon's thread has used so far, in seconds.
    double cpuSeconds() const;

    // The transcript, copied on the simulator's thread.
    QList<BeaconSimulator::ReceivedSentence> sentenceLog() const;
    QByteArrayList sentences() const;

private:
    void runOnThread(const std::function<void()>& work) const;

    std::unique_ptr<QThread> m_thread;
    // Released by the thread once the simulator runs (or failed to start).
    QSemaphore m_ready;
    // Lives on m_thread, between start() and the destructor; touched only through call().
    BeaconSimulator* m_simulator = nullptr;
    QString m_errorString;
};
