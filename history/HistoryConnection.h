#pragma once
// One open connection to a history database, for the thread that made it (Qt's SQL
// connections belong to one thread: a worker makes its own). Opening checks what the database
// is before anything is written:
//
//   - a file that is not an SQLite database, another program's database, a damaged file, or a
//     history of a newer version is refused with the reason in plain words, and is left byte
//     for byte as it was (it is looked at through a read-only connection first);
//   - a missing file is made (the default file's folder too), an empty database gets the
//     tables, an older history is upgraded;
//   - a SQLite file is then used in WAL mode: readers never wait for the writer.
//
// Closed and removed from Qt's list of connections when the object goes.

#include "history/HistoryDialect.h"
#include "history/HistoryLocation.h"

#include <QSqlDatabase>
#include <QString>

class HistoryConnection {
public:
    // Why an open failed.
    enum class Failure {
        None,
        Unreachable, // the database server did not answer or let us in: worth trying again
        Refused,     // the database is not a history this tool can use: trying again won't help
    };

    HistoryConnection();
    ~HistoryConnection();
    HistoryConnection(const HistoryConnection&) = delete;
    HistoryConnection& operator=(const HistoryConnection&) = delete;

    // False with the reason in `error` (which never holds a password: the tool has none).
    bool open(const HistoryLocation& location, QString* error);
    void close();
    bool isOpen() const;
    Failure lastFailure() const { return m_failure; }

    QSqlDatabase database() const;
    const HistoryDialect& dialect() const { return m_dialect; }
    const HistoryLocation& location() const { return m_location; }

private:
    bool openFile(QString* error);
    bool openServer(QString* error);
    bool checkFileUntouched(QString* error);
    bool takeSchema(QSqlDatabase& database, QString* error);
    bool refuse(QString* error, const QString& reason);
    bool unreachable(QString* error, const QString& reason);

    QString m_name;
    HistoryLocation m_location;
    HistoryDialect m_dialect;
    Failure m_failure = Failure::None;
};
