#include "history/HistorySearch.h"

#include "history/HistoryConnection.h"
#include "history/HistoryRows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

// A query that matches at least this many jobs matches many: its pages walk the newest rows.
constexpr int ManyJobs = 2000;
// A list of beacons that matches many jobs looks for its page among this many times its
// length of the newest beacons first; beacons that few of them carry are found through the
// index of what was asked for instead.
constexpr int NewestBeaconsPerRow = 10;
constexpr int NewestBeaconsAtLeast = 1000;

// The WHERE clause of a query and its values in order. The clause is made of the fixed
// fragments below only; what the technician typed goes into the values.
struct Filter {
    QString clause;
    QVariantList values;
    bool matchesAll = true; // no condition at all
};

enum class Reading {
    ThroughIndexes, // the database finds the matches through the indexes of their columns
    NewestFirst,    // the time index is walked from the newest row, each row tested
};

// `reading` NewestFirst keeps SQLite from reading a column's index (a "+" before the column:
// its planner knows nothing of how many rows a value matches, and would gather and sort them
// all); PostgreSQL weighs that itself from its statistics.
Filter filterOf(const HistoryQuery& query, const HistoryDialect& dialect,
                Reading reading = Reading::ThroughIndexes)
{
    const auto column = [&](const char* name) {
        const QString plain = QLatin1String(name);
        return reading == Reading::NewestFirst && dialect.kind() == HistoryDialect::Kind::Sqlite
                   ? QLatin1Char('+') + plain
                   : plain;
    };
    const QString shipMatch =
        QStringLiteral("%1 IN (SELECT uuid FROM history_ships WHERE mmsi = ?)").arg(column("uuid"));
    const QString own =
        QStringLiteral("%1 = ? OR %2 = ?").arg(column("own_mmsi_before"), column("own_mmsi_after"));
    const QString serial = QStringLiteral("%1 = ? OR %2 = ?")
                               .arg(column("device_serial_number"), column("config_serial_number"));
    const QString firmware =
        QStringLiteral("%1 = ? OR %2 = ?").arg(column("firmware_before"), column("firmware_after"));

    QStringList conditions;
    QVariantList values;
    const auto add = [&](const QString& condition, const QString& value, int times) {
        conditions << QLatin1Char('(') + condition + QLatin1Char(')');
        for (int placeholder = 0; placeholder < times; ++placeholder)
            values << value.trimmed();
    };
    if (!query.ownMmsi.trimmed().isEmpty())
        add(own, query.ownMmsi, 2);
    if (!query.shipMmsi.trimmed().isEmpty())
        add(shipMatch, query.shipMmsi, 1);
    if (!query.serialNumber.trimmed().isEmpty())
        add(serial, query.serialNumber, 2);
    if (!query.firmware.trimmed().isEmpty())
        add(firmware, query.firmware, 2);
    if (!query.anyOf.trimmed().isEmpty())
        add(QStringList{own, shipMatch, serial, firmware}.join(QStringLiteral(" OR ")), query.anyOf,
            7);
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

// " AND (utc, uuid) < (?, ?)" for the rows after the query's position; empty from the newest.
QString afterOf(const HistoryQuery& query, const QString& prefix, QVariantList* values)
{
    if (!query.after)
        return QString();
    values->append(HistoryRows::timeText(query.after->utc));
    values->append(query.after->id.toString(QUuid::WithoutBraces));
    return QStringLiteral(" AND (%1utc, %1uuid) < (?, ?)").arg(prefix);
}

QString limitOf(const HistoryQuery& query, QVariantList* values)
{
    if (query.limit <= 0)
        return QString();
    values->append(query.limit);
    return QStringLiteral(" LIMIT ?");
}

// The one search field asks seven columns at once; a firmware version two. Each of them is one
// branch: read through its own index, and the branches put together (an OR of them, with a
// ship's subquery among them, would keep PostgreSQL from using the indexes at all).
struct Split {
    QStringList branches; // conditions on history_jobs, each with one placeholder
    QString value;
    HistoryQuery rest; // what else the query asks
};

std::optional<Split> splitOf(const HistoryQuery& query, bool firmwareToo)
{
    Split split;
    split.rest = query;
    if (!query.anyOf.trimmed().isEmpty()) {
        split.value = query.anyOf.trimmed();
        split.rest.anyOf.clear();
        split.branches = {QStringLiteral("own_mmsi_before = ?"),
                          QStringLiteral("own_mmsi_after = ?"),
                          QStringLiteral("uuid IN (SELECT uuid FROM history_ships WHERE mmsi = ?)"),
                          QStringLiteral("device_serial_number = ?"),
                          QStringLiteral("config_serial_number = ?"),
                          QStringLiteral("firmware_before = ?"),
                          QStringLiteral("firmware_after = ?")};
        return split;
    }
    if (firmwareToo && !query.firmware.trimmed().isEmpty()) {
        split.value = query.firmware.trimmed();
        split.rest.firmware.clear();
        split.branches = {QStringLiteral("firmware_before = ?"),
                          QStringLiteral("firmware_after = ?")};
        return split;
    }
    return std::nullopt;
}

// Whether a page of entries is read as the union of its branches (HistorySearch::page()): a
// query that names an own MMSI, a ship or a serial number finds its few jobs directly.
bool pagedByBranches(const HistoryQuery& query)
{
    const bool narrow = !query.ownMmsi.trimmed().isEmpty() || !query.shipMmsi.trimmed().isEmpty() ||
                        !query.serialNumber.trimmed().isEmpty();
    return query.limit > 0 && !narrow && splitOf(query, true).has_value();
}

} // namespace

QList<HistoryEntry> HistorySearch::run(const QString& statement, const QVariantList& values,
                                       QString* error) const
{
    if (m_watcher)
        m_watcher(statement, values);
    QSqlQuery query(m_connection.database());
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

bool HistorySearch::matchesMany(const HistoryQuery& query, QString* error) const
{
    Filter filter = filterOf(query, m_connection.dialect());
    if (filter.matchesAll)
        return true;
    // The jobs counted up to ManyJobs; a job that matches in two branches counts twice.
    QString matching = QStringLiteral("SELECT 1 FROM history_jobs WHERE ") + filter.clause;
    if (const std::optional<Split> split = splitOf(query, true)) {
        const Filter rest = filterOf(split->rest, m_connection.dialect());
        QStringList selects;
        filter.values.clear();
        for (const QString& branch : split->branches) {
            selects << QStringLiteral("SELECT 1 FROM history_jobs WHERE %1 AND %2")
                           .arg(branch, rest.clause);
            filter.values << split->value;
            filter.values += rest.values;
        }
        matching = selects.join(QStringLiteral(" UNION ALL "));
    }
    const QString statement =
        QStringLiteral("SELECT COUNT(*) FROM (%1 LIMIT %2) m").arg(matching).arg(ManyJobs);
    if (m_watcher)
        m_watcher(statement, filter.values);
    QSqlQuery count(m_connection.database());
    count.setForwardOnly(true);
    bool counted = count.prepare(statement);
    for (const QVariant& value : filter.values)
        count.addBindValue(value);
    counted = counted && count.exec() && count.next();
    if (!counted) {
        if (error)
            *error = count.lastError().text();
        return false;
    }
    if (error)
        error->clear();
    return count.value(0).toInt() >= ManyJobs;
}

QList<HistoryEntry> HistorySearch::page(const HistoryQuery& query, bool many, QString* error) const
{
    // A firmware version may match half the history, and none of its newest rows: each column
    // the version is looked for in is walked in time order through its own index, and the
    // page is the newest rows of those walks together. Likewise for the one search field.
    const std::optional<Split> split = splitOf(query, true);
    if (pagedByBranches(query)) {
        const HistoryQuery& rest = split->rest;
        const QString& value = split->value;
        const QStringList& branches = split->branches;
        const Filter others = filterOf(rest, m_connection.dialect());
        QStringList selects;
        QVariantList values;
        for (qsizetype branch = 0; branch < branches.size(); ++branch) {
            values << value;
            values += others.values;
            const QString after = afterOf(query, QString(), &values);
            const QString limit = limitOf(query, &values);
            selects << QStringLiteral(
                           "SELECT * FROM (SELECT %1 FROM history_jobs WHERE %2 AND %3%4 "
                           "ORDER BY utc DESC, uuid DESC%5) b%6")
                           .arg(HistoryRows::selectList(), branches.at(branch), others.clause,
                                after, limit, QString::number(branch));
        }
        const QString limit = limitOf(query, &values);
        return run(QStringLiteral("SELECT * FROM (%1) u ORDER BY utc DESC, uuid DESC%2")
                       .arg(selects.join(QStringLiteral(" UNION ")), limit),
                   values, error);
    }
    Filter filter = filterOf(query, m_connection.dialect(),
                             many ? Reading::NewestFirst : Reading::ThroughIndexes);
    const QString after = afterOf(query, QString(), &filter.values);
    const QString statement =
        QStringLiteral("SELECT %1 FROM history_jobs WHERE %2%3 ORDER BY utc DESC, uuid DESC")
            .arg(HistoryRows::selectList(), filter.clause, after) +
        limitOf(query, &filter.values);
    return run(statement, filter.values, error);
}

QList<HistoryEntry> HistorySearch::entries(const HistoryQuery& query, QString* error) const
{
    // Without a limit every match is read anyway: through the indexes.
    bool many = false;
    if (query.limit > 0 && !pagedByBranches(query)) {
        QString failure;
        many = matchesMany(query, &failure);
        if (!failure.isEmpty()) {
            if (error)
                *error = failure;
            return {};
        }
    }
    return page(query, many, error);
}

bool HistorySearch::eachEntry(const HistoryQuery& query,
                              const std::function<bool(const HistoryEntry&)>& take, QString* error,
                              int pageSize) const
{
    HistoryQuery next = query;
    next.limit = std::max(1, pageSize);
    QString failure;
    const bool many = !pagedByBranches(next) && matchesMany(query, &failure);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    for (;;) {
        const QList<HistoryEntry> found = page(next, many, &failure);
        if (!failure.isEmpty()) {
            if (error)
                *error = failure;
            return false;
        }
        for (const HistoryEntry& entry : found) {
            if (!take(entry))
                return true;
        }
        if (found.size() < next.limit)
            return true;
        next.after = HistoryPosition{found.last().utc, found.last().id};
    }
}

QList<HistoryEntry> HistorySearch::beacons(const HistoryQuery& query, QString* error) const
{
    const HistoryDialect& dialect = m_connection.dialect();
    const Filter filter = filterOf(query, dialect);
    // Each beacon's last job is kept in history_beacons, ordered by its time; only the rows of
    // the page are read from history_jobs.
    const auto statementOf = [](const QString& latest) {
        return QStringLiteral("SELECT %1 FROM (%2) latest "
                              "JOIN history_jobs j ON j.uuid = latest.uuid "
                              "ORDER BY latest.utc DESC, latest.uuid DESC")
            .arg(HistoryRows::selectList(QStringLiteral("j.")), latest);
    };
    QVariantList values;
    if (filter.matchesAll) {
        const QString after = afterOf(query, QStringLiteral("b."), &values);
        const QString limit = limitOf(query, &values);
        return run(statementOf(QStringLiteral("SELECT b.uuid, b.utc FROM history_beacons b "
                                              "WHERE 1 = 1%1 ORDER BY b.utc DESC, b.uuid DESC%2")
                                   .arg(after, limit)),
                   values, error);
    }
    if (query.limit > 0) {
        // A query that matches many jobs is looked for among the newest beacons first: each
        // beacon's own jobs are tested through history_jobs_beacon, and the page is full long
        // before the end. When it is not full there, the beacons are few: found as below.
        QString failure;
        const bool many = matchesMany(query, &failure);
        if (!failure.isEmpty()) {
            if (error)
                *error = failure;
            return {};
        }
        if (many) {
            const int newest = std::max(NewestBeaconsAtLeast, query.limit * NewestBeaconsPerRow);
            const QString after = afterOf(query, QString(), &values);
            values += filter.values;
            const QString limit = limitOf(query, &values);
            const QString latest =
                QStringLiteral("SELECT b.uuid, b.utc FROM (SELECT beacon_mmsi, uuid, utc "
                               "FROM history_beacons WHERE 1 = 1%1 "
                               "ORDER BY utc DESC, uuid DESC LIMIT %2) b "
                               "WHERE EXISTS (SELECT 1 FROM history_jobs m "
                               "WHERE m.beacon_mmsi = b.beacon_mmsi AND %3) "
                               "ORDER BY b.utc DESC, b.uuid DESC%4")
                    .arg(after)
                    .arg(newest)
                    .arg(filter.clause, limit);
            QList<HistoryEntry> found = run(statementOf(latest), values, &failure);
            if (!failure.isEmpty() || found.size() >= query.limit) {
                if (error)
                    *error = failure;
                return found;
            }
            values.clear();
        }
    }
    // The matching jobs' beacons from the indexes of the search, the newest of them chosen in
    // history_beacons. The one search field's jobs are the union of its branches' jobs.
    const QString after = afterOf(query, QStringLiteral("b."), &values);
    QString matching = filter.clause;
    if (const std::optional<Split> split = splitOf(query, false)) {
        const Filter rest = filterOf(split->rest, dialect);
        values += rest.values;
        QStringList selects;
        for (const QString& branch : split->branches) {
            selects << QStringLiteral("SELECT uuid FROM history_jobs WHERE ") + branch;
            values << split->value;
        }
        matching = QStringLiteral("%1 AND uuid IN (%2)")
                       .arg(rest.clause, selects.join(QStringLiteral(" UNION ALL ")));
    } else {
        values += filter.values;
    }
    const QString limit = limitOf(query, &values);
    return run(statementOf(QStringLiteral("SELECT b.uuid, b.utc FROM history_beacons b "
                                          "WHERE 1 = 1%1 AND b.beacon_mmsi IN (SELECT beacon_mmsi "
                                          "FROM history_jobs WHERE beacon_mmsi <> '' AND %2) "
                                          "ORDER BY b.utc DESC, b.uuid DESC%3")
                               .arg(after, matching, limit)),
               values, error);
}

QList<HistoryEntry> HistorySearch::timeline(const QString& ownMmsi, QString* error) const
{
    const QString statement =
        QStringLiteral("SELECT %1 FROM history_jobs WHERE own_mmsi_before = ? OR "
                       "own_mmsi_after = ? ORDER BY utc DESC, uuid DESC")
            .arg(HistoryRows::selectList());
    return run(statement, {ownMmsi.trimmed(), ownMmsi.trimmed()}, error);
}
