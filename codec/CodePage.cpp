#include "codec/CodePage.h"

#include <limits>

QByteArray toCodePage(const QString& text)
{
    // QString::toLatin1() would turn characters above 0xFF into '?'; the beacon's checksum is
    // computed over the low eight bits, so the wire must carry exactly those bits.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = char(text.at(i).unicode() & 0xFF);
    return bytes;
}

QString fromCodePage(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

std::optional<std::int32_t> parseInt32(const QString& text)
{
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == u'+' || text.at(pos) == u'-')) {
        negative = text.at(pos) == u'-';
        ++pos;
    }
    if (pos == text.size())
        return std::nullopt; // empty, or a sign alone

    // The magnitude may reach 2^31 for the negative end of the range. Leading zeros keep the
    // accumulator at zero, so any number of them is accepted.
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::int64_t(std::numeric_limits<std::int32_t>::max());
    std::int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text.at(pos).unicode();
        // ASCII digits only: blanks, hex prefixes and digits of other scripts do not convert.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return std::int32_t(negative ? -magnitude : magnitude);
}
