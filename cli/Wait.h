#pragma once
// Waiting in the event loop (timers tick, the port reads, the sessions work) until something
// is done, a time runs out, or the user presses Ctrl+C.

#include <functional>

enum class WaitResult { Done, TimedOut, Interrupted };

// `timeoutMs` < 0: no time limit.
WaitResult waitUntil(const std::function<bool()>& done, int timeoutMs = -1);
