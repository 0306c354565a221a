// The service history: what recording a job costs, and how fast a search over a workshop's
// years of jobs answers.
//
// Recording: a HistoryRecorder on a SQLite file; each job (a Save with ships before and after)
// is recorded alone, as the windows and the command line record it: its result is made into an
// entry by JobHistory, which hands it to the recorder. The time runs from there to the
// recorder's stored() signal,
// which comes once the entry's transaction is committed to the disk (WAL, synchronous=FULL:
// the log is flushed to the disk before the commit returns). Next to it, the time record()
// holds the caller's thread: that, and only that, is what a Load pays, since the entry is
// recorded once the Load has ended and written on the recorder's own thread. Against the Load's
// floor (550 ms: 100 ms to the first tick, 50 ms after each of nine answers; a measured Load
// sits at its floor, see the table in README.md) it gives the Load's share.
//
// Searching: a history of 1 000 000 jobs on 100 000 beacons (ten each over three years: a
// Load, a Save that adds a ship, a firmware update, device information, a Save, and again), two
// ships per beacon from a pool of 20 000, five firmware versions, a serial number per beacon,
// on SQLite and, where a private PostgreSQL server is at hand (ORVALO_BENCH_POSTGRES: the state
// file of history/tests/postgres_cluster.sh), on PostgreSQL. The history is made by the
// databases themselves (one INSERT ... SELECT per table over a generated series, in one
// transaction): set-up, not measured. Every search the history window and `orvalo-cli history`
// make runs on a warm connection; the median of its runs is printed, with the time an open
// takes (on SQLite the first open on this computer also reads the whole file through the
// integrity check). Then, each in a process of its own over the million jobs and over an empty
// history: a whole run of `orvalo-cli history --mmsi`; the history window opened until its
// first page of beacons is shown; and a CSV export of every job through the history's reader,
// with the process's peak memory. The run's settings and this computer's history are kept in a
// folder of the run.
//
// Usage: bench_history [jobs to record] [--plans]   (default 300; --plans prints each search's
//        query plan; ORVALO_BENCH_SHORT=1: 5 000 jobs, 3 runs)

#include "bench/BenchTable.h"
#include "history/HistoryReader.h"
#include "session/JobHistory.h"
#include "history/HistoryConnection.h"
#include "history/HistoryFileCheck.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryRows.h"
#include "history/HistorySearch.h"
#include "history/HistoryStore.h"
#include "historywindow/HistoryWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr double DurableLimitMs = 5;
constexpr double LoadFloorMs = 100 + 9 * 50;
constexpr double LoadShareTarget = 1.01;
constexpr double SearchLimitMs = 50;
constexpr double OpenLimitMs = 200;
constexpr int JobsPerBeacon = 10;
constexpr int ShipPool = 20000;

QString mmsi(int prefix, int number)
{
    return QStringLiteral("%1%2").arg(prefix).arg(number, 6, 10, QLatin1Char('0'));
}

HistoryEntry saveOn(int beacon, int job)
{
    HistoryEntry entry = HistoryEntry::forJob(HistoryEntry::Job::Save);
    entry.technician = QStringLiteral("Anna Berg");
    entry.port = QStringLiteral("/dev/ttyUSB0");
    entry.result = HistoryEntry::Result::Ok;
    entry.ownMmsiBefore = entry.ownMmsiAfter = mmsi(211, beacon);
    entry.firmwareBefore = entry.firmwareAfter = QStringLiteral("2.3");
    HistoryEntry::Ships ships;
    for (int slot = 0; slot < 4; ++slot)
        ships[size_t(slot)] = mmsi(244, (beacon * 7 + slot * 131 + job) % ShipPool);
    entry.shipsBefore = ships;
    ships[4] = mmsi(366, job);
    entry.shipsAfter = ships;
    return entry;
}

// The end of a Save that wrote four ships and a fifth.
ScanResult savedOn(int beacon, int job)
{
    const HistoryEntry entry = saveOn(beacon, job);
    ScanResult result;
    result.command = ScanResult::Command::Save;
    result.outcome = ScanResult::Outcome::Saved;
    result.ownMmsi = entry.ownMmsiAfter;
    result.firmwareVersion = entry.firmwareAfter;
    result.written.ownMmsi = entry.ownMmsiAfter;
    for (size_t slot = 0; slot < result.written.ships.size(); ++slot)
        result.written.ships[slot] = (*entry.shipsAfter)[slot];
    return result;
}

struct Recording {
    std::vector<double> durableMs;
    std::vector<double> callerUs;
};

std::optional<Recording> measureRecording(const QString& file, int jobs)
{
    QString error;
    const std::optional<HistoryLocation> location = HistoryLocation::fromText(file, &error);
    if (!location)
        return std::nullopt;
    HistoryRecorder recorder(HistoryRecorder::Setup::forLocation(*location));
    JobHistory history(&recorder);
    history.setTechnicianSource([] { return QStringLiteral("Anna Berg"); });
    Recording recording;
    QEventLoop loop;
    QUuid awaited;
    QObject::connect(&recorder, &HistoryRecorder::stored, &loop, [&](const QUuid& id) {
        if (id == awaited)
            loop.quit();
    });
    bool failed = false;
    QObject::connect(&recorder, &HistoryRecorder::problem, &loop, [&](const QString& message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        failed = true;
        loop.quit();
    });
    // The first entry opens and makes the file: not counted.
    for (int job = -1; job < jobs && !failed; ++job) {
        const ScanResult result = savedOn(job + 1, job);
        QElapsedTimer clock;
        clock.start();
        awaited = history.recordScan(result, QStringLiteral("/dev/ttyUSB0")).id;
        const qint64 callerNs = clock.nsecsElapsed();
        QTimer::singleShot(10000, &loop, [&] {
            failed = true;
            loop.quit();
        });
        loop.exec();
        if (job >= 0) {
            recording.durableMs.push_back(double(clock.nsecsElapsed()) / 1e6);
            recording.callerUs.push_back(double(callerNs) / 1e3);
        }
    }
    if (failed)
        return std::nullopt;
    return recording;
}

// ---- The workshop's years, made by the database ----------------------------------------------

// SQL expressions in each database's words; the history is made with them, not measured.
// Written with named parts ({name}) put in by replace(): SQLite's printf formats hold "%".
QString filled(QString text, const std::vector<std::pair<const char*, QString>>& parts)
{
    for (const auto& [name, value] : parts)
        text.replace(QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}'), value);
    return text;
}

struct Sql {
    HistoryDialect::Kind kind;
    bool sqlite() const { return kind == HistoryDialect::Kind::Sqlite; }
    // `expression` as `width` decimal digits.
    QString digits(const QString& expression, int width) const
    {
        return filled(sqlite() ? QStringLiteral("printf('%0{w}d', {e})")
                               : QStringLiteral("lpad(({e})::text, {w}, '0')"),
                      {{"w", QString::number(width)}, {"e", expression}});
    }
    QString uuid(const QString& number) const
    {
        return filled(sqlite() ? QStringLiteral("printf('00000000-0000-4000-8000-%012x', {n})")
                               : QStringLiteral("'00000000-0000-4000-8000-' || "
                                                "lpad(to_hex({n}), 12, '0')"),
                      {{"n", number}});
    }
    // Beacon b's job k: ten jobs over three years, each beacon 31 s after the one before.
    QString utc(const QString& b, const QString& k) const
    {
        return filled(
            sqlite() ? QStringLiteral("strftime('%Y-%m-%dT%H:%M:%fZ', "
                                      "'2023-01-02 08:00:00', '+' || ({s}) || "
                                      "' seconds')")
                     : QStringLiteral("to_char(timestamp '2023-01-02 08:00:00' + "
                                      "make_interval(secs => {s}), "
                                      "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')"),
            {{"s", filled(QStringLiteral("({k}) * 9504000 + ({b}) * 31"), {{"k", k}, {"b", b}})}});
    }
    // The numbers 0 .. count - 1 as rows of one column i.
    QString series(qint64 count) const
    {
        return filled(sqlite() ? QStringLiteral("(WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL "
                                                "SELECT i + 1 FROM n WHERE i < {last}) "
                                                "SELECT i FROM n) s")
                               : QStringLiteral("generate_series(0, {last}) AS s(i)"),
                      {{"last", QString::number(count - 1)}});
    }
    // The ship in `slot` of beacon b's job k: two from the pool, a third one a Save adds.
    QString ship(const QString& slot) const
    {
        return filled(
            QStringLiteral("CASE WHEN {slot} = 2 THEN '366' || {added} "
                           "ELSE '244' || {pooled} END"),
            {{"slot", slot},
             {"added", digits(QStringLiteral("k"), 6)},
             {"pooled", digits(filled(QStringLiteral("(b * 7 + {slot} * 131 + k) % {pool}"),
                                      {{"slot", slot}, {"pool", QString::number(ShipPool)}}),
                               6)}});
    }
};

bool exec(QSqlDatabase database, const QString& statement, QString* error)
{
    QSqlQuery query(database);
    if (query.exec(statement))
        return true;
    *error = query.lastError().text() + QStringLiteral(" in ") + statement.left(200);
    return false;
}

// Ten jobs per beacon: k = 0 Load, 1 Save, 2 firmware update, 3 device information, 4 Save,
// and again for k = 5 .. 9; firmware 2.(b % 3) updated at k = 2 and k = 7.
bool fillHistory(HistoryConnection& connection, int beacons, QString* error)
{
    const Sql sql{connection.dialect().kind()};
    const qint64 jobs = qint64(beacons) * JobsPerBeacon;
    const QString updates = QStringLiteral("(CASE WHEN k >= 2 THEN 1 ELSE 0 END + "
                                           "CASE WHEN k >= 7 THEN 1 ELSE 0 END)");
    const QString firmwareAfter = QStringLiteral("'2.' || (b % 3 + ") + updates + QLatin1Char(')');
    const QString firmwareBefore =
        filled(QStringLiteral("CASE WHEN k = 0 THEN '' WHEN k % 5 = 2 THEN "
                              "'2.' || (b % 3 + {updates} - 1) ELSE {after} END"),
               {{"updates", updates}, {"after", firmwareAfter}});
    const QString own = QStringLiteral("'211' || ") + sql.digits(QStringLiteral("b"), 6);
    const auto shipsText = [&sql](const QString& third) {
        return filled(QStringLiteral("'[\"' || {0} || '\",\"' || {1} || '\",\"' || {2} || "
                                     "'\",\"\",\"\",\"\",\"\",\"\"]'"),
                      {{"0", sql.ship(QStringLiteral("0"))},
                       {"1", sql.ship(QStringLiteral("1"))},
                       {"2", third}});
    };
    const QString generated =
        filled(QStringLiteral("(SELECT i, i / {per} AS b, i % {per} AS k FROM {series}) g"),
               {{"per", QString::number(JobsPerBeacon)}, {"series", sql.series(jobs)}});
    const QString insertJobs = filled(
        QStringLiteral(
            "INSERT INTO history_jobs ({columns}) SELECT {uuid}, {utc}, 'bench-' || (b % 7), "
            "'Anna Berg', '/dev/ttyUSB0', '2.3.0', "
            "CASE k % 5 WHEN 0 THEN 'load' WHEN 2 THEN 'firmware-update' "
            "WHEN 3 THEN 'device-information' ELSE 'save' END, 'ok', '', "
            "CASE WHEN k = 0 THEN '' ELSE {own} END, {own}, {before}, {after}, "
            "CASE WHEN k % 5 IN (1, 4) THEN {two} END, "
            "CASE WHEN k % 5 = 0 THEN {two} WHEN k % 5 IN (1, 4) THEN {three} END, "
            "CASE WHEN k % 5 = 2 THEN 'orvalo-' || {after} || '.qxy' ELSE '' END, "
            "CASE WHEN k % 5 = 2 THEN {after} ELSE '' END, {own}, "
            "CASE WHEN k % 5 = 3 THEN 1 ELSE 0 END, "
            "CASE WHEN k % 5 = 3 THEN 'OMB-100' ELSE '' END, "
            "CASE WHEN k % 5 = 3 THEN 'C' ELSE '' END, "
            "CASE WHEN k % 5 = 3 THEN '1.07' ELSE '' END, "
            "CASE WHEN k % 5 = 3 THEN {after} ELSE '' END, "
            "CASE WHEN k % 5 = 3 THEN '2022-11' ELSE '' END, "
            "CASE WHEN k % 5 = 3 THEN 'SN-' || {serial} ELSE '' END, "
            "0, '', '', '', '', '', '', '' FROM {generated}"),
        {{"columns", HistoryRows::columns().join(QStringLiteral(", "))},
         {"uuid", sql.uuid(QStringLiteral("i"))},
         {"utc", sql.utc(QStringLiteral("b"), QStringLiteral("k"))},
         {"own", own},
         {"before", firmwareBefore},
         {"after", firmwareAfter},
         {"two", shipsText(QStringLiteral("''"))},
         {"three", shipsText(sql.ship(QStringLiteral("2")))},
         {"serial", sql.digits(QStringLiteral("b"), 6)},
         {"generated", generated}});
    // The occupied slots: a Load read two ships, a Save found two and left three.
    const QString insertShips =
        filled(QStringLiteral("INSERT INTO history_ships (uuid, phase, slot, mmsi) "
                              "SELECT {uuid}, p.phase, t.slot, {ship} FROM {generated}, "
                              "(SELECT 'before' AS phase UNION ALL SELECT 'after') p, "
                              "(SELECT 0 AS slot UNION ALL SELECT 1 UNION ALL SELECT 2) t "
                              "WHERE k % 5 IN (0, 1, 4) AND (p.phase = 'after' OR k % 5 <> 0) "
                              "AND (t.slot < 2 OR (p.phase = 'after' AND k % 5 <> 0))"),
               {{"uuid", sql.uuid(QStringLiteral("i"))},
                {"ship", sql.ship(QStringLiteral("t.slot"))},
                {"generated", generated}});
    const QString insertBeacons =
        filled(QStringLiteral("INSERT INTO history_beacons (beacon_mmsi, utc, uuid) "
                              "SELECT {own}, {utc}, {uuid} FROM (SELECT i AS b FROM {series}) g"),
               {{"own", own},
                {"utc", sql.utc(QStringLiteral("b"), QString::number(JobsPerBeacon - 1))},
                {"uuid",
                 sql.uuid(QStringLiteral("b * %1 + %2").arg(JobsPerBeacon).arg(JobsPerBeacon - 1))},
                {"series", sql.series(beacons)}});
    QSqlDatabase database = connection.database();
    if (!connection.dialect().beginWrite(database, error))
        return false;
    for (const QString& statement : {insertJobs, insertShips, insertBeacons}) {
        if (!exec(database, statement, error)) {
            connection.dialect().rollback(database);
            return false;
        }
    }
    if (!connection.dialect().commit(database, error))
        return false;
    // What a server's autovacuum does after a while: statistics for its planner.
    return sql.sqlite() || exec(database, QStringLiteral("ANALYZE"), error);
}

// ---- Searches --------------------------------------------------------------------------------

struct Search {
    QString name;
    std::function<qsizetype(QString*)> run; // the rows found
};

struct Statement {
    QString text;
    QVariantList values;
};

void printPlan(QSqlDatabase database, HistoryDialect::Kind kind, const Statement& statement)
{
    QSqlQuery explain(database);
    const bool sqlite = kind == HistoryDialect::Kind::Sqlite;
    bool explained = false;
    if (sqlite) {
        explain.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + statement.text);
        for (const QVariant& value : statement.values)
            explain.addBindValue(value);
        explained = explain.exec();
    } else {
        // Qt's PostgreSQL driver prepares on the server, where EXPLAIN takes no parameters: the
        // benchmark's own values are written into the statement (every "?" is a placeholder).
        QString text = statement.text;
        for (const QVariant& value : statement.values) {
            const qsizetype mark = text.indexOf(QLatin1Char('?'));
            const QString literal =
                value.typeId() == QMetaType::Int
                    ? value.toString()
                    : QLatin1Char('\'') +
                          value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                          QLatin1Char('\'');
            text.replace(mark, 1, literal);
        }
        explained = explain.exec(QStringLiteral("EXPLAIN ") + text);
    }
    if (!explained) {
        std::printf("      (no plan: %s)\n", qPrintable(explain.lastError().text()));
        return;
    }
    // SQLite: id, parent, detail, indented by depth; PostgreSQL: one line of text per row.
    QHash<int, int> depth;
    while (explain.next()) {
        if (sqlite) {
            const int level = depth.value(explain.value(1).toInt(), -1) + 1;
            depth.insert(explain.value(0).toInt(), level);
            std::printf("      %s%s\n", QByteArray(level * 2, ' ').constData(),
                        qPrintable(explain.value(3).toString()));
        } else {
            std::printf("      %s\n", qPrintable(explain.value(0).toString()));
        }
    }
}

bool runSearches(HistoryConnection& connection, const char* database, int beacons, int runs,
                 bool plans)
{
    HistorySearch search(connection);
    std::vector<Statement> statements;
    search.watchStatements([&statements](const QString& text, const QVariantList& values) {
        statements.push_back({text, values});
    });
    const auto window = [&search](HistoryQuery query) {
        query.limit = HistoryWindow::BeaconPage;
        return [&search, query](QString* failure) { return search.beacons(query, failure).size(); };
    };
    // orvalo-cli history and the window's export write their jobs as the pages come: a page of
    // 250 (HistorySearch::eachEntry(), HistoryReader::exportCsv()).
    const auto cli = [&search](HistoryQuery query) {
        query.limit = 250;
        return [&search, query](QString* failure) { return search.entries(query, failure).size(); };
    };
    const auto anyOf = [](const QString& text) {
        HistoryQuery query;
        query.anyOf = text;
        return query;
    };
    const int beacon = beacons / 2 + beacons / 7;
    const QString own = mmsi(211, beacon);
    const QString ship = mmsi(244, (beacon * 7 + 131 + 3) % ShipPool);
    const QString serial = QStringLiteral("SN-%1").arg(beacon, 6, 10, QLatin1Char('0'));
    HistoryQuery deep; // the window's list scrolled half-way down
    {
        QString failure;
        HistoryQuery everyBeacon;
        everyBeacon.limit = beacons / 2;
        const QList<HistoryEntry> half = search.beacons(everyBeacon, &failure);
        if (half.isEmpty())
            return false;
        deep.after = HistoryPosition{half.last().utc, half.last().id};
    }
    HistoryQuery byOwn;
    byOwn.ownMmsi = own;
    HistoryQuery bySerial;
    bySerial.serialNumber = serial;
    HistoryQuery byFirmware;
    byFirmware.firmware = QStringLiteral("2.1");
    HistoryQuery since;
    since.since = QDateTime(QDate(2025, 6, 1), QTime(0, 0), Qt::UTC);
    HistoryQuery firmwareSince = byFirmware;
    firmwareSince.since = since.since;
    HistoryQuery rareFirmware; // a version no beacon ran: every index, nothing found
    rareFirmware.firmware = QStringLiteral("1.9");
    HistoryQuery exportAfter = anyOf(QStringLiteral("2.1"));
    {
        QString failure;
        HistoryQuery first = exportAfter;
        first.limit = 50000;
        const QList<HistoryEntry> page = search.entries(first, &failure);
        if (!page.isEmpty())
            exportAfter.after = HistoryPosition{page.last().utc, page.last().id};
    }
    const std::vector<Search> searches = {
        {QStringLiteral("window: every beacon"), window({})},
        {QStringLiteral("window: next page, half-way"), window(deep)},
        {QStringLiteral("window: own MMSI"), window(anyOf(own))},
        {QStringLiteral("window: ship MMSI"), window(anyOf(ship))},
        {QStringLiteral("window: serial number"), window(anyOf(serial))},
        {QStringLiteral("window: firmware 2.1"), window(anyOf(QStringLiteral("2.1")))},
        {QStringLiteral("window: firmware 1.9 (none)"), window(anyOf(QStringLiteral("1.9")))},
        {QStringLiteral("window: a beacon's timeline"),
         [&](QString* failure) { return search.timeline(own, failure).size(); }},
        {QStringLiteral("window: export page, firmware"),
         [&](QString* failure) {
             HistoryQuery page = exportAfter;
             page.limit = 250;
             return search.page(page, true, failure).size();
         }},
        {QStringLiteral("cli: every job"), cli({})},
        {QStringLiteral("cli: --mmsi"), cli(byOwn)},
        {QStringLiteral("cli: --serial"), cli(bySerial)},
        {QStringLiteral("cli: --firmware 2.1"), cli(byFirmware)},
        {QStringLiteral("cli: --firmware 1.9 (none)"), cli(rareFirmware)},
        {QStringLiteral("cli: --since"), cli(since)},
        {QStringLiteral("cli: --firmware --since"), cli(firmwareSince)},
    };
    char title[160];
    std::snprintf(title, sizeof title,
                  "Service history on %s: searches over %lld jobs of %d beacons (median of %d)",
                  database, static_cast<long long>(beacons) * JobsPerBeacon, beacons, runs);
    BenchTable::head(title);
    bool allMet = true;
    for (const Search& each : searches) {
        std::vector<double> times;
        qsizetype rows = 0;
        for (int run = 0; run < runs; ++run) {
            QString failure;
            statements.clear();
            QElapsedTimer clock;
            clock.start();
            rows = each.run(&failure);
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (!failure.isEmpty()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(each.name), qPrintable(failure));
                return false;
            }
        }
        allMet = BenchTable::limitRow(qPrintable(each.name), BenchTable::median(times), "ms",
                                      SearchLimitMs) &&
                 allMet;
        BenchTable::note("%lld rows; slowest run %.2f ms", static_cast<long long>(rows),
                         *std::max_element(times.begin(), times.end()));
        if (plans) {
            for (const Statement& statement : statements) {
                // The column lists are long and always the same: named, not listed.
                QString shown = statement.text;
                shown.replace(HistoryRows::selectList(QStringLiteral("j.")),
                              QStringLiteral("j.<columns>"));
                shown.replace(HistoryRows::selectList(), QStringLiteral("<columns>"));
                std::printf("    %s\n", qPrintable(shown));
                printPlan(connection.database(), connection.dialect().kind(), statement);
            }
        }
    }
    return true;
}

// ---- The window and the export, each in a process of its own --------------------------------

double peakMemoryMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// Waits for `signal` of `sender` (or 60 s).
template <typename Sender, typename Signal> bool await(Sender* sender, Signal signal)
{
    QEventLoop loop;
    bool arrived = false;
    QObject::connect(sender, signal, &loop, [&] {
        arrived = true;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return arrived;
}

// bench_history --window ADDRESS: the history window opened over the history at ADDRESS, its
// reader's connection already open (the program opens it ahead once the main window is shown),
// until its first page of beacons is shown. Prints milliseconds and peak MiB.
int openWindow(const QString& address)
{
    QString error;
    const std::optional<HistoryLocation> location = HistoryLocation::fromText(address, &error);
    if (!location)
        return 1;
    HistoryReader reader(*location);
    reader.findTimeline(QStringLiteral("-")); // opens the connection
    if (!await(&reader, &HistoryReader::timelineFound))
        return 1;
    QElapsedTimer clock;
    clock.start();
    HistoryWindow window;
    window.setReader(&reader);
    window.showHistory();
    if (!await(&window, &HistoryWindow::searched))
        return 1;
    window.repaint();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::printf("%.2f %.2f %lld\n", ms, peakMemoryMiB(),
                static_cast<long long>(window.beacons().size()));
    return 0;
}

// bench_history --export ADDRESS FILE [SINCE]: every job (since the date SINCE) as CSV through
// the history's reader, as the window exports. Prints milliseconds, peak MiB and the rows.
int exportAll(const QString& address, const QString& file, const QString& since)
{
    QString error;
    const std::optional<HistoryLocation> location = HistoryLocation::fromText(address, &error);
    if (!location)
        return 1;
    HistoryReader reader(*location);
    qint64 rows = -1;
    QObject::connect(&reader, &HistoryReader::exportFinished,
                     [&rows](int, qint64 written) { rows = written; });
    QObject::connect(&reader, &HistoryReader::exportFailed, [](int, const QString& reason, bool) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
    });
    reader.findTimeline(QStringLiteral("-"));
    if (!await(&reader, &HistoryReader::timelineFound))
        return 1;
    QElapsedTimer clock;
    clock.start();
    HistoryQuery query;
    if (!since.isEmpty())
        query.since = QDateTime(QDate::fromString(since, Qt::ISODate), QTime(0, 0), Qt::UTC);
    reader.exportCsv(query, file);
    QEventLoop loop;
    QObject::connect(&reader, &HistoryReader::exportFinished, &loop, &QEventLoop::quit);
    QObject::connect(&reader, &HistoryReader::exportFailed, &loop, &QEventLoop::quit);
    loop.exec();
    if (rows < 0)
        return 1;
    std::printf("%.2f %.2f %lld\n", double(clock.nsecsElapsed()) / 1e6, peakMemoryMiB(),
                static_cast<long long>(rows));
    return 0;
}

struct Child {
    double ms = 0;
    double peakMiB = 0;
    qint64 rows = 0;
};

std::optional<Child> runChild(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 3)
        return std::nullopt;
    return Child{figures[0].toDouble(), figures[1].toDouble(), figures[2].toLongLong()};
}

// One run of `orvalo-cli history --mmsi` from its start to its end, the median of `runs`.
std::optional<double> commandLineMs(const QString& location, const QString& own, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess command;
        command.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        command.start(QStringLiteral(ORVALO_CLI_PATH),
                      {QStringLiteral("history"), QStringLiteral("--database"), location,
                       QStringLiteral("--mmsi"), own});
        const bool ran = command.waitForFinished(600000) && command.exitCode() == 0;
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (!ran) {
            std::fprintf(stderr, "%s", command.readAll().constData());
            return std::nullopt;
        }
        times.push_back(ms);
    }
    return BenchTable::median(times);
}

// The technician's view of a search: a whole run of the command, over the history and over
// an empty one (the floor: the program's own start and end).
bool measureCommandLine(const char* database, const QString& full, const QString& empty, int beacon)
{
    const int runs = BenchTable::shortForm() ? 1 : 11;
    const QString own = mmsi(211, beacon);
    const std::optional<double> floor = commandLineMs(empty, own, runs);
    const std::optional<double> measured = commandLineMs(full, own, runs);
    if (!floor || !measured) {
        std::fprintf(stderr, "orvalo-cli history did not run on %s\n", database);
        return false;
    }
    char title[160];
    std::snprintf(title, sizeof title,
                  "Service history on %s: a run of orvalo-cli history (median of %d)", database,
                  runs);
    BenchTable::head(title);
    BenchTable::limitRowWithFloor("orvalo-cli history --mmsi", *measured, *floor, "ms",
                                  SearchLimitMs + *floor);
    BenchTable::note("from its start to its end; floor: the same run over an empty history; "
                     "target: the floor and %.0f ms",
                     SearchLimitMs);
    return true;
}

bool measureWindowAndExport(const char* database, const QString& full, const QString& empty,
                            const QString& folder)
{
    const std::optional<Child> bare = runChild({QStringLiteral("--window"), empty});
    const std::optional<Child> opened = runChild({QStringLiteral("--window"), full});
    const QString csv = folder + QStringLiteral("/export.csv");
    const std::optional<Child> bareExport =
        runChild({QStringLiteral("--export"), empty, folder + QStringLiteral("/empty.csv")});
    // The newest tenth of the history (each beacon's tenth job) against all of it: the memory of
    // an export does not grow with what it writes.
    const std::optional<Child> tenthExport =
        runChild({QStringLiteral("--export"), full, folder + QStringLiteral("/tenth.csv"),
                  QStringLiteral("2025-09-18")});
    const std::optional<Child> exported = runChild({QStringLiteral("--export"), full, csv});
    if (!bare || !opened || !bareExport || !tenthExport || !exported) {
        std::fprintf(stderr, "the window or the export did not run on %s\n", database);
        return false;
    }
    char title[160];
    std::snprintf(title, sizeof title,
                  "Service history on %s: the window and the export over %lld jobs", database,
                  static_cast<long long>(exported->rows));
    BenchTable::head(title);
    BenchTable::limitRowWithFloor("window opened, first page", opened->ms, bare->ms, "ms",
                                  OpenLimitMs);
    BenchTable::ratioRow("window: peak memory", opened->peakMiB, bare->peakMiB, "MiB", 1.1);
    BenchTable::note("%lld beacons shown; floor: the same window over an empty history",
                     static_cast<long long>(opened->rows));
    BenchTable::limitRowWithFloor("CSV export of every job", exported->ms / 1000,
                                  bareExport->ms / 1000, "s", 600);
    BenchTable::ratioRow("export: peak memory", exported->peakMiB, tenthExport->peakMiB, "MiB",
                         1.1);
    BenchTable::note("%lld jobs, %.0f MiB of CSV, %.0f jobs/s; floor of the time: the export of an "
                     "empty history",
                     static_cast<long long>(exported->rows),
                     double(QFileInfo(csv).size()) / (1024 * 1024),
                     exported->ms > 0 ? double(exported->rows) / (exported->ms / 1000) : 0);
    BenchTable::note("floor of the memory: the export of the newest %lld jobs (%.1f s); an empty "
                     "history's export peaks at %.1f MiB (on SQLite, up to 31 MiB of it is the "
                     "reader's page cache)",
                     static_cast<long long>(tenthExport->rows), tenthExport->ms / 1000,
                     bareExport->peakMiB);
    QFile::remove(csv);
    QFile::remove(folder + QStringLiteral("/tenth.csv"));
    return true;
}

// The private server of history/tests/postgres_cluster.sh, from its state file; none when
// there is no server.
struct Server {
    QString user;
    QString folder; // its socket's folder
    QString address(const QString& database) const
    {
        return QStringLiteral("postgresql://%1@/%2?host=%3").arg(user, database, folder);
    }
};

std::optional<Server> postgresServer()
{
    const QByteArray stateFile = qgetenv("ORVALO_BENCH_POSTGRES");
    if (stateFile.isEmpty())
        return std::nullopt;
    QFile state(QString::fromLocal8Bit(stateFile));
    if (!state.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QHash<QString, QString> values;
    for (const QByteArray& line : state.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        QString value = QString::fromUtf8(line.mid(equals + 1));
        if (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
            value = value.mid(1, value.size() - 2);
        values.insert(QString::fromUtf8(line.left(equals)), value);
    }
    if (values.contains(QStringLiteral("skip"))) {
        std::printf("\nService history on PostgreSQL: not measured (%s)\n",
                    qPrintable(values.value(QStringLiteral("skip"))));
        return std::nullopt;
    }
    // libpq finds the password in the server's password file, as on a workshop's bench.
    qputenv("PGPASSFILE", values.value(QStringLiteral("pgpass")).toLocal8Bit());
    return Server{values.value(QStringLiteral("user")), values.value(QStringLiteral("folder"))};
}

// Makes the database `name` on the server afresh (the names are the benchmark's own).
bool freshServerDatabase(const Server& server, const QString& name)
{
    bool made = false;
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-server"));
        database.setHostName(server.folder);
        database.setUserName(server.user);
        database.setDatabaseName(QStringLiteral("postgres"));
        made = database.open();
        QSqlQuery query(database);
        made = made && query.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name)) &&
               query.exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        if (!made)
            std::fprintf(stderr, "%s %s\n", qPrintable(database.lastError().text()),
                         qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-server"));
    return made;
}

// Fills the history at `address`, times its searches, then the window and the export.
bool measureDatabase(const char* database, const QString& full, const QString& empty,
                     const QString& folder, int beacons, int runs, bool plans)
{
    QString error;
    QElapsedTimer clock;
    clock.start();
    {
        HistoryConnection connection;
        HistoryConnection bare;
        if (!connection.open(*HistoryLocation::fromText(full, &error), &error) ||
            !bare.open(*HistoryLocation::fromText(empty, &error), &error) ||
            !fillHistory(connection, beacons, &error)) {
            std::fprintf(stderr, "filling the history on %s: %s\n", database, qPrintable(error));
            return false;
        }
    }
    const double fillSeconds = double(clock.elapsed()) / 1000;
    // Opened once as a file this computer has not seen (SQLite's integrity check reads all of
    // it), then as the file it knows healthy: how every later run of the tool opens it.
    const HistoryLocation location = *HistoryLocation::fromText(full, &error);
    HistoryFileCheck::forgetAll();
    clock.restart();
    double firstOpenMs = 0;
    {
        HistoryConnection first;
        if (!first.open(location, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        firstOpenMs = double(clock.nsecsElapsed()) / 1e6;
    }
    clock.restart();
    HistoryConnection connection;
    if (!connection.open(location, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    const double openMs = double(clock.nsecsElapsed()) / 1e6;
    if (!runSearches(connection, database, beacons, runs, plans))
        return false;
    if (location.kind == HistoryLocation::Kind::SqliteFile)
        BenchTable::note("making the history took %.1f s (set-up); opening it %.1f ms, and "
                         "%.0f ms the first time on this computer (the integrity check reads "
                         "the whole file)",
                         fillSeconds, openMs, firstOpenMs);
    else
        BenchTable::note("making the history took %.1f s (set-up); opening it %.1f ms", fillSeconds,
                         openMs);
    return measureCommandLine(database, full, empty, beacons / 2 + beacons / 7) &&
           measureWindowAndExport(database, full, empty, folder);
}

} // namespace

int main(int argc, char* argv[])
{
    // The settings (the history files this computer knows healthy) and this computer's own
    // history stay in a folder of the run, for the programs it starts too: the user's are
    // never read or written.
    std::optional<QTemporaryDir> home;
    if (qEnvironmentVariableIsEmpty("ORVALO_BENCH_HOME")) {
        home.emplace();
        qputenv("ORVALO_BENCH_HOME", QFile::encodeName(home->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home->filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home->filePath(QStringLiteral("data"))));
    }
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--window"))
        return openWindow(arguments.at(2));
    if (arguments.size() >= 4 && arguments.at(1) == QLatin1String("--export"))
        return exportAll(arguments.at(2), arguments.at(3), arguments.value(4));
    const bool plans = arguments.contains(QStringLiteral("--plans"));
    const bool quick = BenchTable::shortForm();
    int jobs = quick ? 10 : 300;
    for (const QString& argument : arguments.mid(1)) {
        if (!argument.startsWith(QLatin1String("--")))
            jobs = std::max(10, argument.toInt());
    }
    const int beacons = quick ? 500 : 100000;
    const int runs = quick ? 3 : 21;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    const std::optional<Recording> recording =
        measureRecording(folder.filePath(QStringLiteral("recording.sqlite")), jobs);
    if (!recording) {
        std::fprintf(stderr, "recording failed\n");
        return 1;
    }
    const double durableMs = BenchTable::median(recording->durableMs);
    const double callerUs = BenchTable::median(recording->callerUs);
    char title[120];
    std::snprintf(title, sizeof title, "Service history: recording a job (median of %d)", jobs);
    BenchTable::head(title);
    BenchTable::limitRow("record() to durable on SQLite", durableMs, "ms", DurableLimitMs);
    BenchTable::ratioRow("Load + record() on its thread", LoadFloorMs + callerUs / 1000,
                         LoadFloorMs, "ms", LoadShareTarget, 3);
    std::vector<double> sorted = recording->durableMs;
    std::sort(sorted.begin(), sorted.end());
    BenchTable::note("to durable: fastest %.2f ms, 90th percentile %.2f ms, slowest %.2f ms",
                     sorted.front(), sorted[sorted.size() * 9 / 10], sorted.back());
    BenchTable::note("record() holds the caller %.1f us (median); a Load's floor is %.0f ms",
                     callerUs, LoadFloorMs);
    BenchTable::note("had the Load waited until its entry was durable: %.3f of its floor",
                     (LoadFloorMs + durableMs) / LoadFloorMs);

    if (!measureDatabase("SQLite", folder.filePath(QStringLiteral("workshop.sqlite")),
                         folder.filePath(QStringLiteral("empty.sqlite")), folder.path(), beacons,
                         runs, plans))
        return 1;
    if (const std::optional<Server> server = postgresServer()) {
        if (!freshServerDatabase(*server, QStringLiteral("bench_history")) ||
            !freshServerDatabase(*server, QStringLiteral("bench_history_empty")))
            return 1;
        if (!measureDatabase("PostgreSQL", server->address(QStringLiteral("bench_history")),
                             server->address(QStringLiteral("bench_history_empty")), folder.path(),
                             beacons, runs, plans))
            return 1;
    }
    return 0;
}
