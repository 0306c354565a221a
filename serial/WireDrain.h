#pragma once
// What the serial driver still holds for sending: POSIX reads it with TIOCOUTQ, Windows with
// ClearCommError (its cbOutQue). Neither raises a signal when the queue empties, so whoever
// waits for it looks again from a timer (WriteDrain); nothing here blocks.

#include <QSerialPort>

#include <utility>

// The operating system's handle of an open port (a file descriptor on POSIX).
using SerialHandle = decltype(std::declval<const QSerialPort&>().handle());

// True when the driver holds no byte still to be sent (or cannot tell).
bool outputQueueEmpty(SerialHandle handle);
