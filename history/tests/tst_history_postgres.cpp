// The shared history on a real PostgreSQL server, a private one the test set-up started
// (postgres_cluster.sh): benches writing at once lose and double nothing; a server that goes
// away in the middle of a run gets the outbox once, in order, when it is back; an older
// schema is upgraded; hostile texts are only text; and the password comes from .pgpass alone.
#include "history/HistoryConnection.h"
#include "history/HistoryRecorder.h"
#include "history/HistorySearch.h"
#include "history/HistoryStore.h"
#include "history/tests/HistoryTestSupport.h"
#include "tests/support/TestSettings.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace HistoryTestSupport;

namespace {

// What postgres_cluster.sh wrote about the server it started.
struct Cluster {
    // Set when the script could not offer a server; initTestCase() then skips the tests with this
    // text.
    QString skipReason;
    // Where the server keeps its Unix socket. libpq takes a host that begins with a slash as such
    // a folder, so this stands wherever a host name would.
    QString folder;
    QString user;
    // The path of the password file, handed to libpq through PGPASSFILE.
    QString pgpass;

    // `error` must not be null. It is written only when the state file cannot be opened, so the
    // caller has to pass an empty string to tell the two outcomes apart.
    static Cluster load(QString* error)
    {
        Cluster cluster;
        QFile state(QStringLiteral(ORVALO_POSTGRES_STATE));
        if (!state.open(QIODevice::ReadOnly | QIODevice::Text)) {
            *error = QStringLiteral("no PostgreSQL server was set up for the tests (%1 is "
                                    "missing: run the tests through ctest, whose fixture "
                                    "history_postgres starts it)")
                         .arg(state.fileName());
            return cluster;
        }
        // Lines are key=value, split at the first equals sign, so a value may contain more of
        // them. Lines without one and unknown keys are passed over.
        for (const QByteArray& line : state.readAll().split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals < 0)
                continue;
            const QString key = QString::fromUtf8(line.left(equals));
            QString value = QString::fromUtf8(line.mid(equals + 1));
            // Takes off one pair of shell quotes: 'abc' becomes abc.
            if (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
                value = value.mid(1, value.size() - 2);
            if (key == QLatin1String("skip"))
                cluster.skipReason = value;
            else if (key == QLatin1String("folder"))
                cluster.folder = value;
            else if (key == QLatin1String("user"))
                cluster.user = value;
            else if (key == QLatin1String("pgpass"))
                cluster.pgpass = value;
        }
        return cluster;
    }

    QString address(const QString& database) const
    {
        // The part between @ and / stays empty because the socket folder is given as a parameter.
        // No password is in the address; libpq looks for it in the password file.
        return QStringLiteral("postgresql://%1@/%2?host=%3").arg(user, database, folder);
    }

    HistoryLocation location(const QString& database) const
    {
        QString error;
        const std::optional<HistoryLocation> parsed =
            HistoryLocation::fromText(address(database), &error);
        // qFatal() ends the program, so the dereference below is reached only with a parsed
        // location.
        if (!parsed)
            qFatal("%s", qPrintable(error));
        return *parsed;
    }

    // Runs the set-up script with one command and waits up to 90 seconds. False when bash does not
    // start, the time runs out, or the script crashes or reports failure.
    static bool control(const char* command)
    {
        QProcess script;
        // Lets the script's messages appear among the test's own output.
        script.setProcessChannelMode(QProcess::ForwardedChannels);
        script.start(QStringLiteral("bash"),
                     {QStringLiteral(ORVALO_POSTGRES_SCRIPT), QLatin1String(command),
                      QStringLiteral(ORVALO_POSTGRES_STATE)});
        return script.waitForFinished(90000) && script.exitStatus() == QProcess::NormalExit &&
               script.exitCode() == 0;
    }
};

// A plain connection to the server, for what the test does beside the tool: making the
// databases and looking at their rows.
class ServerConnection {
public:
    // The connection is registered with Qt under a name made from the database's, so connections
    // to different databases can be open together. A failed open is only warned about; the queries
    // that follow then fail.
    ServerConnection(const Cluster& cluster, const QString& database)
        : m_name(QStringLiteral("test-") + database)
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        connection.setHostName(cluster.folder);
        connection.setUserName(cluster.user);
        connection.setDatabaseName(database);
        if (!connection.open())
            qWarning("%s", qPrintable(connection.lastError().text()));
    }
    ~ServerConnection()
    {
        {
            // The inner block matters: this handle has to be gone before removeDatabase(), or Qt
            // warns that the connection is still in use.
            QSqlDatabase connection = database();
            connection.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // The false keeps Qt from opening the connection again, which the destructor would otherwise
    // cause just to close it.
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    // The first column of each row, as text. After a failed statement the list is empty, so
    // value(0) gives an empty string and the caller's comparison fails.
    QStringList column(const QString& statement) const
    {
        QSqlQuery query(database());
        if (!query.exec(statement))
            qWarning("%s", qPrintable(query.lastError().text()));
        QStringList values;
        while (query.next())
            values << query.value(0).toString();
        return values;
    }

private:
    QString m_name;
};

} // namespace

// Qt Test runs the test slots in the order they are declared, with init() before each one. A test
// that writes makes a database with a name of its own, so rows left by one do not reach the next.
// The server itself is shared, which is why a test that stops it has to start it again.
class HistoryPostgresTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void twoBenchesWriteAtOnce();
    void serverStoppedInTheMiddleAndStartedAgain();
    void migratesFromVersionOne();
    void hostileTextsStoredAsText();
    void thePasswordComesFromPgpassOnly();

private:
    // A new, empty database of this name on the server.
    bool makeDatabase(const QString& name);

    Cluster m_cluster;
    // Replaced before each test, which deletes the folder of the test before, along with its local
    // databases.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void HistoryPostgresTest::initTestCase()
{
    // This computer's outbox is a SQLite file, which the settings remember as healthy: the
    // test's own settings.
    static QTemporaryDir settings;
    QVERIFY(settings.isValid());
    keepSettingsIn(settings.path());
    QString error;
    m_cluster = Cluster::load(&error);
    if (!error.isEmpty())
        QSKIP(qPrintable(error));
    if (!m_cluster.skipReason.isEmpty())
        QSKIP(qPrintable(m_cluster.skipReason));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        QSKIP("Qt's PostgreSQL driver is missing (Debian package libqt6sql6-psql)");
    // The benches' way: libpq finds the password in the password file by itself.
    qputenv("PGPASSFILE", m_cluster.pgpass.toLocal8Bit());
}

void HistoryPostgresTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

// The socket file in the server's folder is taken as the sign that it runs. When no state file was
// read the folder is empty, and nothing is started.
void HistoryPostgresTest::cleanupTestCase()
{
    // A test that stopped the server and failed before starting it again leaves it running
    // for the next.
    if (!m_cluster.folder.isEmpty() &&
        !QFile::exists(m_cluster.folder + QStringLiteral("/.s.PGSQL.5432")))
        Cluster::control("start-server");
}

// Dropping first lets the tests run again on a server that still has the databases of an earlier
// run. When the drop fails, nothing is created and the result is false.
bool HistoryPostgresTest::makeDatabase(const QString& name)
{
    // Connected to "postgres" because PostgreSQL does not drop a database from a connection to
    // that same database.
    ServerConnection server(m_cluster, QStringLiteral("postgres"));
    // Declared after the connection, so it is destroyed before the connection's name is removed.
    QSqlQuery query(server.database());
    // The names are the test's own constants: a database name cannot be a bound value.
    return query.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name)) &&
           query.exec(QStringLiteral("CREATE DATABASE %1").arg(name));
}

void HistoryPostgresTest::twoBenchesWriteAtOnce()
{
    QVERIFY(makeDatabase(QStringLiteral("two_benches")));
    // Both start on an empty database: one makes the tables, the other waits for it.
    QList<std::shared_ptr<QProcess>> benches;
    for (const QString& bench : {QStringLiteral("bench-1"), QStringLiteral("bench-2")}) {
        // Held by pointer because a QProcess cannot be copied into a list.
        auto process = std::make_shared<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        // start() does not wait, so the second bench begins while the first is at work. Each has
        // its own local file and records 200 jobs; both inherit PGPASSFILE from this process.
        process->start(QStringLiteral(ORVALO_HISTORY_WRITE_JOBS),
                       {m_cluster.address(QStringLiteral("two_benches")),
                        m_folder->filePath(bench + QStringLiteral(".sqlite")),
                        QStringLiteral("200"), bench});
        benches << process;
    }
    for (const auto& process : benches) {
        // Longer than the two minutes after which the program gives up by itself, so a slow bench
        // ends with exit code 1 and its own message before this wait runs out.
        QVERIFY(process->waitForFinished(150000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }
    ServerConnection server(m_cluster, QStringLiteral("two_benches"));
    // Two benches with 200 jobs each: fewer than 400 would mean lost entries.
    QCOMPARE(server.column(QStringLiteral("SELECT COUNT(*) FROM history_jobs")).value(0),
             QStringLiteral("400"));
    // Compared with the count above, this shows that no id is there twice.
    QCOMPARE(
        server.column(QStringLiteral("SELECT COUNT(DISTINCT uuid) FROM history_jobs")).value(0),
        QStringLiteral("400"));
    QCOMPARE(server.column(QStringLiteral("SELECT bench || ' ' || COUNT(*) FROM history_jobs "
                                          "GROUP BY bench ORDER BY bench")),
             (QStringList{QStringLiteral("bench-1 200"), QStringLiteral("bench-2 200")}));
    // Each of the 400 jobs has two ships after it and no list from before, which makes 800 rows.
    QCOMPARE(server.column(QStringLiteral("SELECT COUNT(*) FROM history_ships")).value(0),
             QStringLiteral("800"));
}

void HistoryPostgresTest::serverStoppedInTheMiddleAndStartedAgain()
{
    QVERIFY(makeDatabase(QStringLiteral("restart")));
    HistoryRecorder::Setup setup;
    setup.local =
        *HistoryLocation::fromText(m_folder->filePath(QStringLiteral("bench.sqlite")), nullptr);
    setup.shared = m_cluster.location(QStringLiteral("restart"));
    // Short, so that the waiting entries go out soon after the server is back.
    setup.retryIntervalMs = 200;
    HistoryRecorder recorder(setup);
    // The spies are set up before the first entry is recorded, so that they count from the first
    // signal.
    QSignalSpy sent(&recorder, &HistoryRecorder::sent);
    QSignalSpy stored(&recorder, &HistoryRecorder::stored);
    QSignalSpy unreachable(&recorder, &HistoryRecorder::unreachable);
    QSignalSpy problem(&recorder, &HistoryRecorder::problem);
    QSignalSpy flushed(&recorder, &HistoryRecorder::flushed);

    // The ids in the order they were recorded, to be compared with the order on the server at the
    // end.
    QStringList recorded;
    const auto record = [&](int count) {
        for (int n = 0; n < count; ++n) {
            // The number of entries so far gives both MMSI and minute: the eighth entry finds 7
            // there and gets 211000007 at 09:07.
            HistoryEntry entry =
                entryOn(QStringLiteral("2110%1").arg(recorded.size(), 5, 10, QLatin1Char('0')),
                        recorded.size());
            recorded << idOf(entry);
            recorder.record(entry);
        }
    };
    // A run of jobs; the server goes away while their entries are on their way.
    record(40);
    // Returns at the first entry sent, so the server is stopped with some of the 40 on it and
    // others still waiting.
    QVERIFY(sent.wait(20000));
    QVERIFY(Cluster::control("stop-server"));
    // Recorded with the server down, so these ten can go nowhere but the local database.
    record(10);
    recorder.flush();
    QVERIFY(flushed.wait(20000));
    // Storing does not depend on the server: all 50 entries are in the local database, whatever
    // was sent.
    QCOMPARE(stored.size(), 50);
    QVERIFY2(sent.size() < 50, "the server was stopped before everything had gone");
    // Retries come every 200 ms, yet the outage is reported once.
    QCOMPARE(unreachable.size(), 1);
    QCOMPARE(unreachable.first().first().toString(), HistoryRecorder::UnreachableMessage);

    QVERIFY(Cluster::control("start-server"));
    // Exactly 50, counting those sent before the stop: the signal comes once for an entry.
    QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 50, 30000);
    record(5); // and new jobs go straight on
    QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 55, 30000);
    // Still the one report from the outage; the restart and the five new jobs added none.
    QCOMPARE(unreachable.size(), 1);
    QVERIFY(problem.isEmpty());

    ServerConnection server(m_cluster, QStringLiteral("restart"));
    // Comparing the whole list checks three things at once: none of the 55 is missing, none is
    // doubled, and the server took them in the order they were recorded.
    QCOMPARE(server.column(QStringLiteral("SELECT uuid FROM history_jobs ORDER BY seq")), recorded);
    HistoryConnection local;
    QString error;
    QVERIFY2(local.open(setup.local, &error), qPrintable(error));
    // Read through a second connection to the bench's file: what was sent has also left the
    // outbox.
    QCOMPARE(HistoryStore(local).waitingCount(&error), 0);
}

void HistoryPostgresTest::migratesFromVersionOne()
{
    QVERIFY(makeDatabase(QStringLiteral("version_one")));
    // Given only fields that the old tables have, so that the comparison after the upgrade can be
    // exact.
    HistoryEntry old = entryOn(QStringLiteral("211000001"), 1, HistoryEntry::Job::Save);
    old.technician = QStringLiteral("Anna");
    old.firmwareAfter = QStringLiteral("2.1");
    // A list that is there with its slots free, which differs from having no list; the upgrade has
    // to keep the two apart.
    old.shipsBefore = HistoryEntry::Ships{};
    old.shipsAfter = HistoryEntry::Ships{QString(), QStringLiteral("244000002")};
    {
        // In a block of its own, so this connection is closed before the tool opens the database
        // and upgrades it.
        ServerConnection server(m_cluster, QStringLiteral("version_one"));
        QSqlDatabase database = server.database();
        QVERIFY(makeVersionOneHistory(database, HistoryDialect(HistoryDialect::Kind::PostgreSql),
                                      {old}));
    }
    HistoryConnection connection;
    QString error;
    // Opening is what upgrades the tables; the version read next confirms it.
    QVERIFY2(connection.open(m_cluster.location(QStringLiteral("version_one")), &error),
             qPrintable(error));
    {
        QSqlQuery version(connection.database());
        QVERIFY(version.exec(QStringLiteral("SELECT version FROM history_schema")) &&
                version.next());
        QCOMPARE(version.value(0).toInt(), HistorySchema::CurrentVersion);
    }
    const HistorySearch search(connection);
    HistoryQuery ship;
    // The ship stands in the second slot of the old entry, so finding it shows that ships stored
    // before the upgrade can be searched.
    ship.shipMmsi = QStringLiteral("244000002");
    const QList<HistoryEntry> found = search.entries(ship, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(found.size(), 1);
    QVERIFY(found.first() == old);
    QCOMPARE(search.beacons(HistoryQuery{}, &error).size(), 1);
    // Has device information, a configuration and a coded reason, which the old tables could not
    // hold, so it tries out what the upgrade added.
    const HistoryEntry coded = fullEntry();
    QVERIFY2(HistoryStore(connection).add(coded, HistoryStore::Sending::None, &error),
             qPrintable(error));
    // This own MMSI belongs to the full entry alone; the old one has 211000001, so one result is
    // expected.
    const QList<HistoryEntry> timeline = search.timeline(QStringLiteral("211538470"), &error);
    QCOMPARE(timeline.size(), 1);
    // The reason came back as its code and values.
    QVERIFY(timeline.first().reason == coded.reason);
}

void HistoryPostgresTest::hostileTextsStoredAsText()
{
    QVERIFY(makeDatabase(QStringLiteral("hostile")));
    HistoryEntry entry = fullEntry();
    entry.technician = QStringLiteral("Robert'); DROP TABLE history_jobs;--");
    entry.port = QStringLiteral("x' OR '1'='1");
    // Mixes the marks that could be taken for something else on the way: three styles of
    // placeholder, an escape string, dollar quotes, backslashes, double quotes and a line break.
    entry.reason =
        JobReason::plain(QStringLiteral("$1 ? :name E'\\x41' $$dollar$$ \\\\ \"quoted\"\r\nnext"));
    // Letters beyond ASCII, and a ship that takes two UTF-16 units in a QString.
    entry.bench = QStringLiteral("Ærøskøbing 青岛 🚢");
    entry.updateFileName = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b.qxy");
    // Index 5 is the sixth slot, free in fullEntry(). Ships have a table of their own, so this
    // text takes another way in than the fields above.
    entry.shipsAfter->at(5) = QStringLiteral("'); DELETE FROM history_ships;--");

    HistoryRecorder::Setup setup;
    setup.local =
        *HistoryLocation::fromText(m_folder->filePath(QStringLiteral("bench.sqlite")), nullptr);
    setup.shared = m_cluster.location(QStringLiteral("hostile"));
    {
        // Lives in a block so that the recorder is gone before the shared database is read.
        HistoryRecorder recorder(setup);
        QSignalSpy sent(&recorder, &HistoryRecorder::sent);
        recorder.record(entry);
        // An ordinary entry after the hostile one: had a DROP or DELETE been carried out, the
        // searches below would not find both complete.
        recorder.record(fullEntry());
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 2, 20000);
    }
    HistoryEntry expected = entry;
    expected.updateFileName = QStringLiteral("ab.qxy"); // PostgreSQL takes no NUL in text

    HistoryConnection connection;
    QString error;
    QVERIFY2(connection.open(setup.shared.value(), &error), qPrintable(error));
    const HistorySearch search(connection);
    HistoryQuery query;
    // Uses the hostile text as the search term too, so the reading side is tested along with the
    // writing.
    query.shipMmsi = entry.shipsAfter->at(5);
    const QList<HistoryEntry> found = search.entries(query, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(found.size(), 1);
    // Compares the whole entry, so a text changed by quoting or escaping would show in whichever
    // field it happened.
    QVERIFY(found.first() == expected);
    QCOMPARE(search.entries(HistoryQuery{}, &error).size(), 2);
}

// Without the password file the server lets nobody in: the tool holds no password of its own.
void HistoryPostgresTest::thePasswordComesFromPgpassOnly()
{
    const QByteArray pgpass = qgetenv("PGPASSFILE");
    // A path in the test's new folder where no file exists, so libpq finds no password.
    qputenv("PGPASSFILE", m_folder->filePath(QStringLiteral("none")).toLocal8Bit());
    HistoryConnection connection;
    QString error;
    // Kept in a variable because a failed QVERIFY leaves the function at once: the environment has
    // to be put back first, or later connections would have no password either.
    const bool opened = connection.open(m_cluster.location(QStringLiteral("postgres")), &error);
    qputenv("PGPASSFILE", pgpass);
    QVERIFY(!opened);
    // A refused login counts as the server being out of reach, the same kind of failure as a
    // stopped server.
    QCOMPARE(connection.lastFailure(), HistoryConnection::Failure::Unreachable);
    QVERIFY2(error.contains(QStringLiteral("password")), qPrintable(error));
    // The same connection object opens once the variable is back, so the missing password file was
    // the one cause of the failure.
    QVERIFY2(connection.open(m_cluster.location(QStringLiteral("postgres")), &error),
             qPrintable(error));
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(HistoryPostgresTest)
#include "tst_history_postgres.moc"
