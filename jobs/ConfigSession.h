#pragma once
// The beacon's device information and its production configuration record (admin mode).
//
// Reading: a reset makes the beacon announce itself with its device-information sentence,
//   $PQXY,BOO,DEV,<part>,<hw rev>,<bootloader>,<software>,<date>,<serial>*..
// which must come within 5 s; every other line is dropped unread meanwhile.
//
// Writing: the record (hardware revision, serial number, model number, production date and
// their CRC-32, 28 bytes) goes to the bootloader behind "ConfigStart", after the same way into
// the bootloader as a firmware update.
//
// States:
//   Idle                       nothing yet
//   AwaitingDeviceInformation  the reset went out; for the device-information sentence (5 s)
//   Resetting, Entering        the way into the bootloader (1000 ms, 800 ms)
//   AwaitingInitialized        for "Initialized" (at most 5 s)
//   SendingRecord              the next tick sends "ConfigStart" and the record
//   AwaitingRecordSent         success once the record has left the port
//   Done                       finished(result) has been emitted, once

#include "jobs/BootloaderJob.h"
#include "jobs/ConfigResult.h"
#include "firmware/ConfigBlock.h"

#include <QString>

class ConfigSession : public BootloaderJob {
    Q_OBJECT

public:
    using Outcome = ConfigResult::Outcome;

    enum class State {
        Idle,
        AwaitingDeviceInformation,
        Resetting,
        Entering,
        AwaitingInitialized,
        SendingRecord,
        AwaitingRecordSent,
        Done,
    };
    Q_ENUM(State)

    ConfigSession(BeaconLink& link, Prompts& prompts, QObject* parent = nullptr);
    ~ConfigSession() override;

    // The reset that makes the beacon announce itself ("Read Config"), then the wait for its
    // device-information sentence. The reset is logged also when the port is closed (nothing
    // reaches the beacon then, and the wait ends silent).
    void requestDeviceInformation();

    // Writes the configuration record built from `values`. A value that breaks a rule of
    // checkConfigValues() is an error prompt naming the field and the rule (Refused: nothing is
    // logged or sent); otherwise the record is built and reported (recordBuilt), and
    // with the port closed nothing more happens (PortClosed: the port's owner tells the user).
    Start startWrite(const ConfigValues& values);

    // Ends what runs (finished with Stopped); nothing when nothing runs.
    void stop();

    // One step of the write, as the session's timer runs it (tests drive it directly).
    void tick();
    // A line while the session holds the link.
    void takeLine(const QByteArray& line) override;

    State state() const { return m_state; }
    bool isRunning() const { return m_state != State::Idle && m_state != State::Done; }
    const DeviceInformation& deviceInformation() const { return m_device; }
    const ConfigBlock& configBlock() const { return m_config; }

Q_SIGNALS:
    void recordBuilt(const ConfigRecord& record);
    // The device information was read or the write ended; exactly once per job.
    void finished(const ConfigResult& result);

protected:
    void writeFailed(const QString& reason) override;
    void answerTimedOut() override;
    bool isActive() const override { return isRunning(); }

private:
    void enterState(State next);
    void takeDeviceInformation(const QString& line);
    void end(Outcome outcome, const JobReason& reason);

    State m_state = State::Idle;
    ConfigResult::Job m_job = ConfigResult::Job::DeviceInformation;
    DeviceInformation m_device;
    ConfigBlock m_config{};
    QString m_crcText;
    std::optional<ConfigValues> m_written;
};
