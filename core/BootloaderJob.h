#pragma once
// What the firmware update and the configuration write have in common: both bring the beacon
// into its bootloader and then talk to it, driven by a timer of their own, one step per tick.
//
//   --> $PQXY,SET,RESET*17            the beacon restarts (and announces itself)
//       800 ms later
//   --> $PQXY,BOO,QXbootload*5B       the bootloader entry command
//       $PQXY,BOO,Initialized*0E      the bootloader is ready; from here on 100 ms ticks
//
// Answers from the beacon never send anything themselves: they move the step, and the next
// tick acts on it. The steps keep the protocol's numbers: 1 to 9 (and the wait for the restart)
// belong to the firmware update, 50 to 54 to the configuration write.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class Prompts;
class SerialPort;

class BootloaderJob : public QObject {
    Q_OBJECT

public:
    enum class Step : int {
        Idle = 0,
        // The firmware update.
        SendReset = 1,
        SendBootloaderEntry = 2,
        WaitInitialized = 3,
        SendHeader = 4,
        WaitNext = 6, // for "Next" or "Repeat"
        SendNextBlock = 7,
        SendBlockAgain = 8,
        CleanUp = 9,      // finished or cancelled: let go of the file and the port
        WaitRestart = 10, // the image is out: wait for the bootloader's "Restarting"
        // The configuration write.
        ConfigSendReset = 50,
        ConfigSendBootloaderEntry = 51,
        ConfigWaitInit = 52,
        ConfigSendRecord = 53,
        ConfigReport = 54,
    };
    Q_ENUM(Step)

    // The bootloader's readiness, matched on the beginning of a line.
    static const QLatin1String AnswerInitialized;

    BootloaderJob(SerialPort& port, Prompts& prompts, QObject* parent = nullptr);
    ~BootloaderJob() override;

    Step step() const { return m_step; }
    QTimer& timer() { return m_timer; }

    // Frames the body, logs "-->" plus the sentence and its CR LF, and writes it. False, with
    // the port's reason in writeFailure(), when the port refused it.
    bool sendSentence(const QString& body);

Q_SIGNALS:
    // Text for the log; a text holding CR LF is one log line per part (so a sentence logged
    // with its CR LF leaves an empty line after it).
    void logLine(const QString& text);

protected:
    // One tick of the way into the bootloader, counted from `reset` (SendReset or
    // ConfigSendReset): the reset, 800 ms later the entry command, then 100 ms ticks that wait
    // for "Initialized". False when the step is none of the three. A refused write is reported
    // through writeFailed().
    bool tickBootloaderEntry(Step reset);
    // "Initialized" counts once per entry: only while the job waits for it at `waiting`. True
    // when it moved the step on.
    bool takeInitialized(const QString& line, Step waiting);
    // Every answer handler begins so: the line without its last character (the CR before the
    // LF that ended it) goes to the log; then pending events run (timer ticks among them), and
    // the handler acts on the step they left.
    void beginHandler(const QString& line);
    // Hands raw bytes (a frame) to the port; a refusal is reported through writeFailed().
    bool writeFrame(const QByteArray& bytes);
    // A write was refused while this job ran: it must end, closing the port, and never report
    // success. The message for the user is "Writing to the beacon failed: <reason>".
    virtual void writeFailed(const QString& reason) = 0;
    // Whether the job is running (a refused write ends it only then).
    virtual bool isActive() const = 0;
    static QString writeFailedText(const QString& reason);

    void log(const QString& text) { Q_EMIT logLine(text); }

    SerialPort& m_port;
    Prompts& m_prompts;
    QTimer m_timer;
    Step m_step = Step::Idle;

private:
    void onPortWriteFailed(const QString& reason);
};
