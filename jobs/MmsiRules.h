#pragma once
// The rules of an MMSI typed for a beacon, in one place for every front end: the main window's
// Save, the crew window's ships list, the ships file and the command line's --own and --ship.
// What breaks a rule is refused with its reason (one set of texts, JobReason's); what keeps the
// rules but would make an alarm go nowhere is questioned before anything is written.

#include "codec/Sentences.h"
#include "history/JobReason.h"

#include <QString>
#include <QStringList>

namespace MmsiRules {

inline constexpr int Width = 9;
inline const QString FreeSlot = QStringLiteral("000000000");

// A typed own MMSI: up to nine digits, a number of 0 to 999999999, padded to nine digits with
// leading zeros into `padded`. The reason it is refused; none when it passes.
JobReason checkOwn(const QString& typed, QString* padded);

// A typed ship slot has the length of one: empty (free) or nine characters.
bool hasShipLength(const QString& typed);
// A typed ship slot (0..7): empty, or nine digits; "000000000", how the beacon names a free
// slot, is kept as empty text in `mmsi`. The reason names the slot; none when it passes.
JobReason checkShip(int slot, const QString& typed, QString* mmsi);

// The questions before a write, one line each: the sense checks of every slot against the own
// MMSI (codec's checkMmsisBeforeSave) and, for a beacon converted to a man-overboard device by
// DK-Update (`converted`), an own MMSI that lost its 972. `isError` says the latter is among
// them.
QStringList doubtsBeforeSave(const QString& ownMmsi, const ShipMmsis& ships, bool converted,
                             bool* isError = nullptr);

// Whether a beacon reporting this own MMSI was converted to a man-overboard device by
// DK-Update: its number starts with 972.
bool isConverted(const QString& reportedOwnMmsi);

// Whether the list names at least one mothership.
bool namesAMothership(const ShipMmsis& ships);
// The doubt about a ships file that names no mothership: written, it frees every slot, and a
// beacon without a mothership alarms nobody.
QString noMothershipDoubt(const QString& path);

} // namespace MmsiRules
