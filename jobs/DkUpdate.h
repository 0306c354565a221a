#pragma once
// DK-Update, one job for the window and the command line: the own MMSI is read, moved into
// the 972 range of man-overboard devices, written and verified (MmsiScan's DK conversion),
// and then the beacon's firmware is updated (BootloaderSession).
//
// Between the two the caller brings a BootloaderSession onto a line: the command line uses
// the same port, the window hands the port over to the update window, which opens it with the
// bootloader's line settings. So the job says when it is ready for the firmware update and
// takes the session it is given:
//
//   start()  -> Converting -> readyForFirmwareUpdate("972234567") -> AwaitingFirmwareUpdate
//   startFirmwareUpdate(session, file) -> Updating -> finished(result) -> Done
//
// A caller that cannot give it a line (the update window could not open its port, or was
// closed before the update started) abandons the job; it ends not confirmed.

#include "jobs/BootloaderJob.h"
#include "jobs/DkResult.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class BootloaderSession;
class MmsiScan;

class DkUpdate : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Converting, AwaitingFirmwareUpdate, Updating, Done };
    Q_ENUM(State)

    explicit DkUpdate(MmsiScan& scan, QObject* parent = nullptr);
    ~DkUpdate() override;

    // Starts the conversion (a DK-Update still running is abandoned first).
    void start();
    // The firmware update with `updateFile` in `session`, once readyForFirmwareUpdate() came.
    // Anything but Started ends the job not confirmed (a refusal was told by the session).
    BootloaderJob::Start startFirmwareUpdate(BootloaderSession& session, const QString& updateFile);
    // No line for the firmware update will come: the job ends not confirmed.
    void abandon();

    State state() const { return m_state; }
    bool isRunning() const { return m_state != State::Idle && m_state != State::Done; }
    bool awaitsFirmwareUpdate() const { return m_state == State::AwaitingFirmwareUpdate; }
    // The result of the last DK-Update that ended.
    const DkResult& result() const { return m_result; }

Q_SIGNALS:
    // The 972 MMSI is written and verified: the firmware update is next.
    void readyForFirmwareUpdate(const QString& convertedMmsi);
    // The job ended; exactly once per DK-Update.
    void finished(const DkResult& result);

private:
    void enterState(State next);
    void conversionEnded(const ScanResult& scan);
    void updateEnded(const UpdateResult& update);
    void finish(DkResult::Outcome outcome, const JobReason& reason);

    MmsiScan& m_scan;
    State m_state = State::Idle;
    DkResult m_result;
    QPointer<BootloaderSession> m_session;
    QMetaObject::Connection m_sessionEnded;
};
