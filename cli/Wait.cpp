/*
 * Runs a nested event loop until a condition holds, Ctrl+C is flagged or the deadline passes.
 */
#include "cli/Wait.h"

#include "cli/Interrupt.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

WaitResult waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline =
        timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    WaitResult result = WaitResult::Done;
    auto finishedWaiting = [&] {
        // Tested first, so work that is done just as the time runs out still counts as Done.
        if (done()) {
            result = WaitResult::Done;
            return true;
        }
        if (Interrupt::requested()) {
            result = WaitResult::Interrupted;
            return true;
        }
        if (deadline.hasExpired()) {
            result = WaitResult::TimedOut;
            return true;
        }
        return false;
    };
    // Looks once before the loop: a condition that already holds returns without waiting for a
    // tick.
    if (finishedWaiting())
        return result;
    QEventLoop loop;
    QTimer look;
    // A short look every few milliseconds: the user's Ctrl+C raises only a flag.
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (finishedWaiting())
            loop.quit();
    });
    look.start();
    loop.exec();
    return result;
}
