#pragma once
// The system's 8-bit code page is ISO 8859-1: each byte is one character and back, so
// received bytes of any value survive into the log and the field splitter.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// One byte per UTF-16 code unit: its low eight bits (the same byte the checksum counts).
QByteArray toCodePage(const QString& text);
// One character per byte, with the byte's code.
QString fromCodePage(const QByteArray& bytes);

// Decimal text with an optional sign to a signed 32-bit integer; nothing for anything else
// (empty, letters, blanks, values outside the 32-bit range).
std::optional<std::int32_t> parseInt32(const QString& text);
