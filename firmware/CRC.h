#pragma once
// Table-driven CRC engine for any CRC of 8 to 32 bits, described by polynomial, width,
// initial value, final XOR and reflection. The caller owns the context; nothing is allocated.
// The production configuration record sent to the beacon is protected with model 8 (CRC-32).

#include <cstddef>
#include <cstdint>

// One calculation's state. The field order is part of the record's layout.
struct TCRCContext {
    std::uint32_t Table[256]; // one precomputed entry per byte value
    std::uint32_t Value;      // the running register
    std::uint32_t Reflected;  // 32-bit boolean; non-zero: least significant bit first
    std::uint32_t Shift;      // Width - 8
    std::uint32_t Init;       // loaded into Value at set-up and after each final result
    std::uint32_t XorOut;     // XORed into every result
    std::uint32_t Mask;       // the low Width bits set
    std::uint32_t Width;      // width in bits, 8 to 32
    std::uint32_t Poly;       // generator polynomial, most significant bit first, without top term
};

// Column indexes of a CRCModels row.
enum TCRCModelField : std::size_t {
    CRC_POLY = 0,
    CRC_WIDTH = 1,
    CRC_INIT = 2,
    CRC_XOROUT = 3,
    CRC_REFLECTED = 4,
};

inline constexpr std::size_t CRCModelCount = 10;

// Ten models, each row Poly, Width, Init, XorOut, Reflected (all ones for true, 0 for false).
// Every Poly is in normal form, row 5's 0x8408 included. Model 8 is the common CRC-32.
extern const std::uint32_t CRCModels[CRCModelCount][5];

// Builds the context for the model given. Returns false and leaves the context untouched when
// Width is outside 8 to 32.
bool CRCInit(TCRCContext& context, std::uint32_t Poly, std::uint32_t Width, std::uint32_t Init,
             std::uint32_t XorOut, std::uint32_t Reflected);

// CRCInit with row `model` of CRCModels; false (context untouched) for an index above 9.
bool CRCInitModel(TCRCContext& context, std::uint8_t model);

// Feeds `length` bytes and returns the finished CRC of everything fed since the last set-up or
// final result, without resetting. No buffer or no length leaves the register alone.
std::uint32_t CRCUpdate(TCRCContext& context, const void* buffer, std::size_t length);

// Returns the finished CRC and reloads the register with Init for the next message.
std::uint32_t CRCFinal(TCRCContext& context);
