#pragma once
// What one step of a request scan asks the beacon for: the own MMSI, one of the eight ship
// slots, the two halves of the DK conversion, or (older firmware) emptying the ship list
// before a Save refills it. Which items a scan works through, and in which order, is its
// ScanPlan.

#include <array>
#include <cstdint>
#include <optional>

enum class ScanItem : std::uint8_t {
    OwnMmsi,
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
};

// The item of each ship slot, slot 0 first.
inline constexpr std::array<ScanItem, 8> ShipSlotItems = {
    ScanItem::ShipSlot0, ScanItem::ShipSlot1, ScanItem::ShipSlot2, ScanItem::ShipSlot3,
    ScanItem::ShipSlot4, ScanItem::ShipSlot5, ScanItem::ShipSlot6, ScanItem::ShipSlot7};

// The slot (0..7) an item reads or writes; nothing for the items that are no ship slot.
constexpr std::optional<int> shipSlotOf(ScanItem item)
{
    for (std::size_t slot = 0; slot < ShipSlotItems.size(); ++slot) {
        if (ShipSlotItems[slot] == item)
            return static_cast<int>(slot);
    }
    return std::nullopt;
}
