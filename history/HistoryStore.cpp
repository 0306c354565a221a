/*
 * Stores history entries so that one delivered twice is kept once, and keeps the queue of entries
 * still to be sent. Each add() is one write transaction: an entry's job row goes in first and
 * tells whether the entry is new, then follow its ships, its beacon's last job and, if asked for,
 * its outbox row. waitingToBeSent() reads that queue in batches, and markSent() takes an entry out
 * of it.
 */
#include "history/HistoryStore.h"

#include "history/HistoryConnection.h"
#include "history/HistoryRows.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// One placeholder per column, so HistoryRows::values() must give its values in the order and
// number of HistoryRows::columns().
QString insertJobStatement()
{
    const QStringList& columns = HistoryRows::columns();
    QStringList placeholders;
    for (qsizetype column = 0; column < columns.size(); ++column)
        placeholders << QStringLiteral("?");
    return QStringLiteral("INSERT INTO history_jobs (%1) VALUES (%2) ON CONFLICT (uuid) DO NOTHING")
        .arg(columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
}

// The job becomes its beacon's last job unless the beacon has a later one already (entries
// from several benches arrive in any order). Equal times are told apart by the id, as in
// HistorySearch, so that every database picks the same last job.
const QString LastJobStatement = QStringLiteral(
    "INSERT INTO history_beacons (beacon_mmsi, utc, uuid) VALUES (?, ?, ?) "
    "ON CONFLICT (beacon_mmsi) DO UPDATE SET utc = excluded.utc, uuid = excluded.uuid "
    "WHERE excluded.utc > history_beacons.utc OR "
    "(excluded.utc = history_beacons.utc AND excluded.uuid > history_beacons.uuid)");

// Returns false whatever the query holds, so that a caller can report and fail in one expression,
// as in "exec() || failed(...)".
bool failed(const QSqlQuery& query, QString* error)
{
    if (error)
        *error = query.lastError().text();
    return false;
}

} // namespace

// The three statements of storing an entry, prepared once for all entries of one add().
struct HistoryStore::Statements {
    explicit Statements(const QSqlDatabase& database)
        : job(database), ships(database), beacon(database), outbox(database)
    {
    }
    bool prepare(QString* error)
    {
        static const QString InsertJob = insertJobStatement();
        if (job.prepare(InsertJob) && ships.prepare(HistoryRows::insertShipStatement()) &&
            beacon.prepare(LastJobStatement) &&
            outbox.prepare(QStringLiteral("INSERT INTO history_outbox (uuid) VALUES (?)")))
            return true;
        // The && chain stops at the first statement that fails; the ones after it were not
        // prepared and hold no error, so the first error found is the cause.
        for (const QSqlQuery* query : {&job, &ships, &beacon, &outbox}) {
            if (query->lastError().isValid())
                return failed(*query, error);
        }
        return false;
    }
    QSqlQuery job;
    QSqlQuery ships;
    QSqlQuery beacon;
    QSqlQuery outbox;
};

// All entries are stored or none: the first failure ends the loop and the rollback takes back the
// entries before it. A failed commit is rolled back too.
bool HistoryStore::add(const QList<HistoryEntry>& entries, Sending sending, QString* error)
{
    QSqlDatabase database = m_connection.database();
    const HistoryDialect& dialect = m_connection.dialect();
    if (!dialect.beginWrite(database, error))
        return false;
    Statements statements(database);
    bool stored = statements.prepare(error);
    for (qsizetype next = 0; stored && next < entries.size(); ++next)
        stored = insert(statements, entries[next], sending, error);
    if (stored && dialect.commit(database, error))
        return true;
    dialect.rollback(database);
    return false;
}

bool HistoryStore::insert(Statements& statements, const HistoryEntry& entry, Sending sending,
                          QString* error)
{
    // Values are bound by position; exec() starts the count again, which lets the next entry reuse
    // the prepared statement.
    for (const QVariant& value : HistoryRows::values(entry))
        statements.job.addBindValue(value);
    if (!statements.job.exec())
        return failed(statements.job, error);
    // Zero rows: the entry is there already, with its ships (and in the outbox, if it was
    // queued): stored once, whatever the number of tries.
    if (statements.job.numRowsAffected() == 0)
        return true;
    const QString uuid = entry.id.toString(QUuid::WithoutBraces);
    if (!HistoryRows::insertShips(statements.ships, uuid, entry.shipsBefore, entry.shipsAfter,
                                  error))
        return false;
    const QString beacon = HistoryRows::beaconKey(entry);
    // An entry without a beacon key is still stored as a job, but is no beacon's last job.
    if (!beacon.isEmpty()) {
        statements.beacon.addBindValue(beacon);
        statements.beacon.addBindValue(HistoryRows::timeText(entry.utc));
        statements.beacon.addBindValue(uuid);
        // Leaving the row as it is also counts as success: a job of 10:02 that arrives after one
        // of 10:05 changes nothing here.
        if (!statements.beacon.exec())
            return failed(statements.beacon, error);
    }
    if (sending == Sending::None)
        return true;
    statements.outbox.addBindValue(uuid);
    return statements.outbox.exec() || failed(statements.outbox, error);
}

// On success `error` is left untouched, so the caller clears it first: an empty list with an empty
// error means nothing waits, with a text that the read failed.
QList<HistoryEntry> HistoryStore::waitingToBeSent(int limit, QString* error) const
{
    QSqlQuery query(m_connection.database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM history_outbox o "
                                 "JOIN history_jobs j ON j.uuid = o.uuid "
                                 "ORDER BY o.seq LIMIT ?")
                      .arg(HistoryRows::selectList(QStringLiteral("j."))));
    query.addBindValue(limit);
    QList<HistoryEntry> entries;
    if (!query.exec()) {
        failed(query, error);
        return entries;
    }
    while (query.next())
        entries.append(HistoryRows::entry(query));
    return entries;
}

// A failure gives -1, since 0 means an empty outbox.
qsizetype HistoryStore::waitingCount(QString* error) const
{
    QSqlQuery query(m_connection.database());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM history_outbox")) || !query.next()) {
        failed(query, error);
        return -1;
    }
    return query.value(0).toLongLong();
}

// Only the outbox row goes; the job stays in the history. An id that is not queued deletes nothing
// and still returns true.
bool HistoryStore::markSent(const QUuid& id, QString* error)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("DELETE FROM history_outbox WHERE uuid = ?"));
    query.addBindValue(id.toString(QUuid::WithoutBraces));
    return query.exec() || failed(query, error);
}
