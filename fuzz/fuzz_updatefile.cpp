// Any file offered as an update file: the preamble reader of "About update", the positioning at
// the header of "Start Update" and its check, on a plain buffer and on a sequential device that
// hands its bytes out a few at a time.
//
// Input: one flag byte, then the file.
//   bits 0-2  0: a buffer (random access, like a file); 1-7: a sequential device handing out
//             at most 1, 2, 3, 31, 509, 4095 or 4097 bytes per read
// Files stay far below the 1 MiB bound of the preamble; the unit tests of the reader cover it.
//
// The readers must agree with each other and with a plain search for the first four CR or LF
// bytes in a row, and must leave the device exactly at the first header byte.

#include "fuzz/FuzzCheck.h"

#include "firmware/UpdateFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// A pipe-like device: no seeking, no size, short reads.
class TrickleDevice : public QIODevice {
public:
    TrickleDevice(const QByteArray& bytes, qint64 perRead) : m_bytes(bytes), m_perRead(perRead)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return m_bytes.size() - m_pos + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = std::min({maxSize, m_perRead, qint64(m_bytes.size()) - m_pos});
        std::copy_n(m_bytes.constData() + m_pos, count, data);
        m_pos += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_perRead;
    qint64 m_pos = 0;
};

std::unique_ptr<QIODevice> openDevice(QByteArray& file, int perRead)
{
    if (perRead == 0) {
        auto buffer = std::make_unique<QBuffer>(&file);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
    return std::make_unique<TrickleDevice>(file, perRead);
}

bool isLineEnd(char byte)
{
    return byte == '\r' || byte == '\n';
}

// Where the header begins: after the first four CR or LF bytes in a row within the bound;
// -1 when there is no such place.
qsizetype headerOffset(const QByteArray& file)
{
    const qsizetype searched = std::min<qsizetype>(file.size(), UpdatePreambleLimit);
    for (qsizetype i = 3; i < searched; ++i) {
        if (isLineEnd(file[i]) && isLineEnd(file[i - 1]) && isLineEnd(file[i - 2]) &&
            isLineEnd(file[i - 3]))
            return i + 1;
    }
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t flags = data[0];
    // Short reads at awkward places around the reader's 4 KiB look-ahead.
    static constexpr int PerRead[] = {0, 1, 2, 3, 31, 509, 4095, 4097};
    const int perRead = PerRead[flags & 7];
    QByteArray file(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const qsizetype header = headerOffset(file);
    const qsizetype preambleSize =
        header >= 0 ? header : std::min<qsizetype>(file.size(), UpdatePreambleLimit);
    const bool usable = header >= 0 && file.size() - header >= UpdateHeaderSize;

    // "About update"
    {
        const std::unique_ptr<QIODevice> device = openDevice(file, perRead);
        const UpdatePreamble preamble = readUpdatePreamble(*device);
        FUZZ_CHECK(preamble.endFound == (header >= 0));
        FUZZ_CHECK(preamble.text == QString::fromLatin1(file.left(preambleSize)));
        FUZZ_CHECK(preamble.problem.isEmpty() == usable);
        if (preamble.version) {
            // The version is the tail of a "SWver: " line and holds no line end itself.
            const QByteArray version = preamble.version->toLatin1();
            FUZZ_CHECK(!version.contains('\r') && !version.contains('\n'));
            const QByteArray shown = file.left(preambleSize);
            const QByteArray versionLine = "SWver: " + version;
            bool found = false;
            for (qsizetype at = shown.indexOf(versionLine); at >= 0 && !found;
                 at = shown.indexOf(versionLine, at + 1)) {
                const qsizetype end = at + versionLine.size();
                found = (at == 0 || isLineEnd(shown[at - 1])) && end < shown.size() &&
                        isLineEnd(shown[end]);
            }
            FUZZ_CHECK(found);
        } else {
            // A first line that names a version and ends within the preamble is never missed.
            const QByteArray shown = file.left(preambleSize);
            FUZZ_CHECK(!shown.startsWith("SWver: ") ||
                       (!shown.contains('\r') && !shown.contains('\n')));
        }
        FUZZ_CHECK(device->readAll() == file.mid(preambleSize));
    }
    // Positioning at the header for the transfer.
    {
        const std::unique_ptr<QIODevice> device = openDevice(file, perRead);
        FUZZ_CHECK(seekUpdateHeader(*device) == (header >= 0));
        FUZZ_CHECK(device->readAll() == file.mid(preambleSize));
    }
    // The check "Start Update" makes before anything goes to the beacon.
    {
        const std::unique_ptr<QIODevice> device = openDevice(file, perRead);
        const std::optional<QString> problem = checkUpdateFile(*device);
        FUZZ_CHECK(problem.has_value() != usable);
        FUZZ_CHECK(!problem || !problem->isEmpty());
        if (usable)
            FUZZ_CHECK(device->readAll() == file.mid(header));
    }
    return 0;
}
