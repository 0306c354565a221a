#pragma once
// What the firmware update and the configuration write have in common: both bring the beacon
// into its bootloader and then talk to it, driven by a timer of their own, one step per tick.
//
//   --> $PQXY,SET,RESET*17            1000 ms after the start: the beacon restarts
//       800 ms later
//   --> $PQXY,BOO,QXbootload*5B       the bootloader entry command
//       $PQXY,BOO,Initialized*0E      the bootloader is ready; from here on 100 ms ticks
//
// Answers from the beacon never send anything themselves: they move the job's state, and the
// next tick acts on it (a firmware update brings that tick forward when the answer releases a
// frame: the bootloader is ready for it). A bootloader that keeps silent for 5 s where an answer is
// due (after the entry command, after a frame) ends the job: nobody is listening. Each job holds
// its link's line while it runs and lets go when it ends; the port stays its owner's.

#include "history/JobReason.h"

#include <QByteArray>
#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QTimer>

class BeaconLink;
class Prompts;

class BootloaderJob : public QObject {
    Q_OBJECT

public:
    // How a start went.
    enum class Start {
        Started,
        PortClosed, // nothing was said: the owner of the port tells the user what to do
        Refused,    // the reason was logged and told through the prompts
    };
    Q_ENUM(Start)

    static constexpr int FirstStepMs = 1000;
    // The beacon needs a moment after its reset before it listens for the bootloader.
    static constexpr int AfterResetMs = 800;
    static constexpr int TickMs = 100;
    // How long the bootloader may keep silent where an answer is due.
    static constexpr int AnswerTimeoutMs = 5000;
    // The bootloader's readiness, matched on the beginning of a line.
    static const QLatin1String AnswerInitialized;
    static JobReason bootloaderSilent();

    ~BootloaderJob() override;

    QTimer& timer() { return m_timer; }
    // How long an answer may take (5 s); the command line's --timeout sets it.
    void setAnswerTimeout(int milliseconds) { m_answerTimer.setInterval(milliseconds); }
    int answerTimeout() const { return m_answerTimer.interval(); }

    // Frames the body, logs "-->" plus the sentence and an empty line, and writes it with CR LF.
    // False, with the port's reason in its writeFailure(), when the port refused it.
    bool sendSentence(const QString& body);

Q_SIGNALS:
    // One line for the log. A sent sentence is followed by an empty line, which the update
    // window shows; logs that show no empty lines leave it out.
    void logLine(const QString& text);

protected:
    BootloaderJob(BeaconLink& link, Prompts& prompts, QObject* parent);

    // The two sentences of the way in. A refusal of the port is reported through writeFailed()
    // (false then).
    bool sendReset();
    bool sendEntryCommand();
    // Hands raw bytes (a frame) to the port; a refusal is reported through writeFailed().
    bool writeFrame(const QByteArray& bytes);

    // From now on every line comes to takeLine(), until the job lets go.
    void holdLine();
    void releaseLine();
    // The bootloader's answer is due: answerTimedOut() unless it comes in time.
    void expectAnswer();
    void answerArrived();

    // A line while the job holds the link.
    virtual void takeLine(const QByteArray& line) = 0;
    // A write was refused while this job ran: it must end and never report success. The
    // reason for the user is writeFailedReason(reason).
    virtual void writeFailed(const QString& reason) = 0;
    // Nothing came from the bootloader in time.
    virtual void answerTimedOut() = 0;
    // Whether the job is running (a refused write ends it only then).
    virtual bool isActive() const = 0;
    static JobReason writeFailedReason(const QString& reason);

    void log(const QString& text) { Q_EMIT logLine(text); }

    BeaconLink& m_link;
    Prompts& m_prompts;
    QTimer m_timer;

private:
    void onPortWriteFailed(const QString& reason);

    QTimer m_answerTimer;
};
