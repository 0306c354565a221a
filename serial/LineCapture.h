#pragma once
// Cuts the bytes received on a serial port into lines and hands them, one at a time, to the
// owner of the port (which routes them to the job holding the line).
//
// - There is no start delimiter: the first byte after a finished line begins the next one.
// - A NUL byte is taken as a blank.
// - A line ends when its line ending has been received completely: CR LF (the MMSI
//   sentences), or LF (the bootloader, whose lines end in LF or CR LF). The ending is not part
//   of the line: with LF, a CR directly before the LF goes with it.
// - At most LongestLine bytes of a line are held, ending bytes received so far included; a
//   byte arriving at a full line pushes out the oldest one. A byte that completes the ending
//   ends the line before anything is pushed out.
// - The handler is never entered again before it returns.
// - While the capture is paused (a job waits for a write to take effect) received bytes stay
//   in the port; resuming delivers them, in order, from the event loop.
// - An exception thrown by the handler is handed to the error reporter with its message (the
//   windows show it in the error dialog); the line is lost and capturing goes on with the next
//   byte.

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>

class SerialPort;

// What ends a line received from the beacon.
enum class LineEnding {
    CrLf, // CR LF: the MMSI sentences
    Lf,   // LF, with or without a CR before it: the bootloader
};

class LineCapture : public QObject {
    Q_OBJECT

public:
    static constexpr int LongestLine = 999;

    using Handler = std::function<void(const QByteArray& line)>;
    using ErrorReporter = std::function<void(const QString& message)>;

    // `port` may be null: lines are then only assembled from feed().
    explicit LineCapture(SerialPort* port, QObject* parent = nullptr);

    void setLineEnding(LineEnding ending) { m_ending = ending; }
    LineEnding lineEnding() const { return m_ending; }
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Where a failing handler is reported: the windows show their error box, the command line
    // prints it. The default writes to the debug output.
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }

    // Takes received bytes as if they came from the port.
    void feed(const QByteArray& bytes);
    // Drops the unfinished line and anything not yet looked at.
    void reset();
    // Holds received lines back, and lets them go again.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    bool isBusy() const { return m_busy; }
    const QByteArray& unfinishedLine() const { return m_line; }

private:
    void pump();
    void takeByte(char byte);
    void deliver(const QByteArray& line);

    QPointer<SerialPort> m_port;
    LineEnding m_ending = LineEnding::CrLf;
    Handler m_handler;
    ErrorReporter m_reportError;
    QByteArray m_pending; // received, not yet looked at
    qsizetype m_pendingPos = 0;
    QByteArray m_line; // the line being assembled
    bool m_busy = false;
    bool m_paused = false;
};
