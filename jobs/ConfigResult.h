#pragma once
// How a reading of the device information or a configuration write ended.

#include "jobs/DeviceInformation.h"
#include "history/JobReason.h"
#include "firmware/ConfigBlock.h"

#include <QMetaType>
#include <QString>

#include <optional>

struct ConfigResult {
    Q_GADGET

public:
    enum class Job { DeviceInformation, ConfigurationWrite };
    Q_ENUM(Job)

    enum class Outcome {
        Read,       // the device information arrived complete
        Incomplete, // a device-information sentence with too few fields
        Written,    // the record went to the bootloader
        Failed,     // a write to the port failed
        Silent,     // no device information, or no "Initialized", in time
        Stopped,    // stopped before its end (the user, Ctrl+C, another job)
    };
    Q_ENUM(Outcome)

    Job job = Job::DeviceInformation;
    Outcome outcome = Outcome::Stopped;
    DeviceInformation device; // Read
    QString crcText;          // the record's CRC-32 (a write)
    // The values the record of a write holds, as its bytes went to the beacon.
    std::optional<ConfigValues> written;
    JobReason reason; // none for a plain success
};

Q_DECLARE_METATYPE(ConfigResult)
