#pragma once
// Where the service history lives: a SQLite file (by default one in the user's application
// data folder, made on first use) or a PostgreSQL database that several benches share, given
// as an address:
//
//   postgresql://anna@workshop-server/orvalo
//   postgresql://anna@workshop-server:5433/orvalo?sslmode=require
//   postgresql://anna@/orvalo?host=/run/postgresql          (a Unix socket in that folder)
//   /home/anna/history.sqlite   or   sqlite:///home/anna/history.sqlite
//
// An address never holds a password: libpq reads it from the user's ~/.pgpass
// (%APPDATA%\postgresql\pgpass.conf on Windows), and the tool never asks for, shows or keeps
// one. The window and the command line find the location the same way: resolve().

#include <QString>

#include <optional>

struct HistoryLocation {
    enum class Kind { SqliteFile, PostgreSql };

    Kind kind = Kind::SqliteFile;

    // SQLite
    QString filePath;
    bool makeFolder = false; // the default file's folder is made on first use; no other

    // PostgreSQL
    QString host; // a host name, an address, or a socket folder (starting with '/')
    int port = -1;
    QString user;
    QString database;
    // libpq connection options as Qt's driver takes them ("connect_timeout=5;sslmode=require"),
    // made from checked values only.
    QString connectOptions;

    // How long a connection attempt to the shared database may take.
    static constexpr int DefaultConnectTimeoutSeconds = 5;
    // The longest connect_timeout an address may give (0, which libpq takes as "for ever", is
    // refused too).
    static constexpr int MaxConnectTimeoutSeconds = 3600;

    // The location for messages: the file's path or the address (which holds no password).
    QString describe() const;
    bool isShared() const { return kind == Kind::PostgreSql; }
    bool operator==(const HistoryLocation&) const = default;

    // A location as the technician wrote it; empty with the reason in `error` when it is none.
    static std::optional<HistoryLocation> fromText(const QString& text, QString* error);

    // The default SQLite file, in the window's application data folder (QStandardPaths'
    // AppDataLocation for organisation and application "Orvalo"): the command line, whose
    // application name differs, finds the same file.
    static HistoryLocation defaultFile();
    static QString defaultFilePath();

    // The first of: the command line's --database, the environment variable ORVALO_DATABASE,
    // the stored setting, the default file. Empty texts are passed over; a text that is no
    // location is an error, not a reason to fall back to the next.
    static std::optional<HistoryLocation> resolve(const QString& argument,
                                                  const QString& environment,
                                                  const QString& setting, QString* error);
    // The same, with the environment and the setting read here.
    static std::optional<HistoryLocation> resolve(const QString& argument, QString* error);
};
