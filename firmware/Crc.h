#pragma once
// Table-driven CRC engine for any CRC of 8 to 32 bits, described by a parameterised model:
// polynomial, width, initial value, final XOR and reflection. Nothing is allocated.
// The production configuration record sent to the beacon is protected with model 8 (CRC-32).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// One CRC, as five parameters. The check value of a model is its CRC of "123456789".
struct CrcModel {
    std::uint32_t poly;   // generator polynomial, most significant bit first, without top term
    std::uint32_t width;  // width in bits
    std::uint32_t init;   // loaded into the register at set-up and after each final result
    std::uint32_t xorOut; // XORed into every result
    bool reflected;       // least significant bit first
};

inline constexpr std::size_t CrcModelCount = 10;

// Ten models. Every poly is in normal form, row 5's 0x8408 included. Model 8 is the common
// CRC-32.
extern const std::array<CrcModel, CrcModelCount> CrcModels;

inline constexpr std::size_t Crc32Model = 8;

class Crc {
public:
    // A calculation for `model`; nothing when its width is outside 8 to 32.
    static std::optional<Crc> forModel(const CrcModel& model);
    // The same with row `index` of CrcModels; nothing for an index above 9.
    static std::optional<Crc> forModel(std::size_t index);

    // Feeds `length` bytes and returns the finished CRC of everything fed since the set-up or
    // the last final result, without resetting. No buffer or no length leaves the register
    // alone.
    std::uint32_t update(const void* buffer, std::size_t length);

    // Returns the finished CRC and reloads the register with the model's initial value for the
    // next message.
    std::uint32_t final();

private:
    explicit Crc(const CrcModel& model);
    std::uint32_t finished() const;

    std::array<std::uint32_t, 256> m_table{}; // one precomputed entry per byte value
    std::uint32_t m_value = 0;                // the running register
    std::uint32_t m_init = 0;
    std::uint32_t m_xorOut = 0;
    std::uint32_t m_mask = 0;  // the low width bits set
    std::uint32_t m_shift = 0; // width - 8
    bool m_reflected = false;
};
