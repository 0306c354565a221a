#include "serial/WireDrain.h"

#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>

namespace {
// Bytes the driver still holds for sending, or -1 when it cannot tell.
long queuedBytes(HANDLE handle)
{
    COMSTAT status{};
    DWORD errors = 0;
    if (!ClearCommError(handle, &errors, &status))
        return -1;
    return static_cast<long>(status.cbOutQue);
}
} // namespace

bool drainOutput(SerialHandle handle, QDeadlineTimer deadline)
{
    // FlushFileBuffers would wait for as long as the device holds its queue (a stalled adapter:
    // for ever); polling the queue lets us give up at the deadline.
    for (;;) {
        const long queued = queuedBytes(handle);
        if (queued <= 0)
            return queued == 0;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
}

bool outputQueueEmpty(SerialHandle handle)
{
    return queuedBytes(handle) <= 0;
}

#else
#include <sys/ioctl.h>
#include <termios.h>

namespace {
// Bytes the driver still holds for sending, or -1 when it cannot tell.
int queuedBytes(int fd)
{
    int queued = 0;
    if (::ioctl(fd, TIOCOUTQ, &queued) != 0)
        return -1;
    return queued;
}
} // namespace

bool drainOutput(SerialHandle handle, QDeadlineTimer deadline)
{
    // tcdrain() would wait without a bound on a device that stopped taking bytes; polling the
    // queue lets us give up at the deadline.
    for (;;) {
        const int queued = queuedBytes(handle);
        if (queued <= 0)
            return queued == 0;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
}

bool outputQueueEmpty(SerialHandle handle)
{
    return queuedBytes(handle) <= 0;
}
#endif
