#include "core/ScanItemSentences.h"

QString scanRequestBody(ScanItem item, ShipDialect dialect)
{
    if (item == ScanItem::OwnMmsi || item == ScanItem::DkReadOwnMmsi ||
        item == ScanItem::DkWriteOwnMmsi)
        return QStringLiteral("PQXY,GET,MMSI");
    if (isShipSlotItem(item)) {
        // Older firmware keeps an unindexed list and answers one ship per request.
        return dialect == ShipDialect::Indexed
                   ? QStringLiteral("PQXY,GET,NSHID,%1").arg(shipSlotOf(item))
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
    if (isShipSlotItem(item))
        return shipWriteBody(identity.ships, shipSlotOf(item), dialect);
    if (item == ScanItem::ShipListClear)
        return shipListClearBody(dialect);
    return {};
}
