/*
 * Consumes the wire's bytes from the front of m_pending, where append() puts them at the end. Each
 * call of next() cuts off one finished item, steps over junk, or leaves an unfinished beginning in
 * place for a later call. The owner therefore calls next() until it returns nothing, and only then
 * lets a timeout end a short data block through closeOpenBlock().
 */
#include "sim/BeaconWireParser.h"

namespace {

constexpr char dataStart[] = "DataStart";
constexpr char dataNext[] = "DataNext";
constexpr char configStart[] = "ConfigStart";

// Fixed-size frames; "DataNext" has a variable length and is handled on its own.
struct FixedFrame {
    const char* keyword;
    qsizetype payloadSize;
};
constexpr FixedFrame fixedFrames[] = {
    {dataStart, BeaconWireParser::HeaderSize},
    {configStart, BeaconWireParser::ConfigRecordSize},
};

// True while the whole buffer could still grow into a keyword: "Data" fits two of them and must
// wait, "DataX" fits none and is junk.
bool isPrefixOfKeyword(const QByteArray& bytes)
{
    for (const char* keyword : {dataStart, dataNext, configStart}) {
        if (QByteArray(keyword).startsWith(bytes))
            return true;
    }
    return false;
}

BeaconWireParser::Item frame(const char* keyword, const QByteArray& payload)
{
    return {BeaconWireParser::Item::Kind::Frame, keyword, payload};
}

} // namespace

std::optional<BeaconWireParser::Item> BeaconWireParser::next()
{
    while (!m_pending.isEmpty()) {
        if (m_pending.startsWith('$')) {
            const qsizetype lf = m_pending.indexOf('\n');
            if (lf < 0) {
                // Exactly 4096 bytes without LF are still kept; the 4097th drops the whole buffer.
                if (m_pending.size() > MaxSentenceLength)
                    m_pending.clear();
                return std::nullopt;
            }
            QByteArray line = m_pending.left(lf);
            m_pending.remove(0, lf + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            return Item{Item::Kind::Sentence, {}, line};
        }
        if (m_binaryFrames) {
            for (const FixedFrame& fixed : fixedFrames) {
                const qsizetype keywordSize = qstrlen(fixed.keyword);
                if (!m_pending.startsWith(fixed.keyword))
                    continue;
                // A "DataStart" frame needs 9 + 32 = 41 bytes; at 40 everything stays in the
                // buffer untouched.
                if (m_pending.size() < keywordSize + fixed.payloadSize)
                    return std::nullopt;
                const QByteArray payload = m_pending.mid(keywordSize, fixed.payloadSize);
                m_pending.remove(0, keywordSize + fixed.payloadSize);
                return frame(fixed.keyword, payload);
            }
            if (m_pending.startsWith(dataNext)) {
                const qsizetype keywordSize = qstrlen(dataNext);
                if (m_pending.size() < keywordSize + BlockSize)
                    return std::nullopt;
                const QByteArray payload = m_pending.mid(keywordSize, BlockSize);
                m_pending.remove(0, keywordSize + BlockSize);
                return frame(dataNext, payload);
            }
            if (isPrefixOfKeyword(m_pending))
                return std::nullopt;
        }
        skipJunk();
    }
    return std::nullopt;
}

// Tests the keyword alone, so a full block counts too until next() has taken it out.
bool BeaconWireParser::blockOpen() const
{
    return m_binaryFrames && m_pending.startsWith(dataNext);
}

// Takes all that is pending as payload. "DataNext" with 100 bytes behind it gives a 100-byte
// frame, the bare keyword an empty one.
std::optional<BeaconWireParser::Item> BeaconWireParser::closeOpenBlock()
{
    if (!blockOpen())
        return std::nullopt;
    const QByteArray payload = m_pending.mid(qstrlen(dataNext));
    m_pending.clear();
    return frame(dataNext, payload);
}

void BeaconWireParser::skipJunk()
{
    // Drop the byte that begins nothing, then everything up to the next possible beginning.
    qsizetype i = 1;
    // Starting at 1 guarantees progress: a rejected 'D' or 'C' at the front would otherwise stop
    // the scan at once and next() would loop forever.
    for (; i < m_pending.size(); ++i) {
        const char c = m_pending.at(i);
        if (c == '$' || (m_binaryFrames && (c == 'D' || c == 'C')))
            break;
    }
    m_pending.remove(0, i);
}
