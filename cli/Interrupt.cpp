#include "cli/Interrupt.h"

#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// The console's handler runs on a thread of its own: it only posts a queued call, and sets the
// event that a wait outside the event loop (the password's) watches.
QPointer<Interrupt>* g_target = nullptr;
HANDLE g_wakeUpEvent = nullptr;

BOOL WINAPI onConsoleControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    if (g_wakeUpEvent)
        SetEvent(g_wakeUpEvent);
    if (g_target && *g_target)
        QMetaObject::invokeMethod(g_target->data(), "interrupted", Qt::QueuedConnection);
    return TRUE;
}
#else
// Written from the signal handler, read by the event loop: a pipe is all such a handler may
// touch besides lock-free atomics.
int g_wakeUp[2] = {-1, -1};

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeUp[1], &byte, 1);
    errno = saved;
}
#endif

} // namespace

Interrupt::Interrupt(QObject* parent) : QObject(parent) {}

Interrupt::~Interrupt()
{
#ifdef _WIN32
    SetConsoleCtrlHandler(onConsoleControl, FALSE);
    delete g_target;
    g_target = nullptr;
#else
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
#endif
}

bool Interrupt::install()
{
#ifdef _WIN32
    g_target = new QPointer<Interrupt>(this);
    if (!g_wakeUpEvent)
        g_wakeUpEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return SetConsoleCtrlHandler(onConsoleControl, TRUE) != 0;
#else
    if (g_wakeUp[0] < 0) {
        if (::pipe(g_wakeUp) != 0)
            return false;
        for (const int end : g_wakeUp) {
            ::fcntl(end, F_SETFD, FD_CLOEXEC);
            ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
        }
    }
    m_notifier = new QSocketNotifier(g_wakeUp[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &Interrupt::takeWakeUp);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A file size limit (ulimit -f) reached by a report or a record is a write that fails
    // with its reason ("File too large"), never a kill in the middle of a job.
    std::signal(SIGXFSZ, SIG_IGN);
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
#endif
}

int Interrupt::wakeUpDescriptor()
{
#ifdef _WIN32
    return -1;
#else
    return g_wakeUp[0];
#endif
}

void* Interrupt::wakeUpEvent()
{
#ifdef _WIN32
    return g_wakeUpEvent;
#else
    return nullptr;
#endif
}

void Interrupt::takeWakeUp()
{
#ifndef _WIN32
    char bytes[16];
    while (::read(g_wakeUp[0], bytes, sizeof bytes) > 0) {
    }
#endif
    Q_EMIT interrupted();
}
