#include "history/HistorySearch.h"

#include "history/HistoryConnection.h"
#include "history/HistoryRows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace {

// The WHERE clause of a query and its values in order. The clause is made of the fixed
// fragments below only; what the technician typed goes into the values.
struct Filter {
    QString clause;
    QVariantList values;
    bool matchesAll = true; // no condition at all
};

const QString ShipMatch = QStringLiteral("uuid IN (SELECT uuid FROM history_ships WHERE mmsi = ?)");

Filter filterOf(const HistoryQuery& query)
{
    QStringList conditions;
    QVariantList values;
    const auto add = [&](const QString& condition, const QString& value, int times) {
        conditions << condition;
        for (int placeholder = 0; placeholder < times; ++placeholder)
            values << value.trimmed();
    };
    if (!query.ownMmsi.trimmed().isEmpty())
        add(QStringLiteral("(own_mmsi_before = ? OR own_mmsi_after = ?)"), query.ownMmsi, 2);
    if (!query.shipMmsi.trimmed().isEmpty())
        add(ShipMatch, query.shipMmsi, 1);
    if (!query.serialNumber.trimmed().isEmpty())
        add(QStringLiteral("(device_serial_number = ? OR config_serial_number = ?)"),
            query.serialNumber, 2);
    if (!query.firmware.trimmed().isEmpty())
        add(QStringLiteral("(firmware_before = ? OR firmware_after = ?)"), query.firmware, 2);
    if (!query.anyOf.trimmed().isEmpty())
        add(QStringLiteral("(own_mmsi_before = ? OR own_mmsi_after = ? OR %1 "
                           "OR device_serial_number = ? OR config_serial_number = ? "
                           "OR firmware_before = ? OR firmware_after = ?)")
                .arg(ShipMatch),
            query.anyOf, 7);
    if (query.since.isValid()) {
        conditions << QStringLiteral("utc >= ?");
        values << HistoryRows::timeText(query.since);
    }
    Filter filter;
    filter.clause =
        conditions.isEmpty() ? QStringLiteral("1 = 1") : conditions.join(QStringLiteral(" AND "));
    filter.values = values;
    filter.matchesAll = conditions.isEmpty();
    return filter;
}

QString limitOf(const HistoryQuery& query, QVariantList* values)
{
    if (query.limit <= 0)
        return QString();
    values->append(query.limit);
    return QStringLiteral(" LIMIT ?");
}

QList<HistoryEntry> run(const HistoryConnection& connection, const QString& statement,
                        const QVariantList& values, QString* error)
{
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    QList<HistoryEntry> entries;
    if (!query.prepare(statement)) {
        if (error)
            *error = query.lastError().text();
        return entries;
    }
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        if (error)
            *error = query.lastError().text();
        return entries;
    }
    while (query.next())
        entries.append(HistoryRows::entry(query));
    if (error)
        error->clear();
    return entries;
}

} // namespace

QList<HistoryEntry> HistorySearch::entries(const HistoryQuery& query, QString* error) const
{
    Filter filter = filterOf(query);
    const QString statement =
        QStringLiteral("SELECT %1 FROM history_jobs WHERE %2 ORDER BY utc DESC, uuid DESC")
            .arg(HistoryRows::selectList(), filter.clause) +
        limitOf(query, &filter.values);
    return run(m_connection, statement, filter.values, error);
}

QList<HistoryEntry> HistorySearch::beacons(const HistoryQuery& query, QString* error) const
{
    const Filter filter = filterOf(query);
    // Each beacon's last job is kept in history_beacons; the matching beacons come from the
    // indexes of the search (without a condition: every beacon). The newest of them are
    // chosen there, and only their rows are read from history_jobs.
    QVariantList values = filter.values;
    const QString matching =
        filter.matchesAll ? QString()
                          : QStringLiteral(" WHERE b.beacon_mmsi IN (SELECT beacon_mmsi FROM "
                                           "history_jobs WHERE beacon_mmsi <> '' AND %1)")
                                .arg(filter.clause);
    const QString limit = limitOf(query, &values);
    const QString statement =
        QStringLiteral("SELECT %1 FROM (SELECT b.uuid, b.utc FROM history_beacons b%2 "
                       "ORDER BY b.utc DESC, b.uuid DESC%3) latest "
                       "JOIN history_jobs j ON j.uuid = latest.uuid "
                       "ORDER BY latest.utc DESC, latest.uuid DESC")
            .arg(HistoryRows::selectList(QStringLiteral("j.")), matching, limit);
    return run(m_connection, statement, values, error);
}

QList<HistoryEntry> HistorySearch::timeline(const QString& ownMmsi, QString* error) const
{
    const QString statement =
        QStringLiteral("SELECT %1 FROM history_jobs WHERE own_mmsi_before = ? OR "
                       "own_mmsi_after = ? ORDER BY utc DESC, uuid DESC")
            .arg(HistoryRows::selectList());
    return run(m_connection, statement, {ownMmsi.trimmed(), ownMmsi.trimmed()}, error);
}
