#include "history/HistoryConnection.h"

#include "history/HistoryFileCheck.h"
#include "history/HistorySchema.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <optional>

namespace {

const QString SqliteDriver = QStringLiteral("QSQLITE");
const QString PostgresDriver = QStringLiteral("QPSQL");
// How long a writer waits for another program's write to the same file to end.
const QString SqliteOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000");
// A look that needs nothing written beside the file: not even the WAL's shared-memory file,
// which a read-only folder or a full disk does not let SQLite make. Only for a file nobody
// writes meanwhile, which is the case when it cannot be written here.
const QString ImmutableOptions =
    QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");

QString immutableName(const QString& filePath)
{
    return QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded) +
           QStringLiteral("?immutable=1");
}

QString uniqueName(const char* purpose)
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("orvalo-history-%1-%2")
        .arg(QLatin1String(purpose))
        .arg(counter.fetchAndAddRelaxed(1));
}

// A connection that exists for one look and is removed after it.
class ScratchConnection {
public:
    explicit ScratchConnection(const QString& driver) : m_name(uniqueName("check"))
    {
        QSqlDatabase::addDatabase(driver, m_name);
    }
    ~ScratchConnection()
    {
        {
            QSqlDatabase database = QSqlDatabase::database(m_name, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    ScratchConnection(const ScratchConnection&) = delete;
    ScratchConnection& operator=(const ScratchConnection&) = delete;
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

QString newerVersion(const QString& shown, int version)
{
    return QCoreApplication::translate(
               "ServiceHistory",
               "%1 was written by a newer version of the tool (history version %2; "
               "this version knows versions up to %3). It was left as it is: use a "
               "newer version of the tool with it.")
        .arg(shown)
        .arg(version)
        .arg(HistorySchema::CurrentVersion);
}

QString missingDriver(const QString& driver, const char* package)
{
    return QCoreApplication::translate(
               "ServiceHistory", "Qt's %1 database driver is missing: install the package %2.")
        .arg(driver, QLatin1String(package));
}

// A history of version 2 that cannot be upgraded here (it is read as it is) has no columns
// for a reason's code and values: a view in the connection's own temporary schema, which
// SQLite looks in first, gives its jobs as the current version has them (the reasons as their
// stored texts). Nothing is written to the file.
bool readsAsCurrentVersion(QSqlDatabase& database)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT version FROM history_schema")) || !query.next())
        return false;
    const int version = query.value(0).toInt();
    query.finish();
    if (version >= 3)
        return true;
    return query.exec(QStringLiteral("CREATE TEMP VIEW history_jobs AS SELECT *, "
                                     "'' AS reason_code, '' AS reason_values "
                                     "FROM main.history_jobs"));
}

} // namespace

HistoryConnection::HistoryConnection() : m_name(uniqueName("connection")) {}

HistoryConnection::~HistoryConnection()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase HistoryConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool HistoryConnection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

void HistoryConnection::close()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase opened = database();
        opened.close();
    }
    // The file as this connection leaves it: checked or made here, and written only by the
    // tool since.
    if (m_rememberOnClose)
        HistoryFileCheck::rememberHealthy(m_location.filePath);
    m_rememberOnClose = false;
}

bool HistoryConnection::open(const HistoryLocation& location, QString* error, Access access)
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    m_location = location;
    m_failure = Failure::None;
    m_access = access;
    m_healthyFile = false;
    m_readOnly = false;
    m_checkedWholeFile = false;
    if (location.kind == HistoryLocation::Kind::SqliteFile) {
        m_dialect = HistoryDialect(HistoryDialect::Kind::Sqlite);
        m_rememberOnClose = openFile(error);
        return m_rememberOnClose;
    }
    m_dialect = HistoryDialect(HistoryDialect::Kind::PostgreSql);
    return openServer(error);
}

bool HistoryConnection::refuse(QString* error, const QString& reason)
{
    m_failure = Failure::Refused;
    if (error)
        *error = reason;
    close();
    return false;
}

bool HistoryConnection::unreachable(QString* error, const QString& reason)
{
    m_failure = Failure::Unreachable;
    if (error)
        *error = reason;
    close();
    return false;
}

bool HistoryConnection::cannotWriteHere(QString* error, const QString& reason)
{
    const QString shown = m_location.describe();
    if (m_access == Access::Read && m_healthyFile) {
        // Searches go on: the history as it is, read-only.
        close();
        if (QSqlDatabase::contains(m_name))
            QSqlDatabase::removeDatabase(m_name);
        QSqlDatabase database = QSqlDatabase::addDatabase(SqliteDriver, m_name);
        database.setDatabaseName(immutableName(m_location.filePath));
        database.setConnectOptions(ImmutableOptions);
        if (database.open() && readsAsCurrentVersion(database)) {
            m_readOnly = true;
            return true;
        }
    }
    m_failure = Failure::NotWritable;
    if (error)
        *error = QCoreApplication::translate("ServiceHistory",
                                             "The service history %1 cannot be written here: %2")
                     .arg(shown, reason);
    close();
    return false;
}

bool HistoryConnection::openFile(QString* error)
{
    if (!QSqlDatabase::isDriverAvailable(SqliteDriver))
        return refuse(error, missingDriver(SqliteDriver, "libqt6sql6-sqlite"));
    const QString shown = m_location.describe();
    const QFileInfo file(m_location.filePath);
    if (file.exists()) {
        if (!checkFileUntouched(error))
            return false;
    } else if (!file.dir().exists()) {
        // A shared file on a folder that is not there (a network drive not mounted) may be
        // there later; the default file's folder is made.
        if (!m_location.makeFolder || !QDir().mkpath(file.absolutePath()))
            return unreachable(error, QCoreApplication::translate(
                                          "ServiceHistory", "The folder of the service history %1 "
                                                            "does not exist and cannot be made.")
                                          .arg(shown));
    }
    // Writing failed on a file found healthy: said so (or read as it is) once the connection
    // that failed is gone.
    QString notWritable;
    if (openForWriting(error, &notWritable))
        return true;
    return notWritable.isEmpty() ? false : cannotWriteHere(error, notWritable);
}

bool HistoryConnection::openForWriting(QString* error, QString* notWritable)
{
    const QString shown = m_location.describe();
    QSqlDatabase database = QSqlDatabase::addDatabase(SqliteDriver, m_name);
    database.setDatabaseName(m_location.filePath);
    database.setConnectOptions(SqliteOptions);
    if (!database.open() && m_healthyFile) {
        *notWritable = database.lastError().text();
        return false;
    }
    if (!database.isOpen())
        return unreachable(
            error, QCoreApplication::translate("ServiceHistory",
                                               "The service history %1 cannot be opened: %2")
                       .arg(shown, database.lastError().text()));
    // The file is new, empty or a history (checked above): it may be set up before the
    // tables are made. WAL: a search never waits for a write, and a write is one append to
    // the log; the mode stays with the file. FULL: the log is on the disk before a write
    // counts as done, so a job's entry survives a power cut.
    {
        QSqlQuery pragma(database);
        // A search over a workshop's years of jobs reads its indexes from memory.
        const bool setUp = pragma.exec(QStringLiteral("PRAGMA synchronous=FULL")) &&
                           pragma.exec(QStringLiteral("PRAGMA cache_size=-32000")) &&
                           pragma.exec(QStringLiteral("PRAGMA journal_mode")) && pragma.next();
        if (!setUp && m_healthyFile) {
            *notWritable = pragma.lastError().text();
            return false;
        }
        if (!setUp)
            return unreachable(
                error, QCoreApplication::translate("ServiceHistory",
                                                   "The service history %1 cannot be set up "
                                                   "for writing: %2")
                           .arg(shown, pragma.lastError().text()));
        // Another of our connections opening the same new file at this moment (the window's
        // writer and its sender) keeps the switch from taking the file for itself; then that
        // connection switches it, or the next opening does. Until then the file keeps
        // SQLite's rollback journal, which is as safe, only slower for readers.
        if (pragma.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    return takeSchema(database, error);
}

// Looks at an existing file through a read-only connection: nothing is written to a file that
// turns out not to be ours.
bool HistoryConnection::checkFileUntouched(QString* error)
{
    const QString shown = m_location.describe();
    const QString leftAlone = QCoreApplication::translate(
        "ServiceHistory", " It was left as it is: choose another history "
                          "database.");
    QFile file(m_location.filePath);
    if (!QFileInfo(file).isFile())
        return refuse(
            error, QCoreApplication::translate("ServiceHistory", "%1 is not a file.").arg(shown) +
                       leftAlone);
    if (file.size() == 0)
        return true; // made by SQLite and never written: nothing to lose
    if (!file.open(QIODevice::ReadOnly))
        return refuse(error, QCoreApplication::translate(
                                 "ServiceHistory", "The service history %1 cannot be read: %2")
                                 .arg(shown, file.errorString()));
    static const QByteArray SqliteHeader("SQLite format 3\0", 16);
    if (file.read(SqliteHeader.size()) != SqliteHeader)
        return refuse(error,
                      QCoreApplication::translate("ServiceHistory",
                                                  "%1 is not a service history of this tool (it is "
                                                  "not a database file).")
                              .arg(shown) +
                          leftAlone);
    file.close();

    const QString damaged = QCoreApplication::translate(
        "ServiceHistory", "%1 is damaged and cannot be used as the service "
                          "history (%2). It was left as it is: keep it for "
                          "repair and choose another history database.");
    // The whole file is read only when it changed since this computer last knew it healthy;
    // otherwise reading its first page is the look.
    m_checkedWholeFile = !HistoryFileCheck::unchangedSinceKnownHealthy(m_location.filePath);
    // A read-only look at a file in WAL mode makes the log's shared-memory file beside it; in
    // a read-only folder or on a full disk it cannot, which says nothing about the file. Then
    // the file is looked at as it is, needing nothing beside it.
    std::optional<ScratchConnection> check;
    QString failure;
    for (const bool immutable : {false, true}) {
        check.reset();
        check.emplace(SqliteDriver);
        QSqlDatabase database = check->database();
        database.setDatabaseName(immutable ? immutableName(m_location.filePath)
                                           : m_location.filePath);
        database.setConnectOptions(immutable
                                       ? ImmutableOptions
                                       : SqliteOptions + QStringLiteral(";QSQLITE_OPEN_READONLY"));
        if (!database.open()) {
            failure = database.lastError().text();
            continue;
        }
        QSqlQuery integrity(database);
        if (!integrity.exec(m_checkedWholeFile ? QStringLiteral("PRAGMA quick_check")
                                               : QStringLiteral("PRAGMA schema_version")) ||
            !integrity.next()) {
            failure = integrity.lastError().text();
            continue;
        }
        const QString verdict = integrity.value(0).toString();
        if (m_checkedWholeFile && verdict != QLatin1String("ok"))
            return refuse(error, damaged.arg(shown, verdict));
        failure.clear();
        break;
    }
    if (!failure.isEmpty())
        return refuse(error, damaged.arg(shown, failure));
    QSqlDatabase database = check->database();
    const HistorySchema::Finding finding = HistorySchema::inspect(database, m_dialect);
    switch (finding.kind) {
    case HistorySchema::Finding::Kind::Unreadable:
        return refuse(error, damaged.arg(shown, finding.detail));
    case HistorySchema::Finding::Kind::Foreign:
        return refuse(
            error, QCoreApplication::translate("ServiceHistory",
                                               "%1 is not a service history of this tool: it holds "
                                               "another program's data.")
                           .arg(shown) +
                       leftAlone);
    case HistorySchema::Finding::Kind::History:
        if (finding.version > HistorySchema::CurrentVersion)
            return refuse(error, newerVersion(shown, finding.version));
        break;
    case HistorySchema::Finding::Kind::Empty:
        break;
    }
    m_healthyFile = true;
    if (m_checkedWholeFile)
        HistoryFileCheck::rememberHealthy(m_location.filePath);
    return true;
}

bool HistoryConnection::openServer(QString* error)
{
    if (!QSqlDatabase::isDriverAvailable(PostgresDriver))
        return refuse(error, missingDriver(PostgresDriver, "libqt6sql6-psql"));
    QSqlDatabase database = QSqlDatabase::addDatabase(PostgresDriver, m_name);
    database.setHostName(m_location.host);
    database.setPort(m_location.port);
    database.setUserName(m_location.user);
    database.setDatabaseName(m_location.database);
    database.setConnectOptions(m_location.connectOptions);
    // No password is set: libpq takes it from ~/.pgpass (or PGPASSFILE) by itself.
    if (!database.open())
        return unreachable(
            error, QCoreApplication::translate("ServiceHistory",
                                               "The history database %1 does not answer: %2")
                       .arg(m_location.describe(), database.lastError().text().trimmed()));
    return takeSchema(database, error);
}

// Makes the tables of an empty database, upgrades an older history, and refuses a newer one
// or another program's data.
bool HistoryConnection::takeSchema(QSqlDatabase& database, QString* error)
{
    const QString shown = m_location.describe();
    const HistorySchema::Finding finding = HistorySchema::inspect(database, m_dialect);
    switch (finding.kind) {
    case HistorySchema::Finding::Kind::Unreadable:
        return refuse(error, QCoreApplication::translate(
                                 "ServiceHistory", "The service history %1 cannot be read: %2")
                                 .arg(shown, finding.detail));
    case HistorySchema::Finding::Kind::Foreign:
        return refuse(
            error, QCoreApplication::translate("ServiceHistory",
                                               "%1 is not a service history of this tool: it holds "
                                               "another program's data. It was left as it is: "
                                               "choose another history database.")
                       .arg(shown));
    case HistorySchema::Finding::Kind::History:
        if (finding.version > HistorySchema::CurrentVersion)
            return refuse(error, newerVersion(shown, finding.version));
        if (finding.version == HistorySchema::CurrentVersion)
            return true;
        break;
    case HistorySchema::Finding::Kind::Empty:
        break;
    }
    QString reason;
    if (!HistorySchema::upgrade(database, m_dialect, HistorySchema::CurrentVersion, &reason)) {
        // A server that went away in the middle is worth another try; anything else is not.
        const bool lost =
            m_dialect.kind() == HistoryDialect::Kind::PostgreSql && !database.isOpen();
        m_failure = lost ? Failure::Unreachable : Failure::Refused;
        if (error)
            *error = QCoreApplication::translate(
                         "ServiceHistory", "The service history %1 cannot be made or brought up to "
                                           "date: %2")
                         .arg(shown, reason);
        close();
        return false;
    }
    return true;
}
