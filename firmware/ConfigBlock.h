#pragma once
// The beacon's production configuration block: hardware revision, serial number, model number
// and production date, protected by a CRC-32 (model 8), 28 bytes as they follow "ConfigStart"
// on the wire.
//
// Example: revision "2", serial "123456789", model "0042", date "010124" gives
//   02 31 32 33 34 35 36 37 38 39 00 30 30 34 32 00 30 31 30 31 32 34 00 00 8C 56 EF 24
// (CRC 24EF568C, least significant byte first).

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

// The fields in wire order; the zero bytes end the texts before them.
#pragma pack(push, 1)
struct ConfigBlock {
    std::uint8_t hardwareRevision; // low 8 bits of the given integer
    std::uint8_t serialNumber[9];  // one byte per character: the low 8 bits of its code
    std::uint8_t serialNumberEnd;
    std::uint8_t modelNumber[4];
    std::uint8_t modelNumberEnd;
    std::uint8_t productionDate[6]; // DDMMYY
    std::uint8_t productionDateEnd[2];
    std::uint8_t crc32[4]; // CRC of bytes 0 to 23, least significant byte first

    static constexpr qsizetype WireSize = 28;

    // The 28 bytes as they follow "ConfigStart" on the wire.
    QByteArray wireBytes() const;
};
#pragma pack(pop)

static_assert(sizeof(ConfigBlock) == ConfigBlock::WireSize);
static_assert(offsetof(ConfigBlock, hardwareRevision) == 0);
static_assert(offsetof(ConfigBlock, serialNumber) == 1);
static_assert(offsetof(ConfigBlock, serialNumberEnd) == 10);
static_assert(offsetof(ConfigBlock, modelNumber) == 11);
static_assert(offsetof(ConfigBlock, modelNumberEnd) == 15);
static_assert(offsetof(ConfigBlock, productionDate) == 16);
static_assert(offsetof(ConfigBlock, productionDateEnd) == 22);
static_assert(offsetof(ConfigBlock, crc32) == 24);

// What a record is built from, as the technician gives it (texts, one character per byte).
struct ConfigValues {
    QString hardwareRevision; // a decimal integer; its low 8 bits go into the record
    QString serialNumber;     // 9 characters
    QString modelNumber;      // 4 characters
    QString productionDate;   // DDMMYY
};

// A record ready for the wire, with what the tool shows of it.
struct ConfigRecord {
    ConfigBlock block{};
    std::uint32_t crc = 0; // CRC-32 over bytes 0 to 23
    QString crcText;       // 8 upper-case hexadecimal digits
    QByteArray bytes;      // block.wireBytes()
    QString logLine;       // "-> Conf-String = " and 56 upper-case hexadecimal digits
};

// Either a record or the reason the values cannot make one.
struct ConfigBuildResult {
    std::optional<ConfigRecord> record;
    QString error; // for the error box; empty when record is set

    bool ok() const { return record.has_value(); }
};

// Builds the record. Longer texts are cut to their field; shorter ones are refused with a text
// naming the field and the length it needs, as is a hardware revision that is not a decimal
// integer.
ConfigBuildResult buildConfigRecord(const ConfigValues& values);

// A date as a production date: DDMMYY.
QString productionDateText(const QDate& date);
