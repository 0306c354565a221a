/*
 * Checks the technician's four texts and turns them into the 28-byte record with its CRC.
 * buildConfigRecord() runs checkConfigValues() first, because the copying into fixed-size fields
 * relies on the lengths checked there. It then fills the block, computes the CRC over the
 * serialized bytes before the CRC field, stores it and serializes the block again.
 * configValuesOf() goes the other way, from the block back to texts.
 */
#include "firmware/ConfigBlock.h"

#include "firmware/Crc.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// 24: the CRC covers everything in front of its own field, the zero bytes after the texts
// included.
constexpr qsizetype CoveredBytes = offsetof(ConfigBlock, crc32);

// Taking the array by reference lets the compiler deduce Size, so the field's length cannot be
// passed wrongly.
template <std::size_t Size> void appendField(QByteArray& bytes, const std::uint8_t (&field)[Size])
{
    for (const std::uint8_t byte : field)
        bytes.append(static_cast<char>(byte));
}

template <std::size_t Size> QString fieldText(const std::uint8_t (&field)[Size])
{
    // Converts all Size bytes without stopping at a zero byte, so the text always has the field's
    // full length.
    QString text;
    for (const std::uint8_t byte : field)
        text.append(QLatin1Char(static_cast<char>(byte)));
    return text;
}

// Copies a checked text into its field, one byte per character (all of them ASCII).
template <std::size_t Size> void fillField(std::uint8_t (&field)[Size], const QString& text)
{
    // The text must have at least Size characters, as at() does not accept an index past the end.
    // checkConfigValues() has to pass before this runs.
    for (std::size_t i = 0; i < Size; ++i)
        field[i] = static_cast<std::uint8_t>(text.at(static_cast<qsizetype>(i)).unicode());
}

bool isPrintableAscii(QChar character)
{
    return character.unicode() >= 0x21 && character.unicode() <= 0x7E;
}

// A character as the technician can find it in a message: itself, or its code where it would
// not show (a space, a control character).
QString shownCharacter(QChar character)
{
    // A tab is shown as U+0009 and a zero-width space as U+200B, while a visible letter such as é
    // appears in quotes.
    if (character.unicode() > 0x20 && character.unicode() != 0x7F && character.isPrint())
        return QStringLiteral("\"%1\"").arg(character);
    return QStringLiteral("U+%1").arg(character.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

ConfigProblem problem(ConfigField field, const QString& text)
{
    return ConfigProblem{field, text};
}

std::optional<ConfigProblem> checkText(ConfigField field, const QString& text, qsizetype size)
{
    // Characters are checked before the length. Once the loop has passed, each one is ASCII, so
    // the length below counts bytes of the record too. "12345 6789" is therefore refused for its
    // space (U+0020), not for its ten characters. An empty text passes the loop and fails on
    // length.
    for (const QChar character : text) {
        if (!isPrintableAscii(character))
            return problem(field, QCoreApplication::translate(
                                      "ConfigBlock",
                                      "%1 may hold printable ASCII characters only (letters, "
                                      "digits and punctuation, no spaces); %2 is not one.")
                                      .arg(configFieldName(field), shownCharacter(character)));
    }
    if (text.size() != size)
        return problem(field,
                       QCoreApplication::translate(
                           "ConfigBlock", "%1 must be exactly %2 characters long; \"%3\" has %4.")
                           .arg(configFieldName(field))
                           .arg(size)
                           .arg(text)
                           .arg(text.size()));
    return std::nullopt;
}

// DDMMYY of a day that exists; the year is 2000 + YY.
bool isProductionDate(const QString& text)
{
    // The digits are checked before the conversion because toInt() gives 0 for text it cannot
    // convert.
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    if (!sixDigits.match(text).hasMatch())
        return false;
    // QDate knows month lengths and leap years: "290224" is 29 February 2024 and passes, "290223"
    // names a day that 2023 lacks and fails.
    return QDate(2000 + text.mid(4, 2).toInt(), text.mid(2, 2).toInt(), text.left(2).toInt())
        .isValid();
}

} // namespace

QString configFieldName(ConfigField field)
{
    // Having no default case lets the compiler warn when a new ConfigField is not named here. The
    // empty text after the switch is reached only by a value outside the enumeration.
    switch (field) {
    case ConfigField::HardwareRevision:
        return QCoreApplication::translate("ConfigBlock", "Hardware-Revision");
    case ConfigField::SerialNumber:
        return QCoreApplication::translate("ConfigBlock", "Serial-Number");
    case ConfigField::ModelNumber:
        return QCoreApplication::translate("ConfigBlock", "Model-Number");
    case ConfigField::ProductionDate:
        return QCoreApplication::translate("ConfigBlock", "Date of production");
    }
    return QString();
}

std::optional<ConfigProblem> checkConfigValues(const ConfigValues& values)
{
    static const QRegularExpression revisionDigits(QStringLiteral("^[0-9]{1,3}$"));
    // The pattern keeps out signs and letters; without it "abc" would convert to 0 and pass. The
    // comparison then refuses 256 to 999. Leading zeros are accepted, so "007" means 7.
    if (!revisionDigits.match(values.hardwareRevision).hasMatch() ||
        values.hardwareRevision.toInt() > 255)
        return problem(
            ConfigField::HardwareRevision,
            QCoreApplication::translate("ConfigBlock",
                                        "%1 must be a whole number from 0 to 255; \"%2\" is not.")
                .arg(configFieldName(ConfigField::HardwareRevision), values.hardwareRevision));
    // The lengths come from the block's own arrays, 9 here and 4 for the model number, so check
    // and layout cannot drift apart.
    if (auto found = checkText(ConfigField::SerialNumber, values.serialNumber,
                               static_cast<qsizetype>(sizeof(ConfigBlock::serialNumber))))
        return found;
    if (auto found = checkText(ConfigField::ModelNumber, values.modelNumber,
                               static_cast<qsizetype>(sizeof(ConfigBlock::modelNumber))))
        return found;
    if (!isProductionDate(values.productionDate))
        return problem(
            ConfigField::ProductionDate,
            QCoreApplication::translate(
                "ConfigBlock",
                "%1 must be a real date as DDMMYY (day, month, year); \"%2\" is not.")
                .arg(configFieldName(ConfigField::ProductionDate), values.productionDate));
    return std::nullopt;
}

// Writes the members in the order of the struct, which must stay the same in both places: 1 + 9 +
// 1 + 4 + 1 + 6 + 2 + 4 = 28 bytes. It may be called before the CRC is stored; the last four bytes
// then hold whatever crc32 contains.
QByteArray ConfigBlock::wireBytes() const
{
    QByteArray bytes;
    bytes.reserve(WireSize);
    bytes.append(static_cast<char>(hardwareRevision));
    appendField(bytes, serialNumber);
    bytes.append(static_cast<char>(serialNumberEnd));
    appendField(bytes, modelNumber);
    bytes.append(static_cast<char>(modelNumberEnd));
    appendField(bytes, productionDate);
    appendField(bytes, productionDateEnd);
    appendField(bytes, crc32);
    return bytes;
}

ConfigBuildResult buildConfigRecord(const ConfigValues& values)
{
    ConfigBuildResult result;
    if (const std::optional<ConfigProblem> found = checkConfigValues(values)) {
        result.error = found->text;
        result.field = found->field;
        return result;
    }

    // The block starts zeroed, which supplies the end bytes after the texts; nothing below sets
    // them, yet the CRC covers them.
    ConfigRecord record;
    ConfigBlock& block = record.block;
    block.hardwareRevision = static_cast<std::uint8_t>(values.hardwareRevision.toInt());
    fillField(block.serialNumber, values.serialNumber);
    fillField(block.modelNumber, values.modelNumber);
    fillField(block.productionDate, values.productionDate);

    // The result is used without a test, so Crc32Model must remain an index that forModel()
    // accepts.
    std::optional<Crc> crc = Crc::forModel(Crc32Model);
    const QByteArray covered = block.wireBytes().left(CoveredBytes);
    crc->update(covered.constData(), static_cast<std::size_t>(covered.size()));
    record.crc = crc->final();
    // The lowest byte goes first whatever the machine's byte order: 0x24EF568C is stored as 8C 56
    // EF 24.
    for (std::size_t i = 0; i < sizeof block.crc32; ++i)
        block.crc32[i] = static_cast<std::uint8_t>(record.crc >> (8 * i));

    record.crcText = QStringLiteral("%1").arg(record.crc, 8, 16, QLatin1Char('0')).toUpper();
    // Serialized a second time because the bytes taken for the CRC were made before crc32 was
    // filled.
    record.bytes = block.wireBytes();
    record.logLine = QCoreApplication::translate("ConfigBlock", "-> Conf-String = %1")
                         .arg(QString::fromLatin1(record.bytes.toHex().toUpper()));
    // Read from the block rather than copied from the input, so a revision typed as "007" is
    // reported as "7".
    record.written = configValuesOf(block);
    result.record = record;
    return result;
}

ConfigValues configValuesOf(const ConfigBlock& block)
{
    return {QString::number(block.hardwareRevision), fieldText(block.serialNumber),
            fieldText(block.modelNumber), fieldText(block.productionDate)};
}

QString productionDateText(const QDate& date)
{
    // Day and month with a leading zero, then the 3rd and 4th digits of the four-digit year.
    const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    // 1 January 2024 gives "010124". The century is lost: 1999 gives "99", which
    // checkConfigValues() reads as 2099. An invalid date gives "000000", which that check refuses.
    return QStringLiteral("%1%2%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(year.mid(2, 2));
}
