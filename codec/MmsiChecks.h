#pragma once
// Checks of what is about to be written into a beacon, before anything is sent: a man-overboard
// beacon alerts the ships whose MMSIs it holds, so a number in a mothership slot that cannot be
// a ship means the alarm goes nowhere. The checks only question; the technician decides.

#include "codec/Sentences.h"

#include <QString>
#include <QStringList>

// One line per doubt, in slot order ("ShipID #2: 972123456 is not a ship (man-overboard
// device)."). Empty slots are free and never questioned. Looked for:
//   - a slot holding something that is neither a ship station nor a group of ships (a 972
//     man-overboard number is usually the beacon's own);
//   - a ship whose MID belongs to no country;
//   - the same MMSI in two slots;
//   - a slot holding the beacon's own MMSI.
QStringList checkMmsisBeforeSave(const QString& ownMmsi, const ShipMmsis& ships);
