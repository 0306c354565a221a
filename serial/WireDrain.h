#pragma once
// Waiting for the serial device to put its queued bytes on the wire, with a bound so that a
// dead device cannot hang the tool. Both poll the driver's output queue: POSIX with TIOCOUTQ,
// Windows with ClearCommError (its cbOutQue).

#include <QDeadlineTimer>
#include <QSerialPort>

#include <utility>

// The operating system's handle of an open port (a file descriptor on POSIX).
using SerialHandle = decltype(std::declval<const QSerialPort&>().handle());

// True when the driver's output queue became empty before the deadline.
bool drainOutput(SerialHandle handle, QDeadlineTimer deadline);

// True when the driver holds no byte still to be sent (never blocks).
bool outputQueueEmpty(SerialHandle handle);
