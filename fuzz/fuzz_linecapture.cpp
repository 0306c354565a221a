// The line capture fed any byte stream, cut into any chunks, with either finish delimiter, and
// handlers that misbehave the way window handlers can: they throw, they receive more bytes
// while they run (a message box's event loop keeps the port reading), they reset the capture
// and they delete it (the window closes).
//
// Input: one flag byte, two bytes of chunking seed, then the stream.
//   bit 0  line ending LF (the bootloader) instead of CR LF (the MMSI sentences)
//   bit 1  handlers act on the first byte of a line:
//            '!'  throws          '#'  feeds the rest of the line and a delimiter back in
//            '^'  resets          '~'  deletes the capture
//          (without the bit only '!' acts)
//   bit 2  feed the whole stream at once instead of in chunks of 1 to 64 bytes
//
// Every line delivered, and the unfinished line left at the end, is compared with a plain
// byte-by-byte model that knows the same handler actions.

#include "fuzz/FuzzCheck.h"

#include "serial/LineCapture.h"

#include <QByteArray>
#include <QByteArrayList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

// Re-feeds are capped so that a line that feeds itself back cannot run forever.
constexpr int MaxRefeeds = 64;

enum class Action { None, Throw, Refeed, Reset, Delete };

Action actionFor(const QByteArray& line, bool handlersAct)
{
    if (line.isEmpty())
        return Action::None;
    switch (line.front()) {
    case '!':
        return Action::Throw;
    case '#':
        return handlersAct ? Action::Refeed : Action::None;
    case '^':
        return handlersAct ? Action::Reset : Action::None;
    case '~':
        return handlersAct ? Action::Delete : Action::None;
    default:
        return Action::None;
    }
}

struct Outcome {
    QByteArrayList lines;
    int errors = 0;
    bool deleted = false;
    QByteArray unfinished;
};

// The capture as the technician's wire would see it, one byte at a time. Bytes fed while a
// handler runs wait behind everything not yet looked at, which within one feed is the rest of
// its chunk.
Outcome model(const QByteArrayList& chunks, const QByteArray& delimiter, bool handlersAct)
{
    Outcome outcome;
    QByteArray line;
    int refeeds = 0;
    const qsizetype held = delimiter.size() - 1;
    for (const QByteArray& chunk : chunks) {
        QByteArray pending = chunk;
        for (qsizetype pos = 0; pos < pending.size(); ++pos) {
            const char byte = pending[pos] == '\0' ? ' ' : pending[pos];
            if (byte == delimiter.back() && line.size() >= held &&
                line.endsWith(delimiter.first(held))) {
                QByteArray done = line.first(line.size() - held);
                // An LF ending takes a CR directly before it along.
                if (held == 0 && done.endsWith('\r'))
                    done.chop(1);
                line.clear();
                outcome.lines.append(done);
                switch (actionFor(done, handlersAct)) {
                case Action::Throw:
                    ++outcome.errors;
                    break;
                case Action::Refeed:
                    if (refeeds++ < MaxRefeeds)
                        pending += done.mid(1) + delimiter;
                    break;
                case Action::Reset:
                    pending.truncate(pos + 1);
                    line.clear();
                    break;
                case Action::Delete:
                    outcome.deleted = true;
                    return outcome;
                case Action::None:
                    break;
                }
                continue;
            }
            line.append(byte);
            if (line.size() > LineCapture::LongestLine)
                line.remove(0, 1);
        }
    }
    outcome.unfinished = line;
    return outcome;
}

Outcome run(const QByteArrayList& chunks, const QByteArray& delimiter, bool handlersAct)
{
    Outcome outcome;
    auto capture = std::make_unique<LineCapture>(nullptr);
    const LineEnding ending = delimiter == "\n" ? LineEnding::Lf : LineEnding::CrLf;
    capture->setLineEnding(ending);
    FUZZ_CHECK(capture->lineEnding() == ending);
    int refeeds = 0;
    capture->setErrorReporter([&](const QString&) { ++outcome.errors; });
    capture->setHandler([&](const QByteArray& line) {
        FUZZ_CHECK(capture->isBusy());
        outcome.lines.append(line);
        switch (actionFor(line, handlersAct)) {
        case Action::Throw:
            throw std::runtime_error("the handler gave up on this line");
        case Action::Refeed:
            if (refeeds++ < MaxRefeeds)
                capture->feed(line.mid(1) + delimiter);
            break;
        case Action::Reset:
            capture->reset();
            break;
        case Action::Delete:
            outcome.deleted = true;
            capture.reset();
            break;
        case Action::None:
            break;
        }
    });
    for (const QByteArray& chunk : chunks) {
        if (!capture)
            break;
        capture->feed(chunk);
        if (capture) {
            FUZZ_CHECK(!capture->isBusy());
            FUZZ_CHECK(capture->unfinishedLine().size() <= LineCapture::LongestLine);
        }
    }
    if (capture)
        outcome.unfinished = capture->unfinishedLine();
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::uint8_t flags = data[0];
    const QByteArray delimiter = (flags & 1) ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
    const bool handlersAct = (flags & 2) != 0;
    const QByteArray stream(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));

    QByteArrayList chunks;
    if (flags & 4) {
        chunks.append(stream);
    } else {
        FuzzRandom random(std::uint32_t(data[1]) << 8 | data[2]);
        for (qsizetype pos = 0; pos < stream.size();) {
            const auto length = qsizetype(random.upTo(64));
            chunks.append(stream.mid(pos, length));
            pos += length;
        }
    }

    const Outcome expected = model(chunks, delimiter, handlersAct);
    const Outcome got = run(chunks, delimiter, handlersAct);
    FUZZ_CHECK(got.lines == expected.lines);
    FUZZ_CHECK(got.errors == expected.errors);
    FUZZ_CHECK(got.deleted == expected.deleted);
    FUZZ_CHECK(got.unfinished == expected.unfinished);

    // What no window may ever be handed, whatever came over the wire.
    const qsizetype longest = LineCapture::LongestLine - (delimiter.size() - 1);
    for (const QByteArray& line : got.lines) {
        FUZZ_CHECK(line.size() <= longest);
        FUZZ_CHECK(!line.contains('\0'));
        FUZZ_CHECK(!line.contains(delimiter));
    }
    // Without handlers that change the stream, how it was cut does not matter.
    if (!handlersAct && chunks.size() > 1) {
        const Outcome whole = model({stream}, delimiter, false);
        FUZZ_CHECK(got.lines == whole.lines && got.unfinished == whole.unfinished);
    }
    return 0;
}
