/*
 * Computes table-driven CRCs in an object that holds its own table and running register. Objects
 * come from forModel(), which checks the model before the constructor derives the mask, shift and
 * table from it. update() may then be called repeatedly for one message, and final() gives the
 * result and starts the next message with the same table.
 */
#include "firmware/Crc.h"

// The position is the index that forModel() takes, so reordering rows changes which CRC a caller
// gets. The last two rows differ only in the final XOR, so their results are bitwise complements.
const std::array<CrcModel, CrcModelCount> CrcModels = {{
    {0x000000D1u, 8, 0x00000000u, 0x00000000u, true},
    {0x00000233u, 10, 0x00000000u, 0x00000000u, true},
    {0x0000080Fu, 12, 0x00000000u, 0x00000000u, true},
    {0x00008005u, 16, 0x00000000u, 0x00000000u, true},  // CRC-16/ARC
    {0x00001021u, 16, 0x00001D0Fu, 0x00000000u, false}, // CRC-16/SPI-FUJITSU
    {0x00008408u, 16, 0x00000000u, 0x00000000u, true},
    {0x00864CFBu, 24, 0x00B704CEu, 0x00000000u, false}, // CRC-24/OPENPGP
    {0x9DB11213u, 32, 0xFFFFFFFFu, 0xFFFFFFFFu, true},
    {0x04C11DB7u, 32, 0xFFFFFFFFu, 0xFFFFFFFFu, true}, // CRC-32
    {0x04C11DB7u, 32, 0xFFFFFFFFu, 0x00000000u, true}, // CRC-32/JAMCRC
}};

std::optional<Crc> Crc::forModel(const CrcModel& model)
{
    // Below 8 bits a table index would not fit the register; above 32 the shifts leave the
    // 32-bit range.
    if (model.width < 8 || model.width > 32)
        return std::nullopt;
    return Crc(model);
}

std::optional<Crc> Crc::forModel(std::size_t index)
{
    // An index of 10 or more gives no object, and the table is not read.
    if (index >= CrcModelCount)
        return std::nullopt;
    return forModel(CrcModels[index]);
}

// Needs a width from 8 to 32, as forModel() ensures: the shifts by 32 - width and width - 8 would
// otherwise go out of range.
Crc::Crc(const CrcModel& model)
    : m_value(model.init), m_init(model.init), m_xorOut(model.xorOut),
      m_mask(0xFFFFFFFFu >> (32 - model.width)), m_shift(model.width - 8),
      m_reflected(model.reflected)
{
    // The initial value goes in as given, not bit-reversed, also for reflected models.
    const std::uint32_t width = model.width;
    if (model.reflected) {
        std::uint32_t reversed = 0;
        // Mirrors the polynomial within the width: 0x8005 has bits 0, 2 and 15 set, which move to
        // 15, 13 and 0, giving 0xA001.
        for (std::uint32_t bit = 0; bit < width; ++bit) {
            if (model.poly & (1u << bit))
                reversed |= 1u << (width - 1 - bit);
        }
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i;
            for (int step = 0; step < 8; ++step)
                r = (r & 1u) ? (r >> 1) ^ reversed : r >> 1;
            m_table[i] = r;
        }
    } else {
        // The polynomial's top term sits just above bit 31.
        const std::uint32_t aligned = (model.poly & m_mask) << (32 - width);
        // For width 24 and polynomial 0x864CFB, aligned is 0x864CFB00, and entry 1 ends as
        // 0x864CFB after the shift back down by 8.
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int step = 0; step < 8; ++step)
                r = (r & 0x80000000u) ? (r << 1) ^ aligned : r << 1;
            m_table[i] = r >> (32 - width);
        }
    }
}

std::uint32_t Crc::finished() const
{
    return (m_value ^ m_xorOut) & m_mask;
}

std::uint32_t Crc::update(const void* buffer, std::size_t length)
{
    // With nothing to feed, the result so far is returned; right after set-up that is the CRC of
    // an empty message, 0 for CRC-32.
    if (buffer == nullptr || length == 0)
        return finished();

    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // The loops work on a local copy, so the member must be written back afterwards for the next
    // call to continue from it.
    std::uint32_t value = m_value;
    if (m_reflected) {
        for (std::size_t i = 0; i < length; ++i)
            value = (value >> 8) ^ m_table[(value ^ bytes[i]) & 0xFFu];
    } else {
        // Bits above the width may collect in the register; only results are masked.
        for (std::size_t i = 0; i < length; ++i)
            value = (value << 8) ^ m_table[((value >> m_shift) ^ bytes[i]) & 0xFFu];
    }
    m_value = value;
    return finished();
}

std::uint32_t Crc::final()
{
    const std::uint32_t result = finished();
    // A second call without new bytes therefore returns the CRC of an empty message, not the
    // previous result.
    m_value = m_init;
    return result;
}
