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
// Once the last frame has left the port, the session keeps the port open and waits (5 s) for
// the bootloader to confirm with "Restarting": only that tells the user the update worked.

#include "core/BootloaderJob.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <memory>

class ShareLockedFile;

class BootloaderSession : public BootloaderJob {
    Q_OBJECT

public:
    enum class Outcome {
        Confirmed,    // the bootloader took the image and restarts
        NotConfirmed, // the image went out, but no "Restarting" came
        Cancelled,    // the bootloader reported "Error"
        Failed,       // a write failed, or the beacon restarted before the image was complete
    };
    Q_ENUM(Outcome)

    static constexpr qint64 DataBlockSize = 1552;
    static constexpr int RestartTimeoutMs = 5000;
    // How long the last frame may take to leave the port before the wait for "Restarting"
    // starts regardless (as long as a close waits for the driver).
    static constexpr int DrainBoundMs = 3000;

    BootloaderSession(SerialPort& port, Prompts& prompts, QObject* parent = nullptr);
    ~BootloaderSession() override;

    // Starts the update with the update file at `updateFile`. A refusal (port closed, no file
    // chosen, a file that cannot be read or is no update file) is logged and told through the
    // prompts; nothing is sent then. Started again during an update, the update starts over.
    bool start(const QString& updateFile);
    // One step of the update, as the session's timer runs it.
    void tick();
    // A line received while the update is driven (the CR before its LF still in it).
    void takeLine(const QString& line);
    // Ends a transfer: file closed, step 0, progress 0, timer off, port closed once it has sent
    // everything it was handed.
    void endTransfer();
    // Stops driving the update without closing the port (another job takes the line over).
    void cancel();

    bool updateFileOpen() const { return m_file != nullptr; }
    int progress() const { return m_progress; }
    // Bytes of the image (after the header) handed to the port so far, and in all.
    qint64 imageBytesSent() const;
    qint64 imageSize() const;
    int progressMaximum() const { return m_progressMaximum; }
    // How long to wait for "Restarting" after the last frame has left (5 s).
    void setRestartTimeout(int milliseconds) { m_restartTimeoutMs = milliseconds; }

Q_SIGNALS:
    void progressRangeChanged(int maximum);
    void progressChanged(int value);
    // The update ended: emitted once the port has been let go.
    void finished(BootloaderSession::Outcome outcome);

protected:
    void writeFailed(const QString& reason) override;
    bool isActive() const override { return m_step != Step::Idle; }

private:
    void closeUpdateFile();
    void sendDataBlock();
    void waitForRestart();
    void beaconRestarted();
    void setProgress(int value);
    void end(Outcome outcome);

    std::unique_ptr<ShareLockedFile> m_file;
    // The frame content last sent: the header, or a data block ("Repeat" sends it again).
    QByteArray m_block;
    int m_progress = 0;
    int m_progressMaximum = 100;
    // The block that ends the file has gone to the port: only now is "Restarting" a success.
    bool m_lastBlockSent = false;
    bool m_restartWaitStarted = false;
    QDeadlineTimer m_restartDeadline;
    QDeadlineTimer m_drainDeadline;
    int m_restartTimeoutMs = RestartTimeoutMs;
    Outcome m_outcome = Outcome::Cancelled;
    // Where the image starts in the update file (after the preamble and the header).
    qint64 m_imageStart = 0;
};
