#include "firmware/UpdateFile.h"

#include "files/InputFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>

namespace {

constexpr qint64 ChunkSize = 4096;
constexpr int MarkerLength = 4;
const QByteArray VersionTag = QByteArrayLiteral("SWver: ");

bool isLineEnd(char byte)
{
    return byte == '\r' || byte == '\n';
}

enum class ScanEnd { Marker, EndOfFile, Limit };

// Walks the preamble byte by byte, handing each byte to `onByte`, until the fourth CR or LF in
// a row, the end of the device or the bound. Bytes are looked at with peek() and consumed only
// once walked over, so the device ends up right after the last byte handed out, on sequential
// devices as well.
template <typename OnByte> ScanEnd scanPreamble(QIODevice& device, OnByte&& onByte)
{
    int run = 0;
    qint64 taken = 0;
    while (taken < UpdatePreambleLimit) {
        const qint64 wanted = std::min(ChunkSize, UpdatePreambleLimit - taken);
        const QByteArray chunk = device.peek(wanted);
        if (chunk.isEmpty())
            return ScanEnd::EndOfFile;
        qint64 used = 0;
        bool ended = false;
        for (const char byte : chunk) {
            ++used;
            onByte(byte);
            run = isLineEnd(byte) ? run + 1 : 0;
            if (run == MarkerLength) {
                ended = true;
                break;
            }
        }
        device.skip(used);
        taken += used;
        if (ended)
            return ScanEnd::Marker;
    }
    return ScanEnd::Limit;
}

QString missingEnd(ScanEnd end)
{
    if (end == ScanEnd::Limit)
        return QCoreApplication::translate(
            "UpdateFile", "The update file has no end of preamble: its first 1 MiB holds "
                          "no four CR or LF bytes in a row.");
    return QCoreApplication::translate(
        "UpdateFile", "The update file has no end of preamble: it ends before four CR or LF "
                      "bytes in a row.");
}

// Looks at the bytes after the end marker without consuming them.
std::optional<QString> headerProblem(QIODevice& device)
{
    // A sequential device may hand out fewer bytes per read than it holds, and each peek reads
    // it once more: look again while that still brings bytes.
    qint64 available = device.peek(UpdateHeaderSize).size();
    for (qint64 seen = -1; available < UpdateHeaderSize && available > seen;) {
        seen = available;
        available = device.peek(UpdateHeaderSize).size();
    }
    if (available >= UpdateHeaderSize)
        return std::nullopt;
    return QCoreApplication::translate(
               "UpdateFile", "The update file is too short: only %1 of the %2 header bytes follow "
                             "the end of its preamble.")
        .arg(available)
        .arg(UpdateHeaderSize);
}

} // namespace

UpdatePreamble readUpdatePreamble(QIODevice& device)
{
    UpdatePreamble preamble;
    QByteArray text;
    QByteArray line;
    const ScanEnd end = scanPreamble(device, [&](char byte) {
        text.append(byte);
        line.append(byte);
        if (!isLineEnd(byte))
            return;
        // The line is the buffer without the CR or LF that ended it; a CR LF pair ends one
        // line at the CR and an empty one at the LF.
        if (line.startsWith(VersionTag))
            preamble.version = QString::fromLatin1(
                line.mid(VersionTag.size(), line.size() - 1 - VersionTag.size()));
        line.clear();
    });
    preamble.text = QString::fromLatin1(text);
    preamble.endFound = end == ScanEnd::Marker;
    if (!preamble.endFound)
        preamble.problem = missingEnd(end);
    else if (const std::optional<QString> problem = headerProblem(device))
        preamble.problem = *problem;
    return preamble;
}

bool seekUpdateHeader(QIODevice& device)
{
    return scanPreamble(device, [](char) {}) == ScanEnd::Marker;
}

std::optional<QString> updateFileProblem(const QString& path)
{
    return inputFileProblem(path, UpdateFileLimit);
}

std::optional<QString> checkUpdateFile(QIODevice& device)
{
    if (!device.isSequential() && device.size() > UpdateFileLimit)
        return QCoreApplication::translate("UpdateFile",
                                           "The file is too large for an update file (%1 bytes; "
                                           "at most %2).")
            .arg(device.size())
            .arg(UpdateFileLimit);
    const ScanEnd end = scanPreamble(device, [](char) {});
    if (end != ScanEnd::Marker)
        return missingEnd(end);
    return headerProblem(device);
}

UpdateImage readUpdateImage(QIODevice& device)
{
    UpdateImage image;
    // A file is looked at first as checkUpdateFile() streams it, so that a file without an end
    // of preamble is told so, however large it is; then it is read from the start again.
    if (!device.isSequential()) {
        const qint64 start = device.pos();
        if (const std::optional<QString> problem = checkUpdateFile(device)) {
            image.problem = *problem;
            return image;
        }
        device.seek(start);
    }
    // One byte beyond the limit tells a file that is too large from one that just fits.
    image.bytes = device.read(UpdateFileLimit + 1);
    if (image.bytes.size() > UpdateFileLimit) {
        image.bytes.clear();
        image.problem = QCoreApplication::translate(
                            "UpdateFile", "The update file is larger than %1 MiB: it is no update "
                                          "file for this beacon.")
                            .arg(UpdateFileLimit / (1024 * 1024));
        return image;
    }
    QBuffer copy(&image.bytes);
    copy.open(QIODevice::ReadOnly);
    if (const std::optional<QString> problem = checkUpdateFile(copy)) {
        image.problem = *problem;
        return image;
    }
    image.headerStart = copy.pos();
    return image;
}
