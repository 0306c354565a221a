#include "codec/NMEA_Codec.h"

#include "codec/CodePage.h"

#include <QLatin1StringView>

#include <cstdint>

// ---- Framing ----------------------------------------------------------------------------

QString NMEA_Frame(const QString& body)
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
    TNMEA_Kind kind;
};

// The first test that holds decides, so the order is part of the behaviour: a proprietary
// word in field 2 ("LED", "ADC", "MMSI", ...) wins over every field-0 test listed after it,
// and loses to every field-0 test listed before it. "$GPRMC,1,LED,2" is therefore an LED
// line, while "$GPRMC,1,MMSI,2" stays a position fix. Sorting the table would change the
// kind of such lines, so keep it in this order.
// clang-format off
constexpr KindTest kindTests[] = {
    {0, QLatin1StringView("!AIVDO"), KIND_VDO},
    {0, QLatin1StringView("!AIVDM"), KIND_VDM},
    {2, QLatin1StringView("LED"), KIND_LED},
    {0, QLatin1StringView("$GPRMC"), KIND_RMC},
    {0, QLatin1StringView("$GPGGA"), KIND_GGA},
    {0, QLatin1StringView("$GPGSV"), KIND_GSV},
    {0, QLatin1StringView("$GPGLL"), KIND_GLL},
    {0, QLatin1StringView("$GPZDA"), KIND_ZDA},
    {2, QLatin1StringView("ADC"), KIND_ADC},
    {0, QLatin1StringView("$AISSD"), KIND_SSD},
    {0, QLatin1StringView("$AIVSD"), KIND_VSD},
    {0, QLatin1StringView("$AIVER"), KIND_VER},
    {0, QLatin1StringView("$AIALR"), KIND_ALR},
    {0, QLatin1StringView("$AITXT"), KIND_TXT},
    {2, QLatin1StringView("MMSI"), KIND_MMSI},
    {2, QLatin1StringView("NMEASPD"), KIND_NMEASPD},
    {2, QLatin1StringView("ANCHOR"), KIND_ANCHOR},
    {2, QLatin1StringView("SWITCH"), KIND_SWITCH},
    {2, QLatin1StringView("MUX"), KIND_MUX},
    {2, QLatin1StringView("ALM"), KIND_ALM},
    {2, QLatin1StringView("VSWR"), KIND_VSWR},
    {2, QLatin1StringView("DFILT"), KIND_DFILT},
    {2, QLatin1StringView("CPA"), KIND_CPA},
    {2, QLatin1StringView("GPSCONF"), KIND_GPSCONF},
    {2, QLatin1StringView("SD"), KIND_SD},
    {2, QLatin1StringView("SM"), KIND_SM},
    {2, QLatin1StringView("NSHID"), KIND_NSHID},
};
// clang-format on

} // namespace

TNMEA_Kind NMEA_Classify(const QString& line, QStringList& fields)
{
    fields.clear();
    if (line.isEmpty() || (line.front() != u'!' && line.front() != u'$'))
        return KIND_NONE;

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
        return KIND_NONE;
    for (const KindTest& test : kindTests) {
        if (fields.at(test.field) == test.text)
            return test.kind;
    }
    return KIND_NONE;
}

// ---- Own-MMSI and ship-ID sentences -------------------------------------------------------

namespace {

// What the beacon sent, for the error dialog the technician sees.
QString receivedText(const QStringList& fields)
{
    return fields.isEmpty() ? QStringLiteral("nothing") : fields.join(u',');
}

} // namespace

QString NMEA_ParseMMSI(const QStringList& fields, TNMEA_MMSI& mmsi)
{
    if (fields.size() < 4) {
        throw NMEA_ParseError(
            QStringLiteral("Incomplete MMSI answer from the beacon: it holds no MMSI "
                           "(received: %1).")
                .arg(receivedText(fields))
                .toStdString());
    }

    mmsi.sMMSI = fields.at(3);
    mmsi.iMMSI = parseInt32(fields.at(3)).value_or(0);
    // Only firmware that speaks the indexed ship-ID sentences reports its version here.
    return fields.size() > 4 ? fields.at(4) : QString();
}

TShipIdAnswer NMEA_ParseShipID(const QStringList& fields, ShipDialect dialect)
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
        throw NMEA_ParseError(
            QStringLiteral("Incomplete ship-ID answer from the beacon: slot number %1 is "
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

QString NMEA_BuildSetMMSI(const TNMEA_Orvalo& orvalo)
{
    return QStringLiteral("PQXY,SET,MMSI,") + orvalo.MMSI_Own.sMMSI;
}

QString NMEA_BuildSetShipID(const TNMEA_SHIPID& ships, int slot, ShipDialect dialect)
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

QString NMEA_BuildClearShipIDs(ShipDialect dialect)
{
    // Only the older firmware keeps an unindexed list that must be emptied before a save.
    return dialect == ShipDialect::Indexed ? QString() : QStringLiteral("PQXY,SET,NSHID,0");
}

// ---- What a scan item sends -----------------------------------------------------------------

QString NMEA_BuildRequest(TScanReq item, ShipDialect dialect)
{
    if (item == REQ_MMSI || item == REQ_DK_READ || item == REQ_DK_SETMMSI)
        return QStringLiteral("PQXY,GET,MMSI");
    if (item >= REQ_SHIPID_0 && item <= REQ_SHIPID_7) {
        // Older firmware keeps an unindexed list and answers one ship per request.
        return dialect == ShipDialect::Indexed
                   ? QStringLiteral("PQXY,GET,NSHID,%1").arg(item - REQ_SHIPID_0)
                   : QStringLiteral("PQXY,GET,NSHID");
    }
    // The older list is read back by sending its clear body once more.
    if (item == REQ_SHID_CLEAR)
        return NMEA_BuildClearShipIDs(dialect);
    return {};
}

QString NMEA_BuildWrite(TScanReq item, const TNMEA_Orvalo& orvalo, ShipDialect dialect)
{
    if (item == REQ_MMSI || item == REQ_DK_SETMMSI)
        return NMEA_BuildSetMMSI(orvalo);
    if (item >= REQ_SHIPID_0 && item <= REQ_SHIPID_7)
        return NMEA_BuildSetShipID(orvalo.a8MMSI_Ship, item - REQ_SHIPID_0, dialect);
    if (item == REQ_SHID_CLEAR)
        return NMEA_BuildClearShipIDs(dialect);
    return {};
}
