#pragma once
// The items one scan works through, in the order they go on the wire, built when the scan
// starts from the command and the firmware's dialect:
//
//   Load                 own MMSI, ShipID #1 .. #8
//   Save, indexed        own MMSI, ShipID #1 .. #8 (each written, then read back)
//   Save, older          own MMSI, the list emptied, ShipID #1 .. #8 written one per step and
//                        the list read back after the last
//   DK conversion        own MMSI read, then written back converted
//
// Not every item is pending from the start: the older list's slots follow once the list has
// been emptied, and the DK write once the read has converted the MMSI.

#include "jobs/Dialect.h"
#include "jobs/ScanItem.h"

#include <QList>

class ScanPlan {
public:
    static ScanPlan load();
    static ScanPlan save(const Dialect& dialect);
    static ScanPlan dkConversion();

    // Every item the scan may reach, in scan order.
    const QList<ScanItem>& order() const { return m_order; }
    // The items pending when the scan starts.
    const QList<ScanItem>& pendingAtStart() const { return m_pendingAtStart; }
    // Where `item` stands in the order; -1 when it is not part of the plan.
    qsizetype positionOf(ScanItem item) const { return m_order.indexOf(item); }

private:
    ScanPlan(QList<ScanItem> order, QList<ScanItem> pendingAtStart)
        : m_order(std::move(order)), m_pendingAtStart(std::move(pendingAtStart))
    {
    }

    QList<ScanItem> m_order;
    QList<ScanItem> m_pendingAtStart;
};
