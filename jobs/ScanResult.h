#pragma once
// How a Load, a Save or a DK conversion ended, with everything a caller needs to show it, to
// record it or to act on it: no caller counts answers or filters repeats itself.

#include "codec/Sentences.h"
#include "history/JobReason.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <array>
#include <optional>

struct ScanResult {
    Q_GADGET

public:
    enum class Command { Load, Save, DkConversion };
    Q_ENUM(Command)

    enum class Outcome {
        Read,           // a Load read the own MMSI and every ship slot
        ReadIncomplete, // a Load read the own MMSI, but not every slot (unreadSlots)
        NoAnswer,       // the own MMSI never arrived: "No information! Please check COM-Port."
        Saved,          // every write was read back as written
        SaveFailed,     // a read-back differed or an item ran out of tries
        SaveRefused,    // the values were refused before anything was sent (reason)
        SaveDeclined,   // the user answered No to the question before the Save
        DkConverted,    // the 972 MMSI is written: the firmware update comes next
        DkRefused,      // the beacon's own MMSI is not nine digits: nothing was written
        DkDeclined,     // the user answered No to the question before the conversion
        Stopped,        // stopped where it stood (Ctrl+C, the link went away)
    };
    Q_ENUM(Outcome)

    Command command = Command::Load;
    Outcome outcome = Outcome::NoAnswer;
    // The own MMSI as the scan ends with it (empty when it never arrived), and the firmware's
    // version (empty for older firmware).
    QString ownMmsi;
    QString firmwareVersion;
    // The ship MMSIs as read (empty = free or not read), and which slots answered.
    ShipMmsis ships;
    std::array<bool, 8> slotsAnswered{};
    // The slots a Load left unknown (0..7); for older firmware every slot of a list that never
    // answered.
    QList<int> unreadSlots;
    // What a Save or the DK conversion wrote and verified against.
    BeaconIdentity written;
    // The ship slot whose cell a SaveRefused refused (0..7); none for the own MMSI and the
    // other refusals.
    std::optional<int> refusedSlot;
    // Why it ended so; none for a plain success.
    JobReason reason;

    bool succeeded() const
    {
        return outcome == Outcome::Read || outcome == Outcome::Saved ||
               outcome == Outcome::DkConverted;
    }
};

Q_DECLARE_METATYPE(ScanResult)
