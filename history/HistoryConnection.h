#pragma once
// One open connection to a history database, for the thread that made it (Qt's SQL
// connections belong to one thread: a worker makes its own). Opening checks what the database
// is before anything is written:
//
//   - a file that is not an SQLite database, another program's database, a damaged file, or a
//     history of a newer version is refused with the reason in plain words, and is left byte
//     for byte as it was (it is looked at through a read-only connection first); the whole
//     file is checked when it changed since this computer last knew it healthy
//     (HistoryFileCheck);
//   - a missing file is made (the default file's folder too), an empty database gets the
//     tables, an older history is upgraded;
//   - a SQLite file is then used in WAL mode: readers never wait for the writer;
//   - a healthy history that cannot be written here (a read-only folder or medium, a full
//     disk, a file size limit) is said to be so, never taken for damaged: a writer is refused
//     with "cannot be written here", a reader gets a read-only look at it, so searches work.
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
        NotWritable, // a healthy history that cannot be written here (read-only, disk full)
    };
    // What the connection is for.
    enum class Access {
        Write, // recording: the history must take entries
        Read,  // searching: a history that cannot be written here is read as it is
    };

    HistoryConnection();
    ~HistoryConnection();
    HistoryConnection(const HistoryConnection&) = delete;
    HistoryConnection& operator=(const HistoryConnection&) = delete;

    // False with the reason in `error` (which never holds a password: the tool has none).
    bool open(const HistoryLocation& location, QString* error, Access access = Access::Write);
    void close();
    bool isOpen() const;
    Failure lastFailure() const { return m_failure; }
    // The open connection only reads: the history cannot be written here.
    bool readOnly() const { return m_readOnly; }
    // The last open of a file read all of it through SQLite's integrity check: the file had
    // changed since this computer last knew it healthy (HistoryFileCheck).
    bool checkedWholeFile() const { return m_checkedWholeFile; }

    QSqlDatabase database() const;
    const HistoryDialect& dialect() const { return m_dialect; }
    const HistoryLocation& location() const { return m_location; }

private:
    bool openFile(QString* error);
    // Opens the checked (or new) file for writing; a healthy file that cannot be written here
    // leaves the reason in `notWritable`.
    bool openForWriting(QString* error, QString* notWritable);
    bool openServer(QString* error);
    bool checkFileUntouched(QString* error);
    // The file was found a healthy history, and writing to it failed for `reason`: a reader
    // looks at it read-only, a writer is told it cannot write here.
    bool cannotWriteHere(QString* error, const QString& reason);
    bool takeSchema(QSqlDatabase& database, QString* error);
    bool refuse(QString* error, const QString& reason);
    bool unreachable(QString* error, const QString& reason);

    QString m_name;
    HistoryLocation m_location;
    HistoryDialect m_dialect;
    Failure m_failure = Failure::None;
    Access m_access = Access::Write;
    bool m_healthyFile = false;
    bool m_readOnly = false;
    bool m_checkedWholeFile = false;
    // A file checked or made by this connection: remembered as healthy when it closes.
    bool m_rememberOnClose = false;
};
