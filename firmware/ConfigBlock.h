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
    QString hardwareRevision; // a decimal number from 0 to 255
    QString serialNumber;     // exactly 9 printable ASCII characters
    QString modelNumber;      // exactly 4 printable ASCII characters
    QString productionDate;   // DDMMYY, a real calendar date

    bool operator==(const ConfigValues&) const = default;
};

// The values of the record, each named as the technician knows it.
enum class ConfigField { HardwareRevision, SerialNumber, ModelNumber, ProductionDate };

// Why a value cannot go into the record: the field, and a text that names the field and the
// rule it breaks ("Serial-Number must be exactly 9 characters long; \"SNR1234567\" has 10.").
struct ConfigProblem {
    ConfigField field = ConfigField::HardwareRevision;
    QString text;
};

// The one check of the values before a record is built, logged or sent. Every field must fill
// its place in the record exactly, so that the beacon holds what was typed and nothing else:
//   hardware revision  a decimal number from 0 to 255 (digits only)
//   serial number      exactly 9 characters
//   model number       exactly 4 characters
//   production date    exactly 6 digits DDMMYY naming a real day (YY is 2000 to 2099)
// and the texts printable ASCII only ("!" to "~": no spaces, no control characters, nothing
// beyond ASCII). A shorter text is refused like a longer one: the beacon shows its fields at
// their full length, and the tool never fills a field with bytes nobody typed. The first
// problem found, in record order; none when every value fits.
std::optional<ConfigProblem> checkConfigValues(const ConfigValues& values);
// The field's name as the technician knows it (translated).
QString configFieldName(ConfigField field);

// A record ready for the wire, with what the tool shows of it.
struct ConfigRecord {
    ConfigBlock block{};
    std::uint32_t crc = 0; // CRC-32 over bytes 0 to 23
    QString crcText;       // 8 upper-case hexadecimal digits
    QByteArray bytes;      // block.wireBytes()
    QString logLine;       // "-> Conf-String = " and 56 upper-case hexadecimal digits
    // The values as the record holds them, read back from its bytes (the revision as a
    // decimal number without leading zeros): what the beacon gets.
    ConfigValues written;
};

// Either a record or the reason the values cannot make one.
struct ConfigBuildResult {
    std::optional<ConfigRecord> record;
    QString error;                    // for the error box; empty when record is set
    std::optional<ConfigField> field; // the value refused

    bool ok() const { return record.has_value(); }
};

// Builds the record from values that pass checkConfigValues(); values that do not are refused
// with its problem, and nothing is built.
ConfigBuildResult buildConfigRecord(const ConfigValues& values);

// The values a record holds, read back from its bytes.
ConfigValues configValuesOf(const ConfigBlock& block);

// A date as a production date: DDMMYY.
QString productionDateText(const QDate& date);
