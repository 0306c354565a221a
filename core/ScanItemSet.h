/*
 * Keeps set membership in a single word, so adding, removing and testing an item are single bit
 * operations and the whole set can be taken out as a number and restored from it.
 */
#pragma once
// A set of scan items as a 32-bit word: item k is bit k.

#include "core/ScanItem.h"

#include <cstdint>
#include <initializer_list>

class ScanItemSet {
public:
    constexpr ScanItemSet() = default;
    constexpr ScanItemSet(std::initializer_list<ScanItem> members)
    {
        for (const ScanItem member : members)
            m_word |= bit(member);
    }
    static constexpr ScanItemSet fromWord(std::uint32_t word)
    {
        // The word is taken unchecked: bits that match no item stay set and count in isEmpty() and
        // comparisons.
        ScanItemSet set;
        set.m_word = word;
        return set;
    }

    constexpr std::uint32_t word() const { return m_word; }
    constexpr bool contains(ScanItem member) const { return (m_word & bit(member)) != 0; }
    constexpr bool isEmpty() const { return m_word == 0; }
    constexpr void include(ScanItem member) { m_word |= bit(member); }
    constexpr void exclude(ScanItem member) { m_word &= ~bit(member); }
    constexpr bool operator==(const ScanItemSet&) const = default;

private:
    static constexpr std::uint32_t bit(ScanItem member)
    {
        // ShipListClear has value 11 and gives 0x800; an enumerator must stay below 32.
        return std::uint32_t(1) << static_cast<int>(member);
    }
    std::uint32_t m_word = 0;
};
static_assert(sizeof(ScanItemSet) == 4);
