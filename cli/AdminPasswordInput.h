#pragma once
// The admin password for the admin commands: read from the file the user names, or asked on
// the terminal without echo. Never taken from the command line, where other users of the
// machine and the shell's history would see it.

#include <QString>

#include <optional>

// The password, or nothing with the reason in `error`. `passwordFile` empty: ask on the
// terminal (there must be one).
std::optional<QString> readAdminPassword(const QString& passwordFile, QString* error);

// Reads and checks the password against the stored admin password (the same setting the
// window uses). False with the reason printed by the caller from `error`.
bool adminPasswordAccepted(const QString& passwordFile, QString* error);
