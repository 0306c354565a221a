#include "codec/Sentences.h"

#include "codec/CodePage.h"

#include <QCoreApplication>
#include <QLatin1StringView>

#include <cstdint>

// ---- Framing ----------------------------------------------------------------------------

QString frameSentence(const QString& body)
{
    std::uint8_t checksum = 0;
    for (const QChar c : body)
        checksum ^= std::uint8_t(c.unicode() & 0xFF);

    static constexpr char hexDigits[] = "0123456789ABCDEF";
    QString framed;
    framed.reserve(body.size() + 4);
    framed += u'$';
    framed += body;
    framed += u'*';
    framed += QLatin1Char(hexDigits[checksum >> 4]);
    framed += QLatin1Char(hexDigits[checksum & 0x0F]);
    return framed;
}

// ---- Classification -----------------------------------------------------------------------

namespace {

struct KindTest {
    int field;
    QLatin1StringView text;
    SentenceKind kind;
};

// The first test that holds decides, so the order is part of the behaviour: a proprietary
// word in field 2 ("LED", "ADC", "MMSI", ...) wins over every field-0 test listed after it,
// and loses to every field-0 test listed before it. "$GPRMC,1,LED,2" is therefore an LED
// line, while "$GPRMC,1,MMSI,2" stays a position fix. Sorting the table would change the
// kind of such lines, so keep it in this order.
// clang-format off
constexpr KindTest kindTests[] = {
    {0, QLatin1StringView("!AIVDO"), SentenceKind::Vdo},
    {0, QLatin1StringView("!AIVDM"), SentenceKind::Vdm},
    {2, QLatin1StringView("LED"), SentenceKind::Led},
    {0, QLatin1StringView("$GPRMC"), SentenceKind::Rmc},
    {0, QLatin1StringView("$GPGGA"), SentenceKind::Gga},
    {0, QLatin1StringView("$GPGSV"), SentenceKind::Gsv},
    {0, QLatin1StringView("$GPGLL"), SentenceKind::Gll},
    {0, QLatin1StringView("$GPZDA"), SentenceKind::Zda},
    {2, QLatin1StringView("ADC"), SentenceKind::Adc},
    {0, QLatin1StringView("$AISSD"), SentenceKind::Ssd},
    {0, QLatin1StringView("$AIVSD"), SentenceKind::Vsd},
    {0, QLatin1StringView("$AIVER"), SentenceKind::Ver},
    {0, QLatin1StringView("$AIALR"), SentenceKind::Alr},
    {0, QLatin1StringView("$AITXT"), SentenceKind::Txt},
    {2, QLatin1StringView("MMSI"), SentenceKind::Mmsi},
    {2, QLatin1StringView("NMEASPD"), SentenceKind::NmeaSpeed},
    {2, QLatin1StringView("ANCHOR"), SentenceKind::Anchor},
    {2, QLatin1StringView("SWITCH"), SentenceKind::Switch},
    {2, QLatin1StringView("MUX"), SentenceKind::Mux},
    {2, QLatin1StringView("ALM"), SentenceKind::Alm},
    {2, QLatin1StringView("VSWR"), SentenceKind::Vswr},
    {2, QLatin1StringView("DFILT"), SentenceKind::Dfilt},
    {2, QLatin1StringView("CPA"), SentenceKind::Cpa},
    {2, QLatin1StringView("GPSCONF"), SentenceKind::GpsConf},
    {2, QLatin1StringView("SD"), SentenceKind::Sd},
    {2, QLatin1StringView("SM"), SentenceKind::Sm},
    {2, QLatin1StringView("NSHID"), SentenceKind::ShipId},
};
// clang-format on

} // namespace

SentenceKind classifySentence(const QString& line, QStringList& fields)
{
    fields.clear();
    if (line.isEmpty() || (line.front() != u'!' && line.front() != u'$'))
        return SentenceKind::Unknown;

    // Every character but the last is walked; "," and "*" close the current field. The field
    // being collected when the walk ends is dropped: that is where the checksum sits (and the
    // CR of a line captured up to LF), so neither ever becomes a field. A line without "*"
    // loses its last field the same way.
    qsizetype start = 0;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u',' || c == u'*') {
            fields.append(line.mid(start, i - start));
            start = i + 1;
        }
    }

    if (fields.size() < 3)
        return SentenceKind::Unknown;
    for (const KindTest& test : kindTests) {
        if (fields.at(test.field) == test.text)
            return test.kind;
    }
    return SentenceKind::Unknown;
}

// ---- Own-MMSI and ship-ID sentences -------------------------------------------------------

namespace {

// What the beacon sent, for the error dialog the technician sees.
QString receivedText(const QStringList& fields)
{
    return fields.isEmpty() ? QCoreApplication::translate("Sentences", "nothing")
                            : fields.join(u',');
}

} // namespace

OwnMmsiAnswer parseOwnMmsiAnswer(const QStringList& fields)
{
    if (fields.size() < 4) {
        throw SentenceParseError(
            QCoreApplication::translate("Sentences",
                                        "Incomplete MMSI answer from the beacon: it holds no MMSI "
                                        "(received: %1).")
                .arg(receivedText(fields))
                .toStdString());
    }

    // Only firmware that speaks the indexed ship-ID sentences reports its version here.
    return {fields.at(3), fields.size() > 4 ? fields.at(4) : QString()};
}

ShipIdAnswer parseShipIdAnswer(const QStringList& fields, ShipDialect dialect)
{
    if (fields.size() < 5)
        return {};

    if (dialect == ShipDialect::Indexed) {
        // "$PQXY,..,NSHID,<slot 0..7>,<MMSI>"
        const std::optional<std::int32_t> slot = parseInt32(fields.at(3));
        if (!slot)
            return {};
        return {*slot, fields.at(4)};
    }

    // "$PQXY,..,NSHID,..,<slot 1..8>,<MMSI>"
    const std::optional<std::int32_t> number = parseInt32(fields.at(4));
    if (!number)
        return {};
    if (fields.size() < 6) {
        throw SentenceParseError(QCoreApplication::translate(
                                     "Sentences",
                                     "Incomplete ship-ID answer from the beacon: slot number %1 is "
                                     "not followed by an MMSI (received: %2).")
                                     .arg(fields.at(4), receivedText(fields))
                                     .toStdString());
    }
    // The slot number goes out as read minus one; the caller rejects anything outside 0..7.
    // Wrapping arithmetic keeps the lowest 32-bit number from overflowing: it becomes the
    // highest one, which is just as far out of range.
    const auto index = std::int32_t(std::uint32_t(*number) - 1u);
    return {index, fields.at(5)};
}

QString ownMmsiWriteBody(const QString& ownMmsi)
{
    return QStringLiteral("PQXY,SET,MMSI,") + ownMmsi;
}

QString shipWriteBody(const ShipMmsis& ships, int slot, ShipDialect dialect)
{
    const QString& ship = ships.at(std::size_t(slot));
    if (dialect == ShipDialect::Indexed) {
        // Indexed firmware writes every slot; nine zeros mark a free one.
        return QStringLiteral("PQXY,SET,NSHID,") + QString::number(slot) + u',' +
               (ship.isEmpty() ? QStringLiteral("000000000") : ship);
    }
    // Older firmware appends to a list emptied beforehand: a free slot sends nothing.
    if (ship.isEmpty())
        return {};
    return QStringLiteral("PQXY,SET,NSHID,") + ship;
}

QString shipListClearBody(ShipDialect dialect)
{
    // Only the older firmware keeps an unindexed list that must be emptied before a save.
    return dialect == ShipDialect::Indexed ? QString() : QStringLiteral("PQXY,SET,NSHID,0");
}
