#include "cli/Interrupt.h"

#include <atomic>
#include <csignal>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Set from a signal handler: a lock-free atomic is all such a handler may touch.
std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

#ifdef _WIN32
BOOL WINAPI onConsoleControl(DWORD event)
{
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
        g_requested.store(true);
        return TRUE;
    }
    return FALSE;
}
#else
void onSignal(int)
{
    g_requested.store(true);
}
#endif

} // namespace

namespace Interrupt {

void install()
{
#ifdef _WIN32
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
#else
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
#endif
}

bool requested()
{
    return g_requested.load();
}

void clear()
{
    g_requested.store(false);
}

void request()
{
    g_requested.store(true);
}

} // namespace Interrupt
