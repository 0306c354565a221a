#include "firmware/ConfigBlock.h"

#include "codec/CodePage.h"
#include "firmware/CRC.h"

#include <cstring>

namespace {

constexpr std::uint8_t CRCModelCRC32 = 8;
constexpr std::size_t CoveredBytes = offsetof(TConfigBlock, CRC32);

// Copies the first `size` characters of a grid text into a field, one byte each. The caller
// has made sure the text is long enough.
void fillField(std::uint8_t* field, std::size_t size, const QString& text)
{
    const QByteArray bytes = toCodePage(text.left(static_cast<qsizetype>(size)));
    std::memcpy(field, bytes.constData(), size);
}

QString tooShort(int row, std::size_t size)
{
    return QStringLiteral("%1 must be at least %2 characters long.")
        .arg(QLatin1String(ConfigGridLabels[static_cast<std::size_t>(row)]))
        .arg(size);
}

} // namespace

ConfigBuildResult buildConfigRecord(const QString& hwRevision, const QString& serialNo,
                                    const QString& modelNo, const QString& prodDate)
{
    ConfigBuildResult result;

    const std::optional<std::int32_t> revision = parseInt32(hwRevision);
    if (!revision) {
        result.error = QStringLiteral("'%1' is not a valid integer value").arg(hwRevision);
        return result;
    }

    ConfigRecord record;
    TConfigBlock& block = record.block;
    struct Field {
        int row;
        const QString& text;
        std::uint8_t* bytes;
        std::size_t size;
    };
    const Field fields[] = {
        {CONF_ROW_SERIAL, serialNo, block.SerialNo, sizeof block.SerialNo},
        {CONF_ROW_MODEL, modelNo, block.ModelNo, sizeof block.ModelNo},
        {CONF_ROW_DATE, prodDate, block.ProdDate, sizeof block.ProdDate},
    };
    // A short value would leave bytes of its field undefined for the beacon; refuse it before
    // anything is built, logged or sent.
    for (const Field& field : fields) {
        if (static_cast<std::size_t>(field.text.size()) < field.size) {
            result.error = tooShort(field.row, field.size);
            return result;
        }
    }

    block.HWRevision = static_cast<std::uint8_t>(static_cast<std::uint32_t>(*revision) & 0xFFu);
    for (const Field& field : fields)
        fillField(field.bytes, field.size, field.text);

    TCRCContext context;
    CRCInitModel(context, CRCModelCRC32);
    CRCUpdate(context, &block, CoveredBytes);
    record.crc = CRCFinal(context);
    for (std::size_t i = 0; i < sizeof block.CRC32; ++i)
        block.CRC32[i] = static_cast<std::uint8_t>(record.crc >> (8 * i));

    record.crcText = QStringLiteral("%1").arg(record.crc, 8, 16, QLatin1Char('0')).toUpper();
    record.bytes = QByteArray(reinterpret_cast<const char*>(&block), sizeof block);
    record.logLine =
        QStringLiteral("-> Conf-String = ") + QString::fromLatin1(record.bytes.toHex().toUpper());
    result.record = record;
    return result;
}

ConfigBuildResult buildConfigRecord(const QStringList& gridColumn)
{
    const auto row = [&gridColumn](int index) { return gridColumn.value(index); };
    return buildConfigRecord(row(CONF_ROW_HWREV), row(CONF_ROW_SERIAL), row(CONF_ROW_MODEL),
                             row(CONF_ROW_DATE));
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
