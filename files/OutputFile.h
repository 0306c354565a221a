#pragma once
// Where the tool writes a file for the technician (a service record, a report, an export, a
// log): a regular file that is replaced or appended to, or a new one. A path that names
// something else (a device such as /dev/null, a pipe, a folder, a socket) is refused before
// anything is written: a record saved "over" a device would otherwise replace the device node
// with a regular file, or write into whatever listens on it.

#include <QString>

#include <optional>

// Why nothing may be written to `path`; none when it is a regular file or does not exist yet.
std::optional<QString> outputFileProblem(const QString& path);
