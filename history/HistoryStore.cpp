#include "history/HistoryStore.h"

#include "history/HistoryConnection.h"
#include "history/HistoryRows.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

QString insertJobStatement()
{
    const QStringList& columns = HistoryRows::columns();
    QStringList placeholders;
    for (qsizetype column = 0; column < columns.size(); ++column)
        placeholders << QStringLiteral("?");
    return QStringLiteral("INSERT INTO history_jobs (%1) VALUES (%2) ON CONFLICT (uuid) DO NOTHING")
        .arg(columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
}

bool failed(const QSqlQuery& query, QString* error)
{
    if (error)
        *error = query.lastError().text();
    return false;
}

} // namespace

bool HistoryStore::add(const QList<HistoryEntry>& entries, Sending sending, QString* error)
{
    QSqlDatabase database = m_connection.database();
    const HistoryDialect& dialect = m_connection.dialect();
    if (!dialect.beginWrite(database, error))
        return false;
    for (const HistoryEntry& entry : entries) {
        if (!insert(entry, sending, error)) {
            dialect.rollback(database);
            return false;
        }
    }
    if (dialect.commit(database, error))
        return true;
    dialect.rollback(database);
    return false;
}

bool HistoryStore::insert(const HistoryEntry& entry, Sending sending, QString* error)
{
    QSqlDatabase database = m_connection.database();
    static const QString InsertJob = insertJobStatement();
    QSqlQuery job(database);
    job.prepare(InsertJob);
    for (const QVariant& value : HistoryRows::values(entry))
        job.addBindValue(value);
    if (!job.exec())
        return failed(job, error);
    const QString uuid = entry.id.toString(QUuid::WithoutBraces);
    // Zero rows: the entry is there already, with its ships (and in the outbox, if it was
    // queued): stored once, whatever the number of tries.
    if (job.numRowsAffected() == 0)
        return true;
    if (!HistoryRows::insertShips(database, uuid, entry.shipsBefore, entry.shipsAfter, error))
        return false;
    if (sending == Sending::None)
        return true;
    QSqlQuery outbox(database);
    outbox.prepare(QStringLiteral("INSERT INTO history_outbox (uuid) VALUES (?)"));
    outbox.addBindValue(uuid);
    return outbox.exec() || failed(outbox, error);
}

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

qsizetype HistoryStore::waitingCount(QString* error) const
{
    QSqlQuery query(m_connection.database());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM history_outbox")) || !query.next()) {
        failed(query, error);
        return -1;
    }
    return query.value(0).toLongLong();
}

bool HistoryStore::markSent(const QUuid& id, QString* error)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("DELETE FROM history_outbox WHERE uuid = ?"));
    query.addBindValue(id.toString(QUuid::WithoutBraces));
    return query.exec() || failed(query, error);
}
