#pragma once
// Cuts what the tool sends the beacon into sentences and, while the beacon sits in its
// bootloader, raw binary frames. The bootloader stream carries no framing at all:
//
//   $PQXY,BOO,QXbootload*..<CR><LF>       a sentence, ends at LF (a CR before it is dropped)
//   DataStart<32 header bytes>            the update header
//   DataNext<0..1552 bytes>               one block of the image
//   ConfigStart<28 bytes>                 the production configuration record
//
// A data block has no length on the wire. It is over at 1552 bytes, or when the wire falls
// quiet: the tool sends the next frame only after the bootloader's answer, so the owner of the
// parser watches the clock and calls closeOpenBlock() once nothing has arrived for a while.
//
// Bytes that begin neither a sentence nor (in the bootloader) a frame keyword are junk and are
// skipped up to the next place where one could begin.

#include <QByteArray>

#include <optional>

class BeaconWireParser {
public:
    struct Item {
        enum class Kind { Sentence, Frame };
        Kind kind = Kind::Sentence;
        QByteArray keyword; // frames only: "DataStart", "DataNext" or "ConfigStart"
        QByteArray data;    // the sentence without CR LF, or the frame's payload
    };

    static constexpr qsizetype HeaderSize = 32;
    static constexpr qsizetype BlockSize = 1552;
    static constexpr qsizetype ConfigRecordSize = 28;
    // A "$" line longer than this without LF is dropped as junk, so garbage cannot grow the
    // pending buffer without bound.
    static constexpr qsizetype MaxSentenceLength = 4096;

    void setBinaryFrames(bool enabled) { m_binaryFrames = enabled; }
    bool binaryFrames() const { return m_binaryFrames; }

    void append(const QByteArray& bytes) { m_pending.append(bytes); }
    // The next complete sentence or frame, or nothing while more bytes are needed.
    std::optional<Item> next();
    // A "DataNext" block has started and is still short of its full size.
    bool blockOpen() const;
    // The wire fell quiet: ends the open data block with what it holds so far.
    std::optional<Item> closeOpenBlock();
    void clear() { m_pending.clear(); }

private:
    void skipJunk();

    QByteArray m_pending;
    bool m_binaryFrames = false;
};
