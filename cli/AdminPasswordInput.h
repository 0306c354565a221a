#pragma once
// The admin password for the admin commands: read from the file the user names, or asked on
// the terminal without echo. Never taken from the command line, where other users of the
// machine and the shell's history would see it.

#include <QString>

#include <optional>

// A password file holds one line: anything larger is not a password file.
inline constexpr qint64 PasswordFileLimit = 4096;

// The password, or nothing with the reason in `error`. `passwordFile` empty: ask on the
// terminal (there must be one); Ctrl+C while it asks ends the question at once, with
// `*interrupted` set. A file that is not a regular file (a pipe, /dev/zero) or is larger than
// PasswordFileLimit is refused without being read.
std::optional<QString> readAdminPassword(const QString& passwordFile, QString* error,
                                         bool* interrupted = nullptr);

// Reads and checks the password against the stored admin password (the same setting the
// window uses). False with the reason printed by the caller from `error`, or with
// `*interrupted` set when Ctrl+C ended the question.
bool adminPasswordAccepted(const QString& passwordFile, QString* error,
                           bool* interrupted = nullptr);
