/*
 * Computes CRCs one byte at a time from a 256-entry table kept in the caller's context. CRCInit(),
 * directly or through CRCInitModel(), has to succeed before CRCUpdate() or CRCFinal() is called,
 * because both rely on the table, shift and mask it derives. A message may be fed in several
 * pieces, since the register stays in the context between calls. CRCFinal() ends the message and
 * makes the same context ready for the next one.
 */
#include "firmware/CRC.h"

namespace {

constexpr std::uint32_t True32 = 0xFFFFFFFFu;

// Works on a copy of the register, so an interim result does not disturb the bytes still to come.
// The mask drops what an unreflected CRC has shifted above its width.
std::uint32_t finished(const TCRCContext& context)
{
    return (context.Value ^ context.XorOut) & context.Mask;
}

} // namespace

const std::uint32_t CRCModels[CRCModelCount][5] = {
    {0x000000D1u, 8, 0x00000000u, 0x00000000u, True32},
    {0x00000233u, 10, 0x00000000u, 0x00000000u, True32},
    {0x0000080Fu, 12, 0x00000000u, 0x00000000u, True32},
    {0x00008005u, 16, 0x00000000u, 0x00000000u, True32}, // CRC-16/ARC
    {0x00001021u, 16, 0x00001D0Fu, 0x00000000u, 0},      // CRC-16/SPI-FUJITSU
    {0x00008408u, 16, 0x00000000u, 0x00000000u, True32},
    {0x00864CFBu, 24, 0x00B704CEu, 0x00000000u, 0}, // CRC-24/OPENPGP
    {0x9DB11213u, 32, 0xFFFFFFFFu, 0xFFFFFFFFu, True32},
    {0x04C11DB7u, 32, 0xFFFFFFFFu, 0xFFFFFFFFu, True32}, // CRC-32
    {0x04C11DB7u, 32, 0xFFFFFFFFu, 0x00000000u, True32}, // CRC-32/JAMCRC
};

bool CRCInit(TCRCContext& context, std::uint32_t Poly, std::uint32_t Width, std::uint32_t Init,
             std::uint32_t XorOut, std::uint32_t Reflected)
{
    // Below 8 bits a table index would not fit the register; above 32 the shifts leave the
    // 32-bit range.
    if (Width < 8 || Width > 32)
        return false;

    context.Poly = Poly;
    context.Width = Width;
    context.XorOut = XorOut;
    context.Reflected = Reflected;
    // Init goes in as given, not bit-reversed, also for reflected models.
    context.Init = Init;
    context.Value = Init;
    context.Shift = Width - 8;
    context.Mask = 0xFFFFFFFFu >> (32 - Width);

    // Reflected models shift right, so the polynomial is mirrored within Width bits: 0x04C11DB7 at
    // width 32 becomes 0xEDB88320.
    if (Reflected != 0) {
        std::uint32_t reversed = 0;
        for (std::uint32_t bit = 0; bit < Width; ++bit) {
            if (Poly & (1u << bit))
                reversed |= 1u << (Width - 1 - bit);
        }
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i;
            for (int step = 0; step < 8; ++step)
                r = (r & 1u) ? (r >> 1) ^ reversed : r >> 1;
            context.Table[i] = r;
        }
    } else {
        // The polynomial's top term sits just above bit 31.
        const std::uint32_t aligned = (Poly & context.Mask) << (32 - Width);
        // Each entry is the effect of eight single-bit steps on one byte. With Poly 0x1021 and
        // Width 16, entry 1 reaches the top bit after seven shifts, the eighth XORs in 0x10210000,
        // and the final shift stores 0x1021.
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int step = 0; step < 8; ++step)
                r = (r & 0x80000000u) ? (r << 1) ^ aligned : r << 1;
            context.Table[i] = r >> (32 - Width);
        }
    }
    return true;
}

bool CRCInitModel(TCRCContext& context, std::uint8_t model)
{
    // Must come before the row is read: index 10 would already lie outside the table.
    if (model >= CRCModelCount)
        return false;
    const std::uint32_t* row = CRCModels[model];
    return CRCInit(context, row[CRC_POLY], row[CRC_WIDTH], row[CRC_INIT], row[CRC_XOROUT],
                   row[CRC_REFLECTED]);
}

std::uint32_t CRCUpdate(TCRCContext& context, const void* buffer, std::size_t length)
{
    if (buffer == nullptr || length == 0)
        return finished(context);

    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::uint32_t value = context.Value;
    if (context.Reflected != 0) {
        for (std::size_t i = 0; i < length; ++i)
            value = (value >> 8) ^ context.Table[(value ^ bytes[i]) & 0xFFu];
    } else {
        // Bits above Width may collect in the register; only results are masked.
        for (std::size_t i = 0; i < length; ++i)
            value = (value << 8) ^ context.Table[((value >> context.Shift) ^ bytes[i]) & 0xFFu];
    }
    context.Value = value;
    return finished(context);
}

std::uint32_t CRCFinal(TCRCContext& context)
{
    // Taken before the reload, which would otherwise replace the message's CRC with that of an
    // empty message.
    const std::uint32_t result = finished(context);
    context.Value = context.Init;
    return result;
}
