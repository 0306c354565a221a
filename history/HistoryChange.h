#pragma once
// What a job changed on the beacon, for its timeline: the own MMSI, the firmware and each ship
// slot, before -> after. Only what the job knew both before and after can show as a change.

#include "history/HistoryEntry.h"

#include <QList>
#include <QString>

struct HistoryChange {
    QString what;   // "Own MMSI", "Firmware", "ShipID #3"
    QString before; // an empty text is a free ship slot
    QString after;

    bool operator==(const HistoryChange&) const = default;

    // In the order the window lists them: own MMSI, firmware, ship slots 1 to 8.
    static QList<HistoryChange> of(const HistoryEntry& entry);
};
