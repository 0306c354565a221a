#pragma once
// The beacon's device information and its production configuration record (admin mode).
//
// Reading: a reset makes the beacon announce itself with its device-information sentence,
//   $PQXY,BOO,DEV,<part>,<hw rev>,<bootloader>,<software>,<date>,<serial>*..
// which the owner of the line routes to takeDeviceInformation().
//
// Writing: the record (hardware revision, serial number, model number, production date and
// their CRC-32, 28 bytes) goes to the bootloader behind "ConfigStart", after the same way into
// the bootloader as a firmware update (steps 50 to 54).

#include "core/BootloaderJob.h"
#include "core/DeviceInformation.h"
#include "firmware/ConfigBlock.h"

#include <QString>
#include <QStringList>

class ConfigSession : public BootloaderJob {
    Q_OBJECT

public:
    enum class Outcome { Written, Failed };
    Q_ENUM(Outcome)

    ConfigSession(SerialPort& port, Prompts& prompts, QObject* parent = nullptr);
    ~ConfigSession() override;

    // The reset that makes the beacon announce itself ("Read Config"). Nothing else: no
    // timer, and no check that the port is open.
    void requestDeviceInformation();
    // The device-information sentence (with the CR before its LF). Shows the six values, then
    // reports them (deviceInformationRead). A sentence of fewer than nine fields is only
    // logged; false then.
    bool takeDeviceInformation(const QString& line);

    // Writes the configuration ("Write Config") from the values of the configuration grid
    // (column 1, rows 0 to 3 feed the record). Builds the record and reports it
    // (recordBuilt); then, with the port open, starts the write (true). A grid that makes no
    // record is an error prompt.
    bool startWrite(const QStringList& gridColumn);
    // One step of the write, as the session's timer runs it.
    void tick();
    // A line received while the write is driven: only "Initialized" counts, while the write
    // waits for it.
    void takeLine(const QString& line);
    // Stops driving the write (another job takes the line over).
    void cancel();

    const DeviceInformation& deviceInformation() const { return m_device; }
    const ConfigBlock& configBlock() const { return m_config; }

Q_SIGNALS:
    void deviceInformationRead(const DeviceInformation& device);
    void recordBuilt(const ConfigRecord& record);
    void finished(ConfigSession::Outcome outcome);

protected:
    void writeFailed(const QString& reason) override;
    bool isActive() const override { return m_writing; }

private:
    DeviceInformation m_device;
    ConfigBlock m_config{};
    bool m_writing = false;
};
