#include "serial/WireDrain.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace {

// Bytes the driver still holds for sending, or -1 when it cannot tell.
long queuedBytes(SerialHandle handle)
{
#ifdef Q_OS_WIN
    COMSTAT status{};
    DWORD errors = 0;
    if (!ClearCommError(handle, &errors, &status))
        return -1;
    return static_cast<long>(status.cbOutQue);
#else
    int queued = 0;
    if (::ioctl(handle, TIOCOUTQ, &queued) != 0)
        return -1;
    return queued;
#endif
}

} // namespace

bool outputQueueEmpty(SerialHandle handle)
{
    return queuedBytes(handle) <= 0;
}
