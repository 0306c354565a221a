#pragma once
// A firmware update through the beacon's bootloader, from an update file (.qxy).
//
// After the way into the bootloader the 32-byte header goes out behind "DataStart", then one
// block of up to 1552 bytes behind "DataNext" for every "Next"; "Repeat" sends the last frame
// again, "Error" cancels. The frames carry no "$", checksum or line end, and the image goes out
// exactly as stored in the file:
//
//   DataStart<32 header bytes>         -> $PQXY,BOO,Next*65
//   DataNext<1552 bytes>               -> $PQXY,BOO,Next*65
//   DataNext<the last 1..1552 bytes>   -> $PQXY,BOO,Restarting*75   (after the image check)
//
// Once the last frame has left the port, the session waits (5 s) for the bootloader to
// confirm with "Restarting": only that tells the user the update worked. The restarted beacon
// is then asked what it runs, as a Load asks, once a second for up to 10 s:
//
//   --> $PQXY,GET,MMSI*4C
//       $PQXY,ANS,MMSI,211234567,2.4*..   the firmware version after the update
//
// so that what the update leaves is what the beacon says, never what the update file claims.
//
// The update file is read whole and checked before the first frame: every frame comes from that
// copy, so a file that is rewritten or cut short meanwhile changes nothing on the wire.
//
// Each frame goes out as soon as the answer that asks for it is complete: the answer moves the
// state and brings the timer's next tick forward to now. The fixed waits of the way in stay.
//
// States (each tick of the 100 ms timer acts on the state the answers left):
//   Idle                    no update yet
//   Resetting               1000 ms to the reset
//   Entering                800 ms to the bootloader entry command
//   AwaitingInitialized     for "Initialized" (at most 5 s)
//   SendingHeader           the next tick (at once) sends the header
//   AwaitingAnswer          for "Next" or "Repeat" after a frame (at most 5 s)
//   SendingBlock            the next tick (at once) reads and sends the next block
//   RepeatingBlock          the next tick (at once) sends the last frame again
//   AwaitingLastFrameSent   the block that ends the file is on its way to the beacon
//   AwaitingRestart         for "Restarting" (5 s)
//   AwaitingFirmwareReport  the update is confirmed; for the restarted beacon's own MMSI answer
//                           with its firmware version (10 s)
//   Stopping                cancelled or stopped: the next tick ends the job, nothing is sent
//   Done                    finished(result) has been emitted, once

#include "jobs/BootloaderJob.h"
#include "jobs/UpdateResult.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <memory>

class ShareLockedFile;

class BootloaderSession : public BootloaderJob {
    Q_OBJECT

public:
    using Outcome = UpdateResult::Outcome;

    enum class State {
        Idle,
        Resetting,
        Entering,
        AwaitingInitialized,
        SendingHeader,
        AwaitingAnswer,
        SendingBlock,
        RepeatingBlock,
        AwaitingLastFrameSent,
        AwaitingRestart,
        AwaitingFirmwareReport,
        Stopping,
        Done,
    };
    Q_ENUM(State)

    static constexpr qint64 DataBlockSize = 1552;
    static constexpr int RestartTimeoutMs = 5000;
    // How long the last frame may take to leave the port before the wait for "Restarting"
    // starts regardless (as long as a close waits for the port).
    static constexpr int DrainBoundMs = 3000;
    // After "Restarting": how often, and how long, the restarted beacon is asked what it runs.
    static constexpr int FirmwareAskEveryMs = 1000;
    static constexpr int FirmwareReportTimeoutMs = 10000;

    BootloaderSession(BeaconLink& link, Prompts& prompts, QObject* parent = nullptr);
    ~BootloaderSession() override;

    // Starts the update with the update file at `updateFile`. With the port closed nothing is
    // said (PortClosed: the port's owner tells the user); no file chosen, a file that cannot
    // be read or is no update file is logged and told through the prompts (Refused). Nothing
    // is sent then. Started again during an update, the same update starts over.
    Start start(const QString& updateFile);
    // Stops before the next frame: the job ends with Stopped at the next tick, having
    // logged "Firmware update stopped by the user.". Nothing when no update runs. Once the
    // bootloader has confirmed, only the wait for the firmware's report ends (Confirmed).
    void stop();
    // The line is gone (the adapter went away): the job ends at once, Failed with `reason`.
    void abort(const JobReason& reason);

    // One step of the update, as the session's timer runs it (tests drive it directly).
    void tick();
    // A line from the bootloader (with or without the CR before its LF).
    void takeLine(const QByteArray& line) override;

    State state() const { return m_state; }
    bool isRunning() const { return m_state != State::Idle && m_state != State::Done; }
    // Running and not yet confirmed by the bootloader: stopping now leaves the beacon without
    // a complete image once the header has gone out.
    bool isTransferring() const { return isRunning() && m_state != State::AwaitingFirmwareReport; }
    bool updateFileOpen() const { return m_file != nullptr; }
    // Why the last start() was Refused (the update file), as the prompts told it.
    const JobReason& refusal() const { return m_refusal; }
    int progress() const { return m_progress; }
    int progressMaximum() const { return m_progressMaximum; }
    // Bytes of the image (after the header) handed to the port so far, and in all.
    qint64 imageBytesSent() const;
    qint64 imageSize() const;
    // How long to wait for "Restarting" after the last frame has left (5 s).
    void setRestartTimeout(int milliseconds) { m_restartTimeoutMs = milliseconds; }
    // How long the restarted beacon may take to report its firmware (10 s).
    void setFirmwareReportTimeout(int milliseconds) { m_firmwareReportTimeoutMs = milliseconds; }

Q_SIGNALS:
    void progressRangeChanged(int maximum);
    void progressChanged(int value);
    // The update ended; exactly once per update.
    void finished(const UpdateResult& result);

protected:
    void writeFailed(const QString& reason) override;
    void answerTimedOut() override;
    bool isActive() const override { return isRunning(); }

private:
    void enterState(State next);
    void sendHeader();
    void sendDataBlock();
    void lastFrameLeft();
    void beaconRestarted();
    void askForFirmware();
    void takeFirmwareReport(const QString& line);
    // The bootloader confirmed: the job ends Confirmed, with what the beacon reported.
    void endConfirmed(const QString& firmware);
    void cancelAtNextTick(Outcome outcome, const JobReason& reason);
    void setProgress(int value);
    void end(Outcome outcome, const JobReason& reason);

    State m_state = State::Idle;
    // The update file, held (writing by others denied) while the transfer runs, and its copy
    // that the frames are cut from.
    std::unique_ptr<ShareLockedFile> m_file;
    QByteArray m_image;
    // The next byte of m_image to send.
    qint64 m_position = 0;
    // The header went out: from then on the beacon has no complete firmware until the
    // bootloader confirms the image.
    bool m_headerSent = false;
    // The frame content last sent: the header, or a data block ("Repeat" sends it again).
    QByteArray m_block;
    int m_progress = 0;
    int m_progressMaximum = 100;
    QDeadlineTimer m_restartDeadline;
    QDeadlineTimer m_drainDeadline;
    QDeadlineTimer m_reportDeadline;
    QDeadlineTimer m_nextAsk;
    int m_restartTimeoutMs = RestartTimeoutMs;
    int m_firmwareReportTimeoutMs = FirmwareReportTimeoutMs;
    // How a job in Stopping ends, and why.
    Outcome m_stopOutcome = Outcome::Stopped;
    JobReason m_stopReason;
    // Why the last start was refused.
    JobReason m_refusal;
    // Where the image starts in the update file (after the preamble and the header).
    qint64 m_imageStart = 0;
    // The bytes of the image handed to the port when the job ended (the copy is let go then).
    qint64 m_sentAtEnd = 0;
    qint64 m_sizeAtEnd = 0;
};
