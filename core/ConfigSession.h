#pragma once
// The beacon's device information and its production configuration record (admin mode).
//
// Reading: a reset makes the beacon announce itself with its device-information sentence,
//   $PQXY,BOO,DEV,<part>,<hw rev>,<bootloader>,<software>,<date>,<serial>*..
// which the owner of the line routes to HandleDeviceInfo().
//
// Writing: the record (hardware revision, serial number, model number, production date and
// their CRC-32, 28 bytes) goes to the bootloader behind "ConfigStart", after the same way into
// the bootloader as a firmware update (steps 50 to 54).

#include "core/BootloaderJob.h"
#include "firmware/ConfigBlock.h"

#include <QString>
#include <QStringList>

// The fields of the beacon's device-information sentence, as text.
struct TDevice {
    QString PartNo; // part number
    QString HWrev;  // hardware revision
    QString BLver;  // bootloader version
    QString SWver;  // software version
    QString Datum;  // production date
    QString SNR;    // serial number
};

class ConfigSession : public BootloaderJob {
    Q_OBJECT

public:
    enum class Outcome { Written, Failed };
    Q_ENUM(Outcome)

    ConfigSession(SerialPort& port, Prompts& prompts, QObject* parent = nullptr);
    ~ConfigSession() override;

    // "Read Config": the reset that makes the beacon announce itself. Nothing else: no timer,
    // and no check that the port is open.
    void BitBtn_ReadConfClick();
    // The device-information sentence (with the CR before its LF). Shows the six values, then
    // reports them (deviceInformation). A sentence of fewer than nine fields is only logged;
    // false then.
    bool HandleDeviceInfo(const QString& line);

    // "Write Config" from the values of the configuration grid (column 1, rows 0 to 3 feed
    // the record). Builds the record and reports it (recordBuilt); then, with the port open,
    // starts the write (true). A grid that makes no record is an error prompt.
    bool BitBtn_SendConfigClick(const QStringList& gridColumn);
    void Timer_BootLTimer();
    // A line received while the write is driven: only "Initialized" counts, while the write
    // waits for it.
    void HandleConfigAnswer(const QString& line);
    // Stops driving the write (another job takes the line over).
    void cancel();

    const TDevice& device() const { return m_device; }
    const TConfigBlock& configBlock() const { return m_config; }

Q_SIGNALS:
    void deviceInformation(const TDevice& device);
    void recordBuilt(const ConfigRecord& record);
    void finished(ConfigSession::Outcome outcome);

protected:
    void writeFailed(const QString& reason) override;
    bool isActive() const override { return m_writing; }

private:
    TDevice m_device;
    TConfigBlock m_config{};
    bool m_writing = false;
};
