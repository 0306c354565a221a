#include "firmware/ConfigBlock.h"

#include "codec/CodePage.h"
#include "firmware/Crc.h"

#include <cstring>

#include <QCoreApplication>

namespace {

constexpr qsizetype CoveredBytes = offsetof(ConfigBlock, crc32);

template <std::size_t Size> void appendField(QByteArray& bytes, const std::uint8_t (&field)[Size])
{
    for (const std::uint8_t byte : field)
        bytes.append(static_cast<char>(byte));
}

// Copies the first `size` characters of a text into a field, one byte each. The caller has
// made sure the text is long enough.
void fillField(std::uint8_t* field, std::size_t size, const QString& text)
{
    const QByteArray bytes = toCodePage(text.left(static_cast<qsizetype>(size)));
    std::memcpy(field, bytes.constData(), size);
}

QString tooShort(const char* field, std::size_t size)
{
    return QCoreApplication::translate("ConfigBlock", "%1 must be at least %2 characters long.")
        .arg(QCoreApplication::translate("ConfigBlock", field))
        .arg(size);
}

} // namespace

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

    const std::optional<std::int32_t> revision = parseInt32(values.hardwareRevision);
    if (!revision) {
        result.error =
            QCoreApplication::translate("ConfigBlock", "'%1' is not a valid integer value")
                .arg(values.hardwareRevision);
        return result;
    }

    ConfigRecord record;
    ConfigBlock& block = record.block;
    // Each field by the name the technician knows it by.
    struct Field {
        const char* name;
        const QString& text;
        std::uint8_t* bytes;
        std::size_t size;
    };
    const Field fields[] = {
        {QT_TRANSLATE_NOOP("ConfigBlock", "Serial-Number"), values.serialNumber, block.serialNumber,
         sizeof block.serialNumber},
        {QT_TRANSLATE_NOOP("ConfigBlock", "Model-Number"), values.modelNumber, block.modelNumber,
         sizeof block.modelNumber},
        {QT_TRANSLATE_NOOP("ConfigBlock", "Date of production"), values.productionDate,
         block.productionDate, sizeof block.productionDate},
    };
    // A short value would leave bytes of its field undefined for the beacon; refuse it before
    // anything is built, logged or sent.
    for (const Field& field : fields) {
        if (static_cast<std::size_t>(field.text.size()) < field.size) {
            result.error = tooShort(field.name, field.size);
            return result;
        }
    }

    block.hardwareRevision =
        static_cast<std::uint8_t>(static_cast<std::uint32_t>(*revision) & 0xFFu);
    for (const Field& field : fields)
        fillField(field.bytes, field.size, field.text);

    std::optional<Crc> crc = Crc::forModel(Crc32Model);
    const QByteArray covered = block.wireBytes().left(CoveredBytes);
    crc->update(covered.constData(), static_cast<std::size_t>(covered.size()));
    record.crc = crc->final();
    for (std::size_t i = 0; i < sizeof block.crc32; ++i)
        block.crc32[i] = static_cast<std::uint8_t>(record.crc >> (8 * i));

    record.crcText = QStringLiteral("%1").arg(record.crc, 8, 16, QLatin1Char('0')).toUpper();
    record.bytes = block.wireBytes();
    record.logLine = QCoreApplication::translate("ConfigBlock", "-> Conf-String = %1")
                         .arg(QString::fromLatin1(record.bytes.toHex().toUpper()));
    result.record = record;
    return result;
}

QString productionDateText(const QDate& date)
{
    // Day and month with a leading zero, then the 3rd and 4th digits of the four-digit year.
    const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    return QStringLiteral("%1%2%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(year.mid(2, 2));
}
