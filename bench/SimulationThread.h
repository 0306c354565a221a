#pragma once
// The benchmarks' far side of the cable on a thread of its own: the simulated beacons and the
// 19200-baud lines live there, so that the figures of the tool's own CPU leave out what the
// simulation costs (its thread's CPU is read apart), and the beacon answers while the tool is
// busy, as a real one does.
//
//   SimulationThread simulation;
//   simulation.start();
//   BeaconSimulator* beacon = simulation.make<BeaconSimulator>();
//   simulation.call([&] { beacon->setOwnMmsi(...); });
//
// Objects made with make() belong to the thread and are destroyed there when the thread ends;
// they are touched only through call(), which runs a piece of code on the thread and waits.

#include <QObject>
#include <QSemaphore>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <pthread.h>

class SimulationThread {
public:
    SimulationThread() = default;
    // Destroys the objects on their thread and joins it.
    ~SimulationThread();
    SimulationThread(const SimulationThread&) = delete;
    SimulationThread& operator=(const SimulationThread&) = delete;

    // Starts the thread and its event loop; true at once when already running.
    void start();

    // Runs `work` on the thread and returns what it returns, the calling thread waiting.
    template <typename Work> auto call(Work work) const -> std::invoke_result_t<Work>
    {
        using Result = std::invoke_result_t<Work>;
        if constexpr (std::is_void_v<Result>) {
            runOnThread([&] { work(); });
        } else {
            std::optional<Result> result;
            runOnThread([&] { result.emplace(work()); });
            return std::move(*result);
        }
    }

    // An object of type T made on the thread, owned by it.
    template <typename T> T* make()
    {
        return call([this] {
            auto* made = new T(m_owner.get());
            return made;
        });
    }

    // User and system CPU time the thread has used so far, in seconds.
    double cpuSeconds() const;

private:
    void runOnThread(const std::function<void()>& work) const;

    std::unique_ptr<QThread> m_thread;
    // Lives on m_thread and parents everything made there.
    std::unique_ptr<QObject> m_owner;
    pthread_t m_handle{};
};

// CPU time (user and system) of the whole process so far, every thread counted, in seconds.
double processCpuSeconds();
// CPU time of the calling thread so far, in seconds.
double threadCpuSeconds();
