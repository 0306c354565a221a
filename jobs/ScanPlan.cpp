#include "jobs/ScanPlan.h"

namespace {

QList<ScanItem> ownAndShips()
{
    QList<ScanItem> items{ScanItem::OwnMmsi};
    for (const ScanItem slot : ShipSlotItems)
        items.append(slot);
    return items;
}

} // namespace

ScanPlan ScanPlan::load()
{
    return ScanPlan(ownAndShips(), ownAndShips());
}

ScanPlan ScanPlan::save(const Dialect& dialect)
{
    if (dialect.indexed())
        return ScanPlan(ownAndShips(), ownAndShips());
    // Older firmware keeps an unindexed list: it is emptied, then refilled slot by slot.
    QList<ScanItem> order{ScanItem::OwnMmsi, ScanItem::ShipListClear};
    for (const ScanItem slot : ShipSlotItems)
        order.append(slot);
    return ScanPlan(order, {ScanItem::OwnMmsi, ScanItem::ShipListClear});
}

ScanPlan ScanPlan::dkConversion()
{
    return ScanPlan({ScanItem::DkReadOwnMmsi, ScanItem::DkWriteOwnMmsi}, {ScanItem::DkReadOwnMmsi});
}
