#pragma once
// What one step of a request scan asks the beacon for. A scan works through its pending items
// in the order of their ordinals, so the order below is the order on the wire.
//
// Only OwnMmsi, ShipSlot0..7, DkReadOwnMmsi, DkWriteOwnMmsi and ShipListClear are ever
// scanned. The others are settings of the beacon this tool never reads, named by the word of
// their sentence; they keep their places so that every item keeps its ordinal (an item set
// stores item k as bit k).

#include <cstdint>

enum class ScanItem : std::uint8_t {
    NotStarted = 0, // before the first item of a scan
    Ssd,
    Vsd,
    OwnMmsi,
    Ver,
    Baud,
    Gps,
    Cpa,
    Anchor,
    Switch,
    Hook,
    Mux,
    Alm,
    Vswr,
    Dfilt,
    Sd,
    Led,
    GpsExt,
    Sil,
    ShipSlot0,
    ShipSlot1,
    ShipSlot2,
    ShipSlot3,
    ShipSlot4,
    ShipSlot5,
    ShipSlot6,
    ShipSlot7,
    DkReadOwnMmsi,  // DK-Update: the own MMSI that is to be converted
    DkWriteOwnMmsi, // DK-Update: the converted own MMSI, written and read back
    ShipListClear,  // older firmware: empties the ship list before a Save refills it
    NoneLeft,       // after the last item: nothing is left to scan
};

// The item of ship slot k (0..7).
constexpr ScanItem shipSlotItem(int slot)
{
    return ScanItem(static_cast<int>(ScanItem::ShipSlot0) + slot);
}

constexpr bool isShipSlotItem(ScanItem item)
{
    return item >= ScanItem::ShipSlot0 && item <= ScanItem::ShipSlot7;
}

// The slot (0..7) of a ship slot item.
constexpr int shipSlotOf(ScanItem item)
{
    return static_cast<int>(item) - static_cast<int>(ScanItem::ShipSlot0);
}

// The item after `item` in scan order.
constexpr ScanItem nextScanItem(ScanItem item)
{
    return ScanItem(static_cast<int>(item) + 1);
}
