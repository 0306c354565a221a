#include "jobs/ScanItemSentences.h"

QString scanRequestBody(ScanItem item, ShipDialect dialect)
{
    if (item == ScanItem::OwnMmsi || item == ScanItem::DkReadOwnMmsi ||
        item == ScanItem::DkWriteOwnMmsi)
        return QStringLiteral("PQXY,GET,MMSI");
    if (const std::optional<int> slot = shipSlotOf(item)) {
        // Older firmware keeps an unindexed list and answers one ship per request.
        return dialect == ShipDialect::Indexed ? QStringLiteral("PQXY,GET,NSHID,%1").arg(*slot)
                                               : QStringLiteral("PQXY,GET,NSHID");
    }
    // The older list is read back by sending its clear body once more.
    if (item == ScanItem::ShipListClear)
        return shipListClearBody(dialect);
    return {};
}

QString scanWriteBody(ScanItem item, const BeaconIdentity& identity, ShipDialect dialect)
{
    if (item == ScanItem::OwnMmsi || item == ScanItem::DkWriteOwnMmsi)
        return ownMmsiWriteBody(identity.ownMmsi);
    if (const std::optional<int> slot = shipSlotOf(item))
        return shipWriteBody(identity.ships, *slot, dialect);
    if (item == ScanItem::ShipListClear)
        return shipListClearBody(dialect);
    return {};
}
