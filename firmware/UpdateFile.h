#pragma once
// Reading an update file (.qxy): a text preamble, ended by the first four bytes in a row that
// are each CR or LF, then the 32-byte header of the encrypted image, then the image data. The
// header and data are opaque: they are handed to the bootloader exactly as stored.
//
//   "Orvalo firmware\r\nSWver: 2.3.0\r\n\r\n" <32 header bytes> <data ...>
//
// All routines read from the device's current position (the start of a freshly opened file)
// and never write. They stream: at most UpdatePreambleLimit bytes are taken for the preamble,
// whatever the size of the file.

#include <QString>

#include <optional>

class QIODevice;

// A preamble that has not ended within this many bytes is taken to have no end at all.
inline constexpr qint64 UpdatePreambleLimit = 1024 * 1024;
// The largest update file there is: a beacon's whole flash is far less. A larger file is not
// an update file, and is refused before anything is read from it.
inline constexpr qint64 UpdateFileLimit = 16 * 1024 * 1024;
// Bytes of the image header the bootloader takes after "DataStart".
inline constexpr qint64 UpdateHeaderSize = 32;

// What "About update" shows of a file.
struct UpdatePreamble {
    // Every byte read, end marker included, as the ISO 8859-1 character with its code.
    QString text;
    // The version from the last "SWver: " line, from its 8th character to before the CR or LF
    // that ends it; none when no such line was met.
    std::optional<QString> version;
    // Whether the four-byte end of preamble was found within the bound.
    bool endFound = false;
    // Why the file cannot go to the beacon (no end of preamble, header too short); empty when
    // it can.
    QString problem;
};

// Reads the preamble as "About update" shows it, stopping after the end marker, at the end of
// the file or at UpdatePreambleLimit bytes. On return the device stands after the last byte
// read (the first header byte when the end was found).
UpdatePreamble readUpdatePreamble(QIODevice& device);

// Skips the preamble and its end marker, leaving the device at the first header byte. Returns
// whether the end marker was found (within the bound); if not, the device stands where the
// search stopped.
bool seekUpdateHeader(QIODevice& device);

// Why the file at `path` cannot be an update file before it is opened: missing, not a regular
// file (a pipe, a device such as /dev/zero) or larger than UpdateFileLimit; none when it can.
std::optional<QString> updateFileProblem(const QString& path);

// The check "Start Update" makes on the file it has opened: a warning naming what is wrong, or
// none, in which case the device stands at the first header byte. The data after the header
// may be empty.
std::optional<QString> checkUpdateFile(QIODevice& device);

// An update file as a transfer sends it: read whole and checked before the first frame goes
// out, so that every frame comes from this copy whatever happens to the file meanwhile (it may
// be rewritten, cut short or removed while the bootloader takes it).
struct UpdateImage {
    QByteArray bytes;       // the whole file: preamble, header and data
    qint64 headerStart = 0; // where the header begins in `bytes`
    // Why the file cannot go to the beacon (checkUpdateFile()'s problems, or more than
    // UpdateFileLimit bytes); empty when it can.
    QString problem;

    bool ok() const { return problem.isEmpty(); }
};

// Reads the device from its current position to its end (at most UpdateFileLimit bytes) and
// checks the copy as checkUpdateFile() does.
UpdateImage readUpdateImage(QIODevice& device);
