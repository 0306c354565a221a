#pragma once
// What differs between the two databases the history lives in. The tables, their columns and
// every query are the same on SQLite and PostgreSQL; only a counting key, the way to ask for a
// table, and how a writer takes its turn differ, and are said here once.

#include <QSqlDatabase>
#include <QString>

class HistoryDialect {
public:
    enum class Kind { Sqlite, PostgreSql };

    explicit HistoryDialect(Kind kind = Kind::Sqlite) : m_kind(kind) {}
    Kind kind() const { return m_kind; }

    // A column that numbers rows in the order they were added, as the table's key.
    QString sequenceKey() const;
    // A query that lists the tables of the database (of the current schema, on a server) in
    // one statement, so that what it shows is one moment: another bench may be making the
    // history's tables at the same time.
    QString tablesQuery() const;
    // Whether a table that is not the history's makes the database another program's. So in
    // a SQLite file, which belongs to one program; not on a server database, which may hold
    // other programs' tables beside ours.
    bool holdsOneProgram() const { return m_kind == Kind::Sqlite; }

    // Starts a write transaction that holds the writer's turn from its start. SQLite's plain
    // BEGIN would take it only at the first write, and two writers that both read first would
    // then deadlock instead of waiting for each other.
    bool beginWrite(QSqlDatabase& database, QString* error) const;
    // The same, and no other program may change the schema until it ends: two benches that
    // start on an empty server database at once must not both create the tables.
    bool beginSchemaChange(QSqlDatabase& database, QString* error) const;
    bool commit(QSqlDatabase& database, QString* error) const;
    void rollback(QSqlDatabase& database) const;

private:
    Kind m_kind;
};
