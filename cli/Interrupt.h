#pragma once
// Ctrl+C (and SIGTERM, or closing the console on Windows) as an event: never fatal, never a
// flag looked at from a loop. The signal handler only wakes the event loop (on POSIX through a
// pipe to itself that a QSocketNotifier watches; on Windows the console's handler posts a
// queued call), and interrupted() is emitted from there. The command that runs finishes what
// must not be cut off (the port is drained and closed), tells the user what state the beacon
// may be in, and ends with exit code 130.

#include <QObject>

class QSocketNotifier;

class Interrupt : public QObject {
    Q_OBJECT

public:
    explicit Interrupt(QObject* parent = nullptr);
    ~Interrupt() override;

    // Installs the handlers; from now on each Ctrl+C emits interrupted() once.
    bool install();
    // What a blocking wait outside the event loop (the password asked on the terminal) watches
    // besides its own input: readable once Ctrl+C has come. -1 where there is none (Windows,
    // before install()).
    static int wakeUpDescriptor();
    // The same on Windows: an event (a HANDLE) that is set once Ctrl+C has come; nullptr
    // elsewhere and before install().
    static void* wakeUpEvent();

Q_SIGNALS:
    void interrupted();

private:
    void takeWakeUp();

    QSocketNotifier* m_notifier = nullptr;
};
