/*
 * Compares the before and after values of one history entry and lists those that differ, in the
 * order in which the comparisons are made.
 */
#include "history/HistoryChange.h"

#include <QCoreApplication>

QList<HistoryChange> HistoryChange::of(const HistoryEntry& entry)
{
    QList<HistoryChange> changes;
    const auto compare = [&changes](const QString& what, const QString& before,
                                    const QString& after) {
        // An empty text here means the value was not known, so it cannot count as a change.
        if (!before.isEmpty() && !after.isEmpty() && before != after)
            changes.append({what, before, after});
    };
    compare(QCoreApplication::translate("ServiceHistory", "Own MMSI"), entry.ownMmsiBefore,
            entry.ownMmsiAfter);
    compare(QCoreApplication::translate("ServiceHistory", "Firmware"), entry.firmwareBefore,
            entry.firmwareAfter);
    if (entry.shipsBefore && entry.shipsAfter) {
        for (int slot = 0; slot < HistoryEntry::ShipSlots; ++slot) {
            const QString& before = (*entry.shipsBefore)[size_t(slot)];
            const QString& after = (*entry.shipsAfter)[size_t(slot)];
            // Unlike above, empty texts count: a slot that goes from empty to filled is a change.
            // Index 2 is shown as ShipID #3.
            if (before != after)
                changes.append(
                    {QCoreApplication::translate("ServiceHistory", "ShipID #%1").arg(slot + 1),
                     before, after});
        }
    }
    return changes;
}
