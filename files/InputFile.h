#pragma once
// An input file the technician names (a ships file, a password file, an update file): only a
// regular file, and only as large as such a file can be. A pipe, a device (/dev/zero, a
// terminal) or a folder is refused before it is opened, so that nothing waits for a writer
// that never comes or reads without end; a file over the bound is refused before it is read.
//
//   QString error;
//   const std::optional<QByteArray> text = readInputFile(path, ShipsFileLimit, &error);

#include <QByteArray>
#include <QString>

#include <optional>

// Why `path` cannot be an input file of at most `limit` bytes: it is missing, not a regular
// file, or larger; none when it can be opened and read.
std::optional<QString> inputFileProblem(const QString& path, qint64 limit);

// The whole file, when inputFileProblem() has nothing against it and it reads; otherwise none,
// with the reason in `error`. At most `limit` bytes are read, even from a file that grows
// meanwhile.
std::optional<QByteArray> readInputFile(const QString& path, qint64 limit, QString* error);
