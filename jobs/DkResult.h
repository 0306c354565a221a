#pragma once
// How a DK-Update ended: the conversion of the own MMSI, and the firmware update after it.

#include "jobs/ScanResult.h"
#include "jobs/UpdateResult.h"

#include <QMetaType>
#include <QString>

#include <optional>

struct DkResult {
    Q_GADGET

public:
    enum class Outcome {
        Updated,          // converted, and the bootloader confirmed the firmware update
        NotConfirmed,     // converted, but the firmware update did not end confirmed
        ConversionFailed, // the conversion ended without writing the 972 MMSI (see conversion)
    };
    Q_ENUM(Outcome)

    Outcome outcome = Outcome::ConversionFailed;
    ScanResult conversion;
    // The firmware update, when one was started.
    std::optional<UpdateResult> update;
    // The own MMSI as converted ("972..."); empty when the conversion failed.
    QString convertedMmsi;
    // The own MMSI the beacon reported before the conversion; empty when it never answered.
    QString originalMmsi;
    // Why it ended so; none for a confirmed update.
    JobReason reason;
};

Q_DECLARE_METATYPE(DkResult)
