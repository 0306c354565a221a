#pragma once
// Waits, without blocking, until every byte handed to a port has reached the wire: first Qt's
// own buffer empties (bytesWritten, from the event loop), then the driver's output queue
// (POSIX TIOCOUTQ, Windows ClearCommError), which raises no signal and is read from a short
// timer. A bound keeps a stalled adapter from holding the job for ever.
//
//   port.write(sentence);
//   drain.start();                 // -> drained(true) once the beacon has every byte
//
// A job that waits for the beacon to act on what it was sent (the pause after a write) starts
// its clock on drained(), not on the write.

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

class SerialPort;

class WriteDrain : public QObject {
    Q_OBJECT

public:
    // As long as a close of the port waits for a stalled adapter.
    static constexpr std::chrono::milliseconds DefaultBound{3000};
    // How often the driver's queue is looked at while bytes are on their way.
    static constexpr std::chrono::milliseconds LookEvery{1};

    explicit WriteDrain(SerialPort& port, QObject* parent = nullptr);

    // Starts watching what has been handed to the port so far; a watch already running is
    // replaced. drained() follows from the event loop, never from inside this call.
    void start(std::chrono::milliseconds bound = DefaultBound);
    void cancel();
    bool isWatching() const { return m_look.isActive(); }

Q_SIGNALS:
    // Every byte has left (true), or the bound ran out or the port closed first (false).
    void drained(bool allSent);

private:
    void look();

    SerialPort& m_port;
    QTimer m_look;
    QDeadlineTimer m_deadline;
};
