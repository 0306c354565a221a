/*
 * Recognises whether a database is empty, a service history or something else, and brings it to a
 * wanted table layout. upgrade() opens a schema change through the dialect, has inspect() tell the
 * present version, and then walks the Upgrades table in order. Each step runs its SQL statements,
 * then an optional function that moves data, then setVersion(). All the steps share one
 * transaction that is committed at the end, so a step that fails rolls back those before it too.
 * What differs between SQLite and PostgreSQL is asked of the HistoryDialect.
 */
#include "history/HistorySchema.h"

#include "history/HistoryRows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace {

// Version 1, the first layout, as it was released. Never edit a released version: add one.
QStringList version1(const HistoryDialect& dialect)
{
    // history_schema is made in this first step because setVersion() inserts its row as soon as
    // these statements have run. ships_before and ships_after are the only columns that may be
    // NULL, which means that the job did not read the slots. `%1` takes the dialect's own
    // definition of a self-numbering key.
    return {
        QStringLiteral("CREATE TABLE history_schema (application TEXT NOT NULL, "
                       "version INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE history_jobs ("
                       "seq %1, "
                       "uuid TEXT NOT NULL UNIQUE, "
                       "utc TEXT NOT NULL, "
                       "bench TEXT NOT NULL DEFAULT '', "
                       "technician TEXT NOT NULL DEFAULT '', "
                       "port TEXT NOT NULL DEFAULT '', "
                       "tool_version TEXT NOT NULL DEFAULT '', "
                       "job TEXT NOT NULL, "
                       "result TEXT NOT NULL, "
                       "reason TEXT NOT NULL DEFAULT '', "
                       "own_mmsi_before TEXT NOT NULL DEFAULT '', "
                       "own_mmsi_after TEXT NOT NULL DEFAULT '', "
                       "firmware_before TEXT NOT NULL DEFAULT '', "
                       "firmware_after TEXT NOT NULL DEFAULT '', "
                       "ships_before TEXT, "
                       "ships_after TEXT, "
                       "update_file TEXT NOT NULL DEFAULT '', "
                       "update_version TEXT NOT NULL DEFAULT '')")
            .arg(dialect.sequenceKey()),
        QStringLiteral("CREATE INDEX history_jobs_utc ON history_jobs (utc)"),
        QStringLiteral("CREATE INDEX history_jobs_own_before ON history_jobs (own_mmsi_before)"),
        QStringLiteral("CREATE INDEX history_jobs_own_after ON history_jobs (own_mmsi_after)"),
    };
}

// The order of the statements matters: beacon_mmsi must exist before the UPDATE fills it, and must
// be filled before history_beacons is built from it. history_ships is only created here;
// indexShipsOfVersion1() fills it afterwards.
QStringList version2(const HistoryDialect& dialect)
{
    QStringList statements;
    // One statement for each column, since SQLite adds a single column per ALTER TABLE.
    const auto addColumn = [&statements](const char* column, const char* type) {
        statements << QStringLiteral("ALTER TABLE history_jobs ADD COLUMN %1 %2")
                          .arg(QLatin1String(column), QLatin1String(type));
    };
    // The default is needed: a NOT NULL column cannot be added to a table that already has rows
    // unless those rows get a value.
    const char* const text = "TEXT NOT NULL DEFAULT ''";
    // Jobs stored before this version get 0, so HistoryRows::entry() gives them back without a
    // device or configuration.
    const char* const flag = "INTEGER NOT NULL DEFAULT 0";
    addColumn("beacon_mmsi", text);
    addColumn("device_known", flag);
    for (const char* column :
         {"device_part_number", "device_hardware_revision", "device_bootloader_version",
          "device_software_version", "device_production_date", "device_serial_number"})
        addColumn(column, text);
    addColumn("config_known", flag);
    for (const char* column : {"config_hardware_revision", "config_serial_number",
                               "config_model_number", "config_production_date", "config_crc"})
        addColumn(column, text);
    // A job that changed the MMSI from A to B belongs to B; with no MMSI afterwards it belongs to
    // A. The INSERT into history_beacons below keeps, for each beacon, the job that has no later
    // one. Of two jobs at the same time the greater uuid counts as later, which leaves exactly one
    // row per beacon, as the primary key demands. Jobs with an empty key are left out.
    statements
        << QStringLiteral("UPDATE history_jobs SET beacon_mmsi = CASE WHEN own_mmsi_after <> '' "
                          "THEN own_mmsi_after ELSE own_mmsi_before END")
        << QStringLiteral("CREATE TABLE history_ships (uuid TEXT NOT NULL, phase TEXT NOT NULL, "
                          "slot INTEGER NOT NULL, mmsi TEXT NOT NULL, "
                          "PRIMARY KEY (uuid, phase, slot))")
        << QStringLiteral("CREATE INDEX history_ships_mmsi ON history_ships (mmsi, uuid)")
        << QStringLiteral("CREATE TABLE history_outbox (seq %1, uuid TEXT NOT NULL UNIQUE)")
               .arg(dialect.sequenceKey())
        // The searches find the matching jobs' beacons in the indexes alone, then each
        // beacon's last job through history_jobs_beacon.
        << QStringLiteral("CREATE INDEX history_jobs_beacon ON history_jobs (beacon_mmsi, utc)")
        // Each beacon's last job, kept as jobs are stored: the list of beacons reads it
        // instead of looking for the last job of thousands of beacons at every search.
        << QStringLiteral("CREATE TABLE history_beacons (beacon_mmsi TEXT PRIMARY KEY, "
                          "utc TEXT NOT NULL, uuid TEXT NOT NULL)")
        << QStringLiteral("CREATE INDEX history_beacons_utc ON history_beacons (utc, uuid)")
        << QStringLiteral("INSERT INTO history_beacons (beacon_mmsi, utc, uuid) "
                          "SELECT j.beacon_mmsi, j.utc, j.uuid FROM history_jobs j "
                          "WHERE j.beacon_mmsi <> '' AND NOT EXISTS (SELECT 1 FROM history_jobs k "
                          "WHERE k.beacon_mmsi = j.beacon_mmsi AND (k.utc > j.utc OR "
                          "(k.utc = j.utc AND k.uuid > j.uuid)))")
        << QStringLiteral("CREATE INDEX history_jobs_device_serial "
                          "ON history_jobs (device_serial_number, beacon_mmsi)")
        << QStringLiteral("CREATE INDEX history_jobs_config_serial "
                          "ON history_jobs (config_serial_number, beacon_mmsi)")
        << QStringLiteral("CREATE INDEX history_jobs_firmware_before "
                          "ON history_jobs (firmware_before, beacon_mmsi)")
        << QStringLiteral("CREATE INDEX history_jobs_firmware_after "
                          "ON history_jobs (firmware_after, beacon_mmsi)");
    return statements;
}

QStringList version3(const HistoryDialect&)
{
    // Older rows get empty texts in both columns, which read back as an empty code and no values
    // beside the reason text they already had.
    return {
        QStringLiteral("ALTER TABLE history_jobs ADD COLUMN reason_code TEXT NOT NULL DEFAULT ''"),
        QStringLiteral(
            "ALTER TABLE history_jobs ADD COLUMN reason_values TEXT NOT NULL DEFAULT ''"),
    };
}

// The lists are read a page at a time, newest first: the time index takes the id too, so that
// a page's next one starts in the index where the last ended, whatever the size of the history.
// A firmware version matches many jobs: its indexes are in time order too, so that a page of
// them is read without gathering and sorting them all.
QStringList version4(const HistoryDialect&)
{
    // With the uuid as second key, jobs of the same millisecond have a fixed order too, so a page
    // that ends between two of them can be continued without repeating or losing one. The new time
    // index starts with utc as well, so it also serves what history_jobs_utc was for.
    return {
        QStringLiteral("CREATE INDEX history_jobs_time ON history_jobs (utc, uuid)"),
        QStringLiteral("DROP INDEX history_jobs_utc"),
        QStringLiteral("CREATE INDEX history_jobs_firmware_before_time "
                       "ON history_jobs (firmware_before, utc, uuid)"),
        QStringLiteral("CREATE INDEX history_jobs_firmware_after_time "
                       "ON history_jobs (firmware_after, utc, uuid)"),
    };
}

// The ship slots of the jobs of version 1 were kept as JSON text only: index them for the
// search by ship.
bool indexShipsOfVersion1(QSqlDatabase& database, QString* error)
{
    // Runs straight after the statements of version 2, when history_ships is still empty, so its
    // primary key meets no earlier rows. In a new database history_jobs is empty too and nothing
    // is inserted.
    QSqlQuery jobs(database);
    // The rows are walked once from first to last, so Qt need not keep those already passed.
    jobs.setForwardOnly(true);
    if (!jobs.exec(QStringLiteral("SELECT uuid, ships_before, ships_after FROM history_jobs"))) {
        *error = jobs.lastError().text();
        return false;
    }
    // Read them all first: SQLite and PostgreSQL both keep a reading query open across writes
    // on the same connection, but a long migration is clearer in two steps.
    struct Row {
        QString uuid;
        std::optional<HistoryEntry::Ships> before;
        std::optional<HistoryEntry::Ships> after;
    };
    QList<Row> rows;
    while (jobs.next())
        rows.append({jobs.value(0).toString(), HistoryRows::shipsFromText(jobs.value(1)),
                     HistoryRows::shipsFromText(jobs.value(2))});
    // Ends the reading statement before the writing starts on the same connection.
    jobs.finish();
    // Prepared once and run again for each occupied slot of all the jobs.
    QSqlQuery insert(database);
    if (!insert.prepare(HistoryRows::insertShipStatement())) {
        *error = insert.lastError().text();
        return false;
    }
    for (const Row& row : rows) {
        // insertShips() has already filled `error`. The rows written so far go when upgrade()
        // rolls back.
        if (!HistoryRows::insertShips(insert, row.uuid, row.before, row.after, error))
            return false;
    }
    return true;
}

// One step of the layout. `statements` is a function because the SQL may depend on the dialect.
struct Upgrade {
    int version;
    std::function<QStringList(const HistoryDialect&)> statements;
    // For work on the data that needs C++ code, such as reading JSON; empty when a step has none.
    // It runs inside upgrade()'s transaction, so it must use the connection it is given and must
    // not commit.
    std::function<bool(QSqlDatabase&, QString*)> afterStatements;
};

// In the order they are applied; each brings the database to its `version`.
const Upgrade Upgrades[] = {
    {1, version1, nullptr},
    {2, version2, indexShipsOfVersion1},
    {3, version3, nullptr},
    {4, version4, nullptr},
};

// Step 1 inserts the single row of history_schema and later steps change it. A second row would
// make inspect() call the database foreign.
bool setVersion(QSqlDatabase& database, int version, QString* error)
{
    QSqlQuery query(database);
    if (version == 1) {
        query.prepare(
            QStringLiteral("INSERT INTO history_schema (application, version) VALUES (?, ?)"));
        query.addBindValue(QString::fromLatin1(HistorySchema::Application));
    } else {
        query.prepare(QStringLiteral("UPDATE history_schema SET version = ?"));
    }
    // Bound last in both cases: it is the second placeholder of the INSERT, after the application,
    // and the only one of the UPDATE.
    query.addBindValue(version);
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

} // namespace

namespace HistorySchema {

// Decides by table names first, and reads history_schema only if it is there. A table of that name
// is not proof enough: its one row must also carry this tool's application text.
Finding inspect(QSqlDatabase& database, const HistoryDialect& dialect)
{
    Finding finding;
    const auto unreadable = [&finding](const QString& detail) {
        finding.kind = Finding::Kind::Unreadable;
        finding.detail = detail;
        return finding;
    };
    QSqlQuery tables(database);
    if (!tables.exec(dialect.tablesQuery()))
        return unreadable(tables.lastError().text());
    bool ours = false;
    // Matters only when history_schema is missing. Where the dialect says the database holds one
    // program, a table named "orders" makes it foreign; elsewhere such a table is ignored and the
    // database counts as empty. A "history_" table without history_schema is foreign in both
    // cases, since creating ours could clash with it.
    bool others = false;
    while (tables.next()) {
        const QString name = tables.value(0).toString();
        if (name == QLatin1String("history_schema"))
            ours = true;
        else if (dialect.holdsOneProgram() || name.startsWith(QLatin1String("history_")))
            others = true;
    }
    tables.finish();
    if (!ours) {
        finding.kind = others ? Finding::Kind::Foreign : Finding::Kind::Empty;
        return finding;
    }
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT application, version FROM history_schema")))
        return unreadable(query.lastError().text());
    // A history_schema with no row is treated like one with another program's name.
    if (!query.next() || query.value(0).toString() != QLatin1String(Application)) {
        finding.kind = Finding::Kind::Foreign;
        return finding;
    }
    finding.kind = Finding::Kind::History;
    // Passed on as stored, even when it is above CurrentVersion; comparing it is left to the
    // caller.
    finding.version = query.value(1).toInt();
    if (query.next()) // one row, or it is not a history this tool wrote
        finding.kind = Finding::Kind::Foreign;
    return finding;
}

bool upgrade(QSqlDatabase& database, const HistoryDialect& dialect, int version, QString* error)
{
    if (!dialect.beginSchemaChange(database, error))
        return false;
    // Shared way out for failures after the transaction has begun. Leaving without the rollback
    // would keep the transaction open, with the steps done so far still in it.
    const auto failed = [&](const QString& reason) {
        *error = reason;
        dialect.rollback(database);
        return false;
    };
    const Finding finding = inspect(database, dialect);
    // Stays 0 for an empty database, which lets every step up to `version` run.
    int current = 0;
    switch (finding.kind) {
    case Finding::Kind::Empty:
        break;
    case Finding::Kind::History:
        current = finding.version;
        break;
    case Finding::Kind::Foreign:
        return failed(QStringLiteral("the database holds other data"));
    case Finding::Kind::Unreadable:
        return failed(finding.detail);
    }
    for (const Upgrade& step : Upgrades) {
        // From version 2 to 4, steps 1 and 2 are skipped and 3 and 4 run. A database already at
        // `version` or above it skips them all, and the call only commits an unchanged
        // transaction.
        if (step.version <= current || step.version > version)
            continue;
        // SQLite and PostgreSQL both keep CREATE, ALTER and DROP inside a transaction, so tables
        // made by an earlier step vanish again if a later one fails.
        for (const QString& statement : step.statements(dialect)) {
            QSqlQuery query(database);
            if (!query.exec(statement))
                return failed(QStringLiteral("upgrade to version %1: %2")
                                  .arg(step.version)
                                  .arg(query.lastError().text()));
        }
        QString stepError;
        if (step.afterStatements && !step.afterStatements(database, &stepError))
            return failed(
                QStringLiteral("upgrade to version %1: %2").arg(step.version).arg(stepError));
        // Must follow the statements: for step 1, they create the table this writes to.
        if (!setVersion(database, step.version, &stepError))
            return failed(stepError);
    }
    // Until here none of the steps is final. A commit that fails makes the whole upgrade fail,
    // with its reason left to the dialect to put in `error`.
    return dialect.commit(database, error);
}

} // namespace HistorySchema
