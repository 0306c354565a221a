#pragma once
// A ships file: the mothership MMSIs for a beacon, one a line, at most eight.
//
//   # MS Nordlicht and her tenders
//   211220480
//   218004630
//
// Blank lines and lines starting with "#" are skipped (leading and trailing blanks are
// ignored); every other line must be nine digits. Slot 1 is the first MMSI in the file.

#include "codec/Sentences.h"

#include <QString>

struct ShipsFile {
    ShipMmsis ships; // slots 0..7; empty = free
    int count = 0;   // how many MMSIs the file named
    QString error;   // why the file is refused ("line 4: ..."); empty when read

    bool ok() const { return error.isEmpty(); }
};

// Reads the text of a ships file.
ShipsFile parseShipsFile(const QString& text);
// A ships file holds eight MMSIs and some comments: anything larger is not a ships file.
inline constexpr qint64 ShipsFileLimit = 64 * 1024;

// Reads the file at `path`; a file that cannot be read, is not a regular file (a pipe, a
// device) or is larger than ShipsFileLimit is refused with the reason.
ShipsFile readShipsFile(const QString& path);
