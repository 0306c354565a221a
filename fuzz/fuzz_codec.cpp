// Received lines through the codec, as the main window's line handler takes them: the splitter
// and classifier first, then the own-MMSI and ship-ID parsers of both firmware dialects, then
// the builders fed with what came in.
//
// Input: one flag byte, then the line.
//   bit 0  not used (the parsers and builders are tried in both dialects)
//   bit 1  the line is UTF-16 (pairs of bytes) instead of one character per byte, for code
//          units that no serial line delivers but that the routines must still survive
//
// A too-short own-MMSI or older ship-ID answer throws SentenceParseError: that is how the codec
// reports it, so the error is expected exactly where the answer is too short, and nowhere else.

#include "fuzz/FuzzCheck.h"

#include "codec/CodePage.h"
#include "codec/Sentences.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// An independent reading of "decimal digits with an optional sign, 32 bits": the standard
// library's, which knows no "+" and nothing beyond ASCII.
std::optional<std::int32_t> referenceInt32(const QString& text)
{
    std::string ascii;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        ascii += char(c.unicode());
    }
    if (ascii.size() >= 2 && ascii[0] == '+' && ascii[1] >= '0' && ascii[1] <= '9')
        ascii.erase(0, 1);
    std::int32_t value = 0;
    const char* const end = ascii.data() + ascii.size();
    const auto [stop, error] = std::from_chars(ascii.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

bool isKnownKind(SentenceKind kind)
{
    const int ordinal = static_cast<int>(kind);
    return ordinal >= 0 && ordinal <= static_cast<int>(SentenceKind::Unknown) && ordinal != 1 &&
           ordinal != 2 && ordinal != 9 && ordinal != 29;
}

void checkClassify(const QString& line, const QStringList& fields, SentenceKind kind)
{
    FUZZ_CHECK(isKnownKind(kind));
    const bool sentence = !line.isEmpty() && (line.front() == u'$' || line.front() == u'!');
    if (!sentence) {
        FUZZ_CHECK(fields.isEmpty() && kind == SentenceKind::Unknown);
        return;
    }
    // Every separator but one in the last position closes exactly one field, and the fields
    // with their separators give the line back up to its last separator.
    QString rebuilt;
    qsizetype separators = 0;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if (line.at(i) == u',' || line.at(i) == u'*') {
            FUZZ_CHECK(separators < fields.size());
            rebuilt += fields.at(separators) + line.at(i);
            ++separators;
        }
    }
    FUZZ_CHECK(fields.size() == separators);
    FUZZ_CHECK(line.startsWith(rebuilt));
    if (kind != SentenceKind::Unknown)
        FUZZ_CHECK(fields.size() >= 3);
    if (kind == SentenceKind::Mmsi)
        FUZZ_CHECK(fields.at(2) == QLatin1String("MMSI"));
    if (kind == SentenceKind::ShipId)
        FUZZ_CHECK(fields.at(2) == QLatin1String("NSHID"));
}

void checkParseOwnMmsi(const QStringList& fields)
{
    OwnMmsiAnswer answer;
    try {
        answer = parseOwnMmsiAnswer(fields);
    } catch (const SentenceParseError&) {
        FUZZ_CHECK(fields.size() < 4);
        return;
    }
    FUZZ_CHECK(fields.size() >= 4);
    FUZZ_CHECK(answer.mmsi == fields.at(3));
    FUZZ_CHECK(answer.softwareVersion == (fields.size() > 4 ? fields.at(4) : QString()));
}

void checkParseShipId(const QStringList& fields, bool indexed)
{
    const qsizetype slotField = indexed ? 3 : 4;
    const std::optional<std::int32_t> slot =
        fields.size() >= 5 ? referenceInt32(fields.at(slotField)) : std::nullopt;
    ShipIdAnswer answer;
    try {
        answer = parseShipIdAnswer(fields, indexed ? ShipDialect::Indexed : ShipDialect::Older);
    } catch (const SentenceParseError&) {
        FUZZ_CHECK(!indexed && fields.size() == 5 && slot);
        return;
    }
    FUZZ_CHECK(indexed || fields.size() != 5 || !slot);
    if (!slot) {
        FUZZ_CHECK(answer.index == -1 && answer.mmsi.isEmpty());
        return;
    }
    // The older firmware counts its slots from 1; the lowest number wraps to the highest.
    const std::int32_t expected =
        indexed ? *slot : std::int32_t(std::uint32_t(*slot) - std::uint32_t(1));
    FUZZ_CHECK(answer.index == expected);
    FUZZ_CHECK(answer.mmsi == fields.at(slotField + 1));
}

// The checksum of a framed text, read back by hand.
void checkFrame(const QString& body)
{
    const QString framed = frameSentence(body);
    FUZZ_CHECK(framed.size() == body.size() + 4);
    FUZZ_CHECK(framed.front() == u'$' && framed.at(framed.size() - 3) == u'*');
    FUZZ_CHECK(QStringView(framed).mid(1, body.size()) == body);
    unsigned sum = 0;
    for (const QChar c : body)
        sum ^= c.unicode() & 0xFFu;
    bool ok = false;
    const unsigned written = framed.right(2).toUInt(&ok, 16);
    FUZZ_CHECK(ok && written == sum);
    FUZZ_CHECK(framed.right(2) == framed.right(2).toUpper());
}

// What the technician would save if the received fields were typed into the ship grid.
void checkBuilders(const QStringList& fields, int slot)
{
    ShipMmsis ships;
    for (qsizetype i = 0; i < fields.size() && i < qsizetype(ships.size()); ++i)
        ships[std::size_t(i)] = fields.at(i);
    for (const bool indexed : {false, true}) {
        const ShipDialect dialect = indexed ? ShipDialect::Indexed : ShipDialect::Older;
        const QString body = shipWriteBody(ships, slot, dialect);
        const QString& ship = ships[std::size_t(slot)];
        if (indexed)
            FUZZ_CHECK(body.endsWith(ship.isEmpty() ? QStringLiteral("000000000") : ship));
        else
            FUZZ_CHECK(body.isEmpty() == ship.isEmpty());
        FUZZ_CHECK(shipListClearBody(dialect).isEmpty() == indexed);
        checkFrame(body);
    }
    const QString& own = ships[std::size_t(slot)];
    FUZZ_CHECK(ownMmsiWriteBody(own) == QLatin1String("PQXY,SET,MMSI,") + own);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t flags = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    QString line;
    if (flags & 2) {
        line.resize(bytes.size() / 2);
        for (qsizetype i = 0; i < line.size(); ++i)
            line[i] =
                QChar(char16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8));
    } else {
        line = fromCodePage(bytes);
        FUZZ_CHECK(toCodePage(line) == bytes);
    }

    QStringList fields{QStringLiteral("stale")};
    const SentenceKind kind = classifySentence(line, fields);
    checkClassify(line, fields, kind);

    if (kind == SentenceKind::Mmsi)
        checkParseOwnMmsi(fields);
    checkParseShipId(fields, false);
    checkParseShipId(fields, true);
    checkBuilders(fields, flags >> 5);
    checkFrame(line);
    return 0;
}
