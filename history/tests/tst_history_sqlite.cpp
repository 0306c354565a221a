// The service history on this computer: a SQLite file in a temporary folder. What a bench
// records comes back whole; the searches a technician makes find the right jobs; an older file
// is upgraded; a file that is not ours is refused and left as it was; hostile texts are only
// text; and a shared history that does not answer keeps its entries here and gets them later,
// in order and once.
#include "history/HistoryChange.h"
#include "history/HistoryConnection.h"
#include "history/HistoryExport.h"
#include "history/HistoryFileCheck.h"
#include "history/HistoryLocation.h"
#include "history/HistoryRecorder.h"
#include "history/HistorySearch.h"
#include "history/HistoryStore.h"
#include "history/tests/HistoryTestSupport.h"
#include "tests/support/TestSettings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>

#include <QScopeGuard>

#include <csignal>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace HistoryTestSupport;

Q_DECLARE_METATYPE(HistoryEntry)
Q_DECLARE_METATYPE(HistoryQuery)

namespace {

HistoryLocation fileAt(const QString& path)
{
    QString error;
    const std::optional<HistoryLocation> location = HistoryLocation::fromText(path, &error);
    if (!location)
        qFatal("%s", qPrintable(error));
    return *location;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Runs the statements on the file through a connection of its own, as another program would.
bool runDirectly(const QString& file, const QStringList& statements)
{
    const QString name = QStringLiteral("another-program");
    bool ran = true;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        ran = database.open();
        QSqlQuery query(database);
        for (const QString& statement : statements)
            ran = ran && query.exec(statement);
        query.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ran;
}

// Waits until the file system's clock has stepped on from the file's last change, as it has by
// the time another program changes a file the tool closed. Where files are stamped from a coarse
// clock (Linux before 6.13, an ext2 or FAT volume, Windows), a write within the step of the
// tool's last one leaves the file's times as they were (HistoryFileCheck.h).
bool waitForClockStepAfter(const QString& file)
{
    const QDateTime changed = QFileInfo(file).metadataChangeTime();
    // A FAT volume's clock steps every two seconds.
    const QDeadlineTimer limit(3000);
    while (!limit.hasExpired()) {
        QTemporaryFile probe(QFileInfo(file).absolutePath() + QStringLiteral("/clock-XXXXXX"));
        if (!probe.open() || probe.write("x") != 1 || !probe.flush())
            return false;
        if (QFileInfo(probe.fileName()).lastModified() > changed)
            return true;
        QThread::msleep(1);
    }
    return false;
}

// Records the entries and waits until the recorder has flushed them.
bool recordAll(HistoryRecorder& recorder, const QList<HistoryEntry>& entries)
{
    QSignalSpy flushed(&recorder, &HistoryRecorder::flushed);
    for (const HistoryEntry& entry : entries)
        recorder.record(entry);
    recorder.flush();
    return flushed.wait(10000);
}

// The history of the searches: two beacons that met a DK-Update, a crew's ships, serial
// numbers from the device information and from a configuration record.
//   a  Save on 211000001 (ships 211000010 -> + 244000002 in slot 2), firmware 2.1
//   b  DK-Update 211000001 -> 972000001, firmware 2.1 -> 2.3
//   c  Device information of 972000001, serial SN-1001
//   d  Configuration write on 211000003, serial SN-2002, firmware 2.2
//   e  Load of 211000004, ship 244000002 in slot 1, firmware 2.1 (a day earlier)
//   f  Load that got no answer (no MMSI at all)
//   g  Save on 211000004 that frees the slot of 244000002
QMap<QString, HistoryEntry> searchFixture()
{
    QMap<QString, HistoryEntry> jobs;
    HistoryEntry a = entryOn(QStringLiteral("211000001"), 10, HistoryEntry::Job::Save);
    a.firmwareBefore = a.firmwareAfter = QStringLiteral("2.1");
    a.shipsBefore = HistoryEntry::Ships{QStringLiteral("211000010")};
    a.shipsAfter = HistoryEntry::Ships{QStringLiteral("211000010"), QStringLiteral("244000002")};
    jobs[QStringLiteral("a")] = a;

    HistoryEntry b = entryOn(QStringLiteral("211000001"), 20, HistoryEntry::Job::DkUpdate);
    b.ownMmsiAfter = QStringLiteral("972000001");
    b.firmwareBefore = QStringLiteral("2.1");
    b.firmwareAfter = QStringLiteral("2.3");
    jobs[QStringLiteral("b")] = b;

    HistoryEntry c = entryOn(QStringLiteral("972000001"), 30, HistoryEntry::Job::DeviceInformation);
    c.firmwareAfter = QStringLiteral("2.3");
    c.device = HistoryEntry::Device{QStringLiteral("OMB-100"), QStringLiteral("C"),
                                    QStringLiteral("1.07"),    QStringLiteral("2.3.0"),
                                    QStringLiteral("2023-11"), QStringLiteral("SN-1001")};
    jobs[QStringLiteral("c")] = c;

    HistoryEntry d =
        entryOn(QStringLiteral("211000003"), 40, HistoryEntry::Job::ConfigurationWrite);
    d.firmwareAfter = QStringLiteral("2.2");
    d.configuration = HistoryEntry::Configuration{QStringLiteral("2"), QStringLiteral("SN-2002"),
                                                  QStringLiteral("0042"), QStringLiteral("010124"),
                                                  QStringLiteral("24EF568C")};
    jobs[QStringLiteral("d")] = d;

    HistoryEntry e = entryOn(QStringLiteral("211000004"), 0, HistoryEntry::Job::Load);
    e.utc = at(0, 13);
    e.firmwareAfter = QStringLiteral("2.1");
    e.shipsAfter = HistoryEntry::Ships{QStringLiteral("244000002")};
    jobs[QStringLiteral("e")] = e;

    HistoryEntry f = entryOn(QString(), 50, HistoryEntry::Job::Load);
    f.result = HistoryEntry::Result::NoAnswer;
    f.reason = JobReason(JobReason::Code::NoInformation);
    jobs[QStringLiteral("f")] = f;

    HistoryEntry g = entryOn(QStringLiteral("211000004"), 5, HistoryEntry::Job::Save);
    g.shipsBefore = HistoryEntry::Ships{QStringLiteral("244000002")};
    g.shipsAfter = HistoryEntry::Ships{};
    jobs[QStringLiteral("g")] = g;
    return jobs;
}

} // namespace

class HistorySqliteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void everyFieldReadBackEqual_data();
    void everyFieldReadBackEqual();
    void searches_data();
    void searches();
    void beaconsWithTheirLastJob();
    void pagesMakeTheWholeList_data();
    void pagesMakeTheWholeList();
    void timelineNewestFirstWithChanges();
    void migratesFromVersionOne();
    void reasonsKeptAsCodes();
    void refusesWhatIsNotOurs_data();
    void refusesWhatIsNotOurs();
    void readWholeOnlyWhenChanged_data();
    void readWholeOnlyWhenChanged();
    void recordingIntoARefusedFileKeepsTheEntries();
    void hostileTextsStoredAsText_data();
    void hostileTextsStoredAsText();
    void twoRecordersOnOneFile();
    void outboxWhileTheSharedHistoryIsUnreachable();
    void resolvesTheLocation_data();
    void resolvesTheLocation();
    void readsAddresses_data();
    void readsAddresses();
    void exportsCsv();
    void exportsSafeForSpreadsheets();
    void exportsJson();
    void healthyHistoryThatCannotBeWritten_data();
    void healthyHistoryThatCannotBeWritten();

private:
    QString path(const QString& name) const { return m_folder->filePath(name); }
    // The fixture of the searches, stored directly.
    void storeFixture(HistoryConnection& connection);

    std::unique_ptr<QTemporaryDir> m_folder;
    QMap<QString, HistoryEntry> m_jobs;
};

void HistorySqliteTest::initTestCase()
{
    // Which history files this computer knows healthy is kept in the settings: the test's own.
    static QTemporaryDir settings;
    QVERIFY(settings.isValid());
    keepSettingsIn(settings.path());
}

void HistorySqliteTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void HistorySqliteTest::storeFixture(HistoryConnection& connection)
{
    m_jobs = searchFixture();
    QString error;
    QVERIFY2(connection.open(fileAt(path(QStringLiteral("history.sqlite"))), &error),
             qPrintable(error));
    QVERIFY2(HistoryStore(connection).add(m_jobs.values(), HistoryStore::Sending::None, &error),
             qPrintable(error));
}

void HistorySqliteTest::everyFieldReadBackEqual_data()
{
    QTest::addColumn<HistoryEntry>("entry");
    QTest::newRow("everything known") << fullEntry();
    HistoryEntry unknown = HistoryEntry::forJob(HistoryEntry::Job::FirmwareUpdate);
    unknown.result = HistoryEntry::Result::NotConfirmed;
    QTest::newRow("nothing read: ships, device and record unknown") << unknown;
    HistoryEntry free = entryOn(QStringLiteral("972538470"), 3, HistoryEntry::Job::Save);
    free.shipsBefore = HistoryEntry::Ships{};
    free.shipsAfter = HistoryEntry::Ships{};
    free.device = HistoryEntry::Device{};
    QTest::newRow("every slot free, device information of empty texts") << free;
}

// Through the recorder's thread into the file, and back through a search.
void HistorySqliteTest::everyFieldReadBackEqual()
{
    QFETCH(HistoryEntry, entry);
    const HistoryLocation location = fileAt(path(QStringLiteral("history.sqlite")));
    {
        HistoryRecorder recorder(HistoryRecorder::Setup::forLocation(location));
        QSignalSpy stored(&recorder, &HistoryRecorder::stored);
        QSignalSpy problem(&recorder, &HistoryRecorder::problem);
        QVERIFY(recordAll(recorder, {entry}));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().first().toUuid(), entry.id);
        QVERIFY(problem.isEmpty());
    }
    HistoryConnection connection;
    QString error;
    QVERIFY2(connection.open(location, &error), qPrintable(error));
    const QList<HistoryEntry> read = HistorySearch(connection).entries(HistoryQuery{}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.size(), 1);
    QVERIFY(read.first() == entry);
    QCOMPARE(read.first().shipsBefore.has_value(), entry.shipsBefore.has_value());
    QCOMPARE(read.first().device.has_value(), entry.device.has_value());

    // WAL mode, so that the window's search never waits for a bench's write.
    QSqlQuery mode(connection.database());
    QVERIFY(mode.exec(QStringLiteral("PRAGMA journal_mode")) && mode.next());
    QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
}

void HistorySqliteTest::searches_data()
{
    QTest::addColumn<HistoryQuery>("query");
    QTest::addColumn<QString>("expected"); // the fixture's jobs, newest first

    const auto query = [](auto setter) {
        HistoryQuery q;
        setter(q);
        return q;
    };
    QTest::newRow("own MMSI before a DK-Update")
        << query([](HistoryQuery& q) { q.ownMmsi = QStringLiteral("211000001"); }) << "ba";
    QTest::newRow("own MMSI after it")
        << query([](HistoryQuery& q) { q.ownMmsi = QStringLiteral("972000001"); }) << "cb";
    QTest::newRow("a ship, after the job in one, before it in another")
        << query([](HistoryQuery& q) { q.shipMmsi = QStringLiteral("244000002"); }) << "age";
    QTest::newRow("a ship in slot 1, before and after")
        << query([](HistoryQuery& q) { q.shipMmsi = QStringLiteral("211000010"); }) << "a";
    QTest::newRow("serial number from the device information")
        << query([](HistoryQuery& q) { q.serialNumber = QStringLiteral("SN-1001"); }) << "c";
    QTest::newRow("serial number from a configuration record")
        << query([](HistoryQuery& q) { q.serialNumber = QStringLiteral("SN-2002"); }) << "d";
    QTest::newRow("firmware before or after")
        << query([](HistoryQuery& q) { q.firmware = QStringLiteral("2.1"); }) << "bae";
    QTest::newRow("since a time") << query([](HistoryQuery& q) { q.since = at(30); }) << "fdc";
    QTest::newRow("one field, a serial number")
        << query([](HistoryQuery& q) { q.anyOf = QStringLiteral("SN-2002"); }) << "d";
    QTest::newRow("one field, a ship")
        << query([](HistoryQuery& q) { q.anyOf = QStringLiteral(" 244000002 "); }) << "age";
    QTest::newRow("one field, a firmware version")
        << query([](HistoryQuery& q) { q.anyOf = QStringLiteral("2.3"); }) << "cb";
    QTest::newRow("own MMSI and firmware together") << query([](HistoryQuery& q) {
        q.ownMmsi = QStringLiteral("211000001");
        q.firmware = QStringLiteral("2.3");
    }) << "b";
    QTest::newRow("limited to the newest") << query([](HistoryQuery& q) {
        q.firmware = QStringLiteral("2.1");
        q.limit = 2;
    }) << "ba";
    QTest::newRow("everything") << HistoryQuery{} << "fdcbage";
    QTest::newRow("nothing matches")
        << query([](HistoryQuery& q) { q.ownMmsi = QStringLiteral("366000007"); }) << "";
    QTest::newRow("a quote in the search is only text")
        << query([](HistoryQuery& q) { q.anyOf = QStringLiteral("' OR '1'='1"); }) << "";
}

void HistorySqliteTest::searches()
{
    QFETCH(HistoryQuery, query);
    QFETCH(QString, expected);
    HistoryConnection connection;
    storeFixture(connection);
    QString error;
    const QList<HistoryEntry> found = HistorySearch(connection).entries(query, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString names;
    for (const HistoryEntry& entry : found)
        names += m_jobs.key(entry);
    QCOMPARE(names, expected);
}

void HistorySqliteTest::beaconsWithTheirLastJob()
{
    HistoryConnection connection;
    storeFixture(connection);
    QString error;
    const HistorySearch search(connection);
    const auto names = [this](const QList<HistoryEntry>& entries) {
        QString text;
        for (const HistoryEntry& entry : entries)
            text += m_jobs.key(entry);
        return text;
    };
    // One row per beacon, keyed by the own MMSI after the job: the DK-converted beacon shows
    // under its new MMSI (c), its last job under the old one was the Save (a); the Load that
    // got no answer belongs to no beacon.
    QCOMPARE(names(search.beacons(HistoryQuery{}, &error)), QStringLiteral("dcag"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // 211000004 had the ship once (e); its last job (g) freed the slot and is what it shows.
    HistoryQuery ship;
    ship.shipMmsi = QStringLiteral("244000002");
    QCOMPARE(names(search.beacons(ship, &error)), QStringLiteral("ag"));
    HistoryQuery firmware;
    firmware.firmware = QStringLiteral("2.1");
    firmware.limit = 1;
    QCOMPARE(names(search.beacons(firmware, &error)), QStringLiteral("c"));

    // An older job that arrives late (from another bench's outbox) is not the last job.
    HistoryEntry late = entryOn(QStringLiteral("211000003"), 35, HistoryEntry::Job::Load);
    m_jobs[QStringLiteral("l")] = late;
    QVERIFY2(HistoryStore(connection).add(late, HistoryStore::Sending::None, &error),
             qPrintable(error));
    QCOMPARE(names(search.beacons(HistoryQuery{}, &error)), QStringLiteral("dcag"));
    QCOMPARE(names(search.timeline(QStringLiteral("211000003"), &error)), QStringLiteral("dl"));
}

void HistorySqliteTest::pagesMakeTheWholeList_data()
{
    QTest::addColumn<HistoryQuery>("query");
    const auto anyOf = [](const char* text) {
        HistoryQuery query;
        query.anyOf = QLatin1String(text);
        return query;
    };
    HistoryQuery firmware;
    firmware.firmware = QStringLiteral("2.1");
    HistoryQuery since;
    since.since = at(5000);
    // Which of them match many jobs (a page then walks the newest rows) or few (a page is
    // found through the indexes) is the search's choice: the pages must not show it.
    QTest::newRow("every beacon") << HistoryQuery{};
    QTest::newRow("a firmware of half the jobs") << firmware;
    QTest::newRow("one field, a firmware version") << anyOf("2.1");
    QTest::newRow("one field, a ship of ten beacons") << anyOf("244000007");
    QTest::newRow("one field, an own MMSI") << anyOf("211000123");
    QTest::newRow("since a time") << since;
    QTest::newRow("one field, nothing") << anyOf("1.9");
}

// 400 beacons, ten jobs each; two beacons at a time share each job's time, so that a page may
// end between two rows of the same time.
void HistorySqliteTest::pagesMakeTheWholeList()
{
    QFETCH(HistoryQuery, query);
    HistoryConnection connection;
    QString error;
    QVERIFY2(connection.open(fileAt(path(QStringLiteral("history.sqlite"))), &error),
             qPrintable(error));
    QList<HistoryEntry> jobs;
    for (int beacon = 0; beacon < 400; ++beacon) {
        for (int job = 0; job < 10; ++job) {
            HistoryEntry entry =
                entryOn(QStringLiteral("211%1").arg(beacon, 6, 10, QLatin1Char('0')),
                        job * 1000 + beacon / 2,
                        job == 0 ? HistoryEntry::Job::Load : HistoryEntry::Job::Save);
            entry.firmwareBefore = entry.firmwareAfter =
                QStringLiteral("2.%1").arg(beacon % 2 + (job >= 5 ? 1 : 0));
            entry.shipsAfter = HistoryEntry::Ships{
                QStringLiteral("244%1").arg(beacon % 40, 6, 10, QLatin1Char('0'))};
            jobs.append(entry);
        }
    }
    QVERIFY2(HistoryStore(connection).add(jobs, HistoryStore::Sending::None, &error),
             qPrintable(error));
    const HistorySearch search(connection);
    const auto ids = [](const QList<HistoryEntry>& entries) {
        QStringList list;
        for (const HistoryEntry& entry : entries)
            list << entry.id.toString();
        return list;
    };
    const auto paged = [&](auto read) {
        HistoryQuery page = query;
        page.limit = 7;
        QList<HistoryEntry> all;
        for (;;) {
            const QList<HistoryEntry> found = read(page);
            all += found;
            if (found.size() < page.limit || !error.isEmpty())
                return all;
            page.after = HistoryPosition{found.last().utc, found.last().id};
        }
    };

    const QList<HistoryEntry> beacons = search.beacons(query, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(ids(paged([&](const HistoryQuery& page) { return search.beacons(page, &error); })),
             ids(beacons));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QList<HistoryEntry> entries = search.entries(query, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(ids(paged([&](const HistoryQuery& page) { return search.entries(page, &error); })),
             ids(entries));
    QList<HistoryEntry> streamed;
    QVERIFY2(search.eachEntry(
                 query,
                 [&streamed](const HistoryEntry& entry) {
                     streamed.append(entry);
                     return true;
                 },
                 &error, 300),
             qPrintable(error));
    QCOMPARE(ids(streamed), ids(entries));
    // And every entry read back whole from a page.
    if (!entries.isEmpty())
        QVERIFY(streamed.last() == entries.last());
}

void HistorySqliteTest::timelineNewestFirstWithChanges()
{
    HistoryConnection connection;
    storeFixture(connection);
    QString error;
    const QList<HistoryEntry> timeline =
        HistorySearch(connection).timeline(QStringLiteral("972000001"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(timeline.size(), 2);
    QVERIFY(timeline[0] == m_jobs[QStringLiteral("c")]);
    QVERIFY(timeline[1] == m_jobs[QStringLiteral("b")]);
    QCOMPARE(HistoryChange::of(timeline[0]), QList<HistoryChange>{});
    QCOMPARE(
        HistoryChange::of(timeline[1]),
        (QList<HistoryChange>{
            {QStringLiteral("Own MMSI"), QStringLiteral("211000001"), QStringLiteral("972000001")},
            {QStringLiteral("Firmware"), QStringLiteral("2.1"), QStringLiteral("2.3")}}));

    const QList<HistoryEntry> older =
        HistorySearch(connection).timeline(QStringLiteral("211000004"), &error);
    QCOMPARE(older.size(), 2);
    QCOMPARE(HistoryChange::of(older[0]),
             (QList<HistoryChange>{
                 {QStringLiteral("ShipID #1"), QStringLiteral("244000002"), QString()}}));
    // A Load only read the slots: nothing before to compare with.
    QCOMPARE(HistoryChange::of(older[1]), QList<HistoryChange>{});
}

void HistorySqliteTest::migratesFromVersionOne()
{
    const QString file = path(QStringLiteral("history.sqlite"));
    HistoryEntry old = entryOn(QStringLiteral("211000001"), 1, HistoryEntry::Job::Save);
    old.technician = QStringLiteral("Anna");
    // A reason kept as text by a bench that spoke German: shown as it is.
    old.result = HistoryEntry::Result::Failed;
    old.reason = JobReason::plain(QStringLiteral("Die MMSI ist keine Zahl!"));
    old.firmwareAfter = QStringLiteral("2.1");
    old.shipsBefore = HistoryEntry::Ships{};
    old.shipsAfter = HistoryEntry::Ships{QString(), QStringLiteral("244000002")};
    HistoryEntry noAnswer = entryOn(QString(), 2);
    noAnswer.ownMmsiBefore = QStringLiteral("211000005");
    noAnswer.ownMmsiAfter.clear();
    noAnswer.result = HistoryEntry::Result::NoAnswer;
    {
        const QString name = QStringLiteral("version-1");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(file);
            QVERIFY(database.open());
            QVERIFY(makeVersionOneHistory(database, HistoryDialect(), {old, noAnswer}));
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    HistoryConnection connection;
    QString error;
    QVERIFY2(connection.open(fileAt(file), &error), qPrintable(error));
    QSqlQuery version(connection.database());
    QVERIFY(version.exec(QStringLiteral("SELECT version FROM history_schema")) && version.next());
    QCOMPARE(version.value(0).toInt(), HistorySchema::CurrentVersion);
    version.finish();

    const HistorySearch search(connection);
    HistoryQuery ship;
    ship.shipMmsi = QStringLiteral("244000002"); // found through the ships indexed on upgrade
    const QList<HistoryEntry> found = search.entries(ship, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(found.size(), 1);
    QVERIFY(found.first() == old);
    // The beacon's key was made from the own MMSIs of version 1: after, else before.
    QCOMPARE(search.beacons(HistoryQuery{}, &error).size(), 2);

    // And the upgraded file takes entries of the new version.
    QVERIFY2(HistoryStore(connection).add(fullEntry(), HistoryStore::Sending::None, &error),
             qPrintable(error));
    HistoryQuery serial;
    serial.serialNumber = QStringLiteral("SN-004711");
    QCOMPARE(search.entries(serial, &error).size(), 1);
}

// A job's reason is kept as its code and values, with the English text for other readers; a
// history of version 2 keeps the reasons it holds as the texts they are.
void HistorySqliteTest::reasonsKeptAsCodes()
{
    const QString file = path(QStringLiteral("history.sqlite"));
    HistoryEntry old = entryOn(QStringLiteral("211000001"), 1, HistoryEntry::Job::Load);
    old.result = HistoryEntry::Result::NoAnswer;
    old.reason = JobReason::plain(QStringLiteral("Keine Daten! Bitte prüfen Sie den COM-Port."));
    {
        const QString name = QStringLiteral("version-2");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(file);
            QVERIFY(database.open());
            QString error;
            QVERIFY2(HistorySchema::upgrade(database, HistoryDialect(), 2, &error),
                     qPrintable(error));
            // The row as version 2 wrote it: the reason in the bench's language.
            QSqlQuery insert(database);
            insert.prepare(QStringLiteral("INSERT INTO history_jobs (uuid, utc, job, result, "
                                          "reason, own_mmsi_before, own_mmsi_after, beacon_mmsi) "
                                          "VALUES (?, ?, 'load', 'no-answer', ?, ?, ?, ?)"));
            for (const QString& value :
                 {idOf(old), HistoryRows::timeText(old.utc), old.reason.text(), old.ownMmsiBefore,
                  old.ownMmsiAfter, old.ownMmsiAfter})
                insert.addBindValue(value);
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    HistoryConnection connection;
    QString error;
    QVERIFY2(connection.open(fileAt(file), &error), qPrintable(error));
    HistoryEntry coded = fullEntry();
    QVERIFY2(HistoryStore(connection).add(coded, HistoryStore::Sending::None, &error),
             qPrintable(error));
    QSqlQuery stored(connection.database());
    QVERIFY(stored.exec(QStringLiteral("SELECT uuid, reason, reason_code, reason_values "
                                       "FROM history_jobs ORDER BY seq")));
    QVERIFY(stored.next());
    QCOMPARE(stored.value(1).toString(), old.reason.text());
    QCOMPARE(stored.value(2).toString(), QString());
    QVERIFY(stored.next());
    QCOMPARE(stored.value(1).toString(),
             QStringLiteral("FAIL: Programming failed! ShipID #3 reads 211999999"));
    QCOMPARE(stored.value(2).toString(), QStringLiteral("programming-failed"));
    QCOMPARE(stored.value(3).toString(), QStringLiteral("[\"3=211999999\"]"));
    stored.finish();

    const QList<HistoryEntry> read = HistorySearch(connection).entries({}, &error);
    QCOMPARE(read.size(), 2);
    QVERIFY(read.last().reason == old.reason);
    QCOMPARE(read.last().reason.code(), JobReason::Code::Plain);
    QVERIFY(read.first().reason == coded.reason);
}

void HistorySqliteTest::refusesWhatIsNotOurs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected"); // part of the message
    QTest::newRow("a text file") << "text"
                                 << "not a database file";
    QTest::newRow("another program's SQLite database") << "foreign"
                                                       << "another program's data";
    QTest::newRow("a history with a damaged page") << "damaged page"
                                                   << "is damaged";
    QTest::newRow("a history with a damaged header") << "damaged header"
                                                     << "is damaged";
    QTest::newRow("a history of a newer version") << "newer"
                                                  << "newer version of the tool";
    QTest::newRow("a folder") << "folder"
                              << "is not a file";
}

void HistorySqliteTest::refusesWhatIsNotOurs()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    const QString file = path(QStringLiteral("history.sqlite"));
    const auto history = [&](int entries) {
        HistoryConnection connection;
        QString error;
        QVERIFY2(connection.open(fileAt(file), &error), qPrintable(error));
        QList<HistoryEntry> many;
        for (int n = 0; n < entries; ++n)
            many << fullEntry();
        for (HistoryEntry& entry : many)
            entry.id = QUuid::createUuid();
        QVERIFY2(HistoryStore(connection).add(many, HistoryStore::Sending::None, &error),
                 qPrintable(error));
        connection.close();
        QVERIFY(waitForClockStepAfter(file));
    };
    const auto overwrite = [&](qint64 offset, const QByteArray& bytes) {
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        QVERIFY(damaged.seek(offset));
        QCOMPARE(damaged.write(bytes), bytes.size());
    };
    if (kind == QLatin1String("text")) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Beacons to call back:\n211538470 Anna\n");
    } else if (kind == QLatin1String("foreign")) {
        QVERIFY(runDirectly(file, {QStringLiteral("CREATE TABLE notes (text TEXT)"),
                                   QStringLiteral("INSERT INTO notes VALUES ('keep me')")}));
    } else if (kind == QLatin1String("damaged page")) {
        history(200);
        overwrite(3 * 4096, QByteArray(4096, '\x5a'));
    } else if (kind == QLatin1String("damaged header")) {
        history(1);
        overwrite(16, QByteArray("\x00\x03", 2)); // a page size of 3 bytes
    } else if (kind == QLatin1String("newer")) {
        history(1);
        QVERIFY(runDirectly(file, {QStringLiteral("UPDATE history_schema SET version = %1")
                                       .arg(HistorySchema::CurrentVersion + 1)}));
    } else {
        QVERIFY(QDir().mkpath(file));
    }
    const QByteArray before = bytesOf(file);
    const QStringList filesBefore = QDir(m_folder->path()).entryList(QDir::Files);

    HistoryConnection connection;
    QString error;
    QVERIFY(!connection.open(fileAt(file), &error));
    QVERIFY2(error.contains(expected), qPrintable(error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(file)), qPrintable(error));
    QCOMPARE(connection.lastFailure(), HistoryConnection::Failure::Refused);
    QVERIFY(!connection.isOpen());
    QCOMPARE(bytesOf(file), before);
    // Looking into a file in WAL mode, even read-only, gives it its two companion files (its
    // write-ahead log and the log's index): nothing else appears.
    QStringList filesAfter = QDir(m_folder->path()).entryList(QDir::Files);
    filesAfter.removeAll(QStringLiteral("history.sqlite-wal"));
    filesAfter.removeAll(QStringLiteral("history.sqlite-shm"));
    QCOMPARE(filesAfter, filesBefore);
}

void HistorySqliteTest::readWholeOnlyWhenChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("readWhole"); // by the integrity check, on the next open
    QTest::newRow("none since this computer closed it") << "none" << false;
    QTest::newRow("never looked at on this computer") << "forgotten" << true;
    QTest::newRow("written by another program") << "other program" << true;
    QTest::newRow("its own bytes written over it") << "same bytes" << true;
    QTest::newRow("put back from a copy") << "copy" << true;
}

// SQLite's integrity check reads the whole file, which takes seconds over a workshop's years:
// it runs on a file that changed since this computer last found it healthy or closed it, and
// after it, the file is known healthy again.
void HistorySqliteTest::readWholeOnlyWhenChanged()
{
    QFETCH(QString, change);
    QFETCH(bool, readWhole);
    const QString file = path(QStringLiteral("history.sqlite"));
    QString error;
    {
        HistoryConnection connection;
        QVERIFY2(connection.open(fileAt(file), &error), qPrintable(error));
        QVERIFY(!connection.checkedWholeFile()); // made here
        QVERIFY2(HistoryStore(connection).add({fullEntry()}, HistoryStore::Sending::None, &error),
                 qPrintable(error));
    }
    QVERIFY(waitForClockStepAfter(file));
    if (change == QLatin1String("forgotten")) {
        HistoryFileCheck::forgetAll();
    } else if (change == QLatin1String("other program")) {
        QVERIFY(
            runDirectly(file, {QStringLiteral("UPDATE history_jobs SET technician = 'B. Other'")}));
    } else if (change == QLatin1String("same bytes")) {
        QFile same(file);
        QVERIFY(same.open(QIODevice::ReadWrite));
        const QByteArray header = same.read(100);
        QVERIFY(same.seek(0));
        QCOMPARE(same.write(header), header.size());
    } else if (change == QLatin1String("copy")) {
        const QString copy = path(QStringLiteral("copy.sqlite"));
        QVERIFY(QFile::copy(file, copy));
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::rename(copy, file));
    }
    for (const bool whole : {readWhole, false}) {
        HistoryConnection connection;
        QVERIFY2(connection.open(fileAt(file), &error), qPrintable(error));
        QCOMPARE(connection.checkedWholeFile(), whole);
        QCOMPARE(HistorySearch(connection).entries({}, &error).size(), 1);
    }
}

// The job goes on; the technician hears once why the history was not written; the file stays
// as it was.
void HistorySqliteTest::recordingIntoARefusedFileKeepsTheEntries()
{
    const QString file = path(QStringLiteral("notes.txt"));
    {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a history\n");
    }
    const QByteArray before = bytesOf(file);
    HistoryRecorder::Setup setup = HistoryRecorder::Setup::forLocation(fileAt(file));
    setup.retryIntervalMs = 50;
    HistoryRecorder recorder(setup);
    QSignalSpy problem(&recorder, &HistoryRecorder::problem);
    QSignalSpy stored(&recorder, &HistoryRecorder::stored);
    QVERIFY(recordAll(recorder, {entryOn(QStringLiteral("211000001"), 1)}));
    QTest::qWait(200); // a few retries from the timer
    QVERIFY(recordAll(recorder, {entryOn(QStringLiteral("211000001"), 2)}));
    QCOMPARE(problem.size(), 1);
    QVERIFY2(problem.first().first().toString().contains(QStringLiteral("not a database file")),
             qPrintable(problem.first().first().toString()));
    QVERIFY(stored.isEmpty());
    QCOMPARE(bytesOf(file), before);
}

void HistorySqliteTest::hostileTextsStoredAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const auto same = [](const char* name, const QString& text) {
        QTest::newRow(name) << text << text;
    };
    same("statement end and drop", QStringLiteral("Robert'); DROP TABLE history_jobs;--"));
    same("always true", QStringLiteral("x' OR '1'='1"));
    same("quotes and backslashes", QStringLiteral("\"COM3\" \\\\.\\COM3 ''"));
    same("placeholders", QStringLiteral("? :name $1 %1 %s"));
    same("wildcards", QStringLiteral("100% _ *"));
    same("line ends and tabs", QStringLiteral("line 1\r\nline 2\tend"));
    same("beyond Latin-1", QStringLiteral("Ærøskøbing 青岛 🚢"));
    same("long", QString(5000, QLatin1Char('x')));
    // PostgreSQL takes no NUL in text: it is left out everywhere, so that an entry can always
    // be sent.
    QTest::newRow("a NUL character")
        << QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after")
        << QStringLiteral("beforeafter");
}

void HistorySqliteTest::hostileTextsStoredAsText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    HistoryEntry entry = fullEntry();
    entry.technician = entry.port = entry.bench = text;
    entry.reason = JobReason::plain(text);
    entry.shipsAfter->at(4) = text;
    const HistoryLocation location = fileAt(path(QStringLiteral("history.sqlite")));
    {
        HistoryRecorder recorder(HistoryRecorder::Setup::forLocation(location));
        QSignalSpy stored(&recorder, &HistoryRecorder::stored);
        QVERIFY(recordAll(recorder, {entry, fullEntry()}));
        QCOMPARE(stored.size(), 2);
    }
    HistoryConnection connection;
    QString error;
    QVERIFY2(connection.open(location, &error), qPrintable(error));
    const HistorySearch search(connection);
    HistoryQuery query;
    query.shipMmsi = text; // found as the text it is
    const QList<HistoryEntry> found = search.entries(query, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(found.size(), expected == text ? 1 : 0);
    const QList<HistoryEntry> all = search.entries(HistoryQuery{}, &error);
    QCOMPARE(all.size(), 2);
    const HistoryEntry& read = all.first().id == entry.id ? all.first() : all.last();
    QCOMPARE(read.technician, expected);
    QCOMPARE(read.port, expected);
    QCOMPARE(read.reason.text(), expected);
    QCOMPARE(read.bench, expected);
    QCOMPARE(read.shipsAfter->at(4), expected);
}

// The window and orvalo-cli on one bench write the same file at once.
void HistorySqliteTest::twoRecordersOnOneFile()
{
    const HistoryLocation location = fileAt(path(QStringLiteral("history.sqlite")));
    HistoryRecorder window(HistoryRecorder::Setup::forLocation(location));
    HistoryRecorder commandLine(HistoryRecorder::Setup::forLocation(location));
    QSignalSpy windowFlushed(&window, &HistoryRecorder::flushed);
    QSignalSpy commandLineFlushed(&commandLine, &HistoryRecorder::flushed);
    QSignalSpy problems(&window, &HistoryRecorder::problem);
    for (int n = 0; n < 100; ++n) {
        window.record(entryOn(QStringLiteral("211000001"), n));
        commandLine.record(entryOn(QStringLiteral("211000002"), n));
    }
    window.flush();
    commandLine.flush();
    QTRY_COMPARE_WITH_TIMEOUT(windowFlushed.size() + commandLineFlushed.size(), 2, 20000);
    QVERIFY(problems.isEmpty());
    HistoryConnection connection;
    QString error;
    QVERIFY2(connection.open(location, &error), qPrintable(error));
    const QStringList ids = storedIds(connection);
    QCOMPARE(ids.size(), 200);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 200);
}

// The shared history is a file in a folder that is not there yet, as a network drive that is
// not mounted: the entries wait in this computer's outbox, the technician is told once, and
// they are sent in order, once each, when the folder appears.
void HistorySqliteTest::outboxWhileTheSharedHistoryIsUnreachable()
{
    const QString sharedFolder = path(QStringLiteral("share"));
    HistoryRecorder::Setup setup;
    setup.local = fileAt(path(QStringLiteral("local.sqlite")));
    setup.shared = fileAt(sharedFolder + QStringLiteral("/history.sqlite"));
    setup.retryIntervalMs = 50;
    HistoryRecorder recorder(setup);
    QSignalSpy unreachable(&recorder, &HistoryRecorder::unreachable);
    QSignalSpy sent(&recorder, &HistoryRecorder::sent);
    QSignalSpy problem(&recorder, &HistoryRecorder::problem);

    QList<HistoryEntry> waiting;
    for (int n = 1; n <= 4; ++n)
        waiting << entryOn(QStringLiteral("21100000%1").arg(n), n);
    QVERIFY(recordAll(recorder, waiting.mid(0, 2)));
    QTest::qWait(300); // several tries from the timer
    QVERIFY(recordAll(recorder, waiting.mid(2)));
    QCOMPARE(unreachable.size(), 1);
    QCOMPARE(unreachable.first().first().toString(),
             QStringLiteral("History database unreachable: entries are kept on this computer "
                            "and sent later."));
    QVERIFY(sent.isEmpty());
    QVERIFY2(problem.isEmpty(), qPrintable(problem.value(0).value(0).toString()));
    {
        HistoryConnection local;
        QString error;
        QVERIFY2(local.open(setup.local, &error), qPrintable(error));
        QCOMPARE(HistoryStore(local).waitingCount(&error), 4);
    }

    // The third entry reached the shared history once before, but the answer was lost: it is
    // sent again and stored once. The share appears at once, with that entry in it.
    const QString preparing = path(QStringLiteral("preparing"));
    QVERIFY(QDir().mkpath(preparing));
    {
        HistoryConnection shared;
        QString error;
        QVERIFY2(shared.open(fileAt(preparing + QStringLiteral("/history.sqlite")), &error),
                 qPrintable(error));
        QVERIFY(HistoryStore(shared).add(waiting[2], HistoryStore::Sending::None, &error));
    }
    QVERIFY(QDir().rename(preparing, sharedFolder));
    QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 4, 10000);
    QStringList sentIds;
    for (const QList<QVariant>& signal : sent)
        sentIds << signal.first().toUuid().toString(QUuid::WithoutBraces);
    QCOMPARE(sentIds,
             (QStringList{idOf(waiting[0]), idOf(waiting[1]), idOf(waiting[2]), idOf(waiting[3])}));

    // It answers now: the next entry goes straight on, and nothing is told again.
    const HistoryEntry later = entryOn(QStringLiteral("211000009"), 9);
    QVERIFY(recordAll(recorder, {later}));
    QCOMPARE(sent.size(), 5);
    QCOMPARE(unreachable.size(), 1);
    QVERIFY(problem.isEmpty());

    HistoryConnection shared;
    QString error;
    QVERIFY2(shared.open(*setup.shared, &error), qPrintable(error));
    QCOMPARE(storedIds(shared), (QStringList{idOf(waiting[2]), idOf(waiting[0]), idOf(waiting[1]),
                                             idOf(waiting[3]), idOf(later)}));
    HistoryConnection local;
    QVERIFY2(local.open(setup.local, &error), qPrintable(error));
    QCOMPARE(HistoryStore(local).waitingCount(&error), 0);
    QCOMPARE(storedIds(local).size(), 5); // the bench keeps its own copy
}

void HistorySqliteTest::resolvesTheLocation_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected"); // describe(), or "error"

    const QString server = QStringLiteral("postgresql://anna@workshop/orvalo");
    QTest::newRow("the argument first") << server << "/tmp/environment.sqlite"
                                        << "/tmp/setting.sqlite" << server;
    QTest::newRow("then the environment") << "" << server << "/tmp/setting.sqlite" << server;
    QTest::newRow("then the setting")
        << ""
        << "  "
        << "/tmp/setting.sqlite"
        // A path from the root lies on the current drive on Windows (C:\tmp\setting.sqlite).
        << QDir::toNativeSeparators(
               QFileInfo(QStringLiteral("/tmp/setting.sqlite")).absoluteFilePath());
    QTest::newRow("then the default file")
        << ""
        << ""
        << "" << QDir::toNativeSeparators(HistoryLocation::defaultFilePath());
    QTest::newRow("a wrong argument is an error, not a fall-back")
        << "postgresql://anna:secret@workshop/orvalo" << server << ""
        << "error";
}

void HistorySqliteTest::resolvesTheLocation()
{
    QFETCH(QString, argument);
    QFETCH(QString, environment);
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    QString error;
    const std::optional<HistoryLocation> location =
        HistoryLocation::resolve(argument, environment, setting, &error);
    if (expected == QLatin1String("error")) {
        QVERIFY(!location);
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY2(location, qPrintable(error));
    QCOMPARE(location->describe(), expected);
    QCOMPARE(location->makeFolder,
             environment.isEmpty() && setting.trimmed().isEmpty() && argument.isEmpty());
}

void HistorySqliteTest::readsAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("options"); // or, when empty host and database, the error

    const QString defaults =
        QStringLiteral("connect_timeout=5;application_name=orvalo-service-tool");
    QTest::newRow("host") << "postgresql://anna@workshop/orvalo"
                          << "workshop" << -1 << "anna"
                          << "orvalo" << defaults;
    QTest::newRow("host and port, short scheme") << "postgres://anna@workshop:5433/orvalo"
                                                 << "workshop" << 5433 << "anna"
                                                 << "orvalo" << defaults;
    QTest::newRow("Unix socket folder") << "postgresql://anna@/orvalo?host=/run/postgresql"
                                        << "/run/postgresql" << -1 << "anna"
                                        << "orvalo" << defaults;
    QTest::newRow("TLS and a time-out")
        << "postgresql://anna@workshop/orvalo?sslmode=require&connect_timeout=2"
        << "workshop" << -1 << "anna"
        << "orvalo"
        << "sslmode=require;connect_timeout=2;application_name=orvalo-service-tool";
    QTest::newRow("a password is refused") << "postgresql://anna:s3cret@workshop/orvalo"
                                           << "" << -1 << ""
                                           << ""
                                           << "~/.pgpass";
    QTest::newRow("no database") << "postgresql://anna@workshop"
                                 << "" << -1 << ""
                                 << ""
                                 << "names no database";
    QTest::newRow("an option the tool does not know")
        << "postgresql://anna@workshop/orvalo?options=-csearch_path%3Devil"
        << "" << -1 << ""
        << ""
        << "does not know";
    QTest::newRow("a value that would add a connection option")
        << "postgresql://anna@workshop/orvalo?sslmode=disable%20password%3Dx"
        << "" << -1 << ""
        << ""
        << "is not a value for sslmode";
    QTest::newRow("another kind of address") << "mysql://anna@workshop/orvalo"
                                             << "" << -1 << ""
                                             << ""
                                             << "neither";
}

void HistorySqliteTest::readsAddresses()
{
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, database);
    QFETCH(QString, options);
    QString error;
    const std::optional<HistoryLocation> location = HistoryLocation::fromText(text, &error);
    if (database.isEmpty()) {
        QVERIFY(!location);
        QVERIFY2(error.contains(options), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("s3cret")), qPrintable(error));
        return;
    }
    QVERIFY2(location, qPrintable(error));
    QCOMPARE(location->kind, HistoryLocation::Kind::PostgreSql);
    QCOMPARE(location->host, host);
    QCOMPARE(location->port, port);
    QCOMPARE(location->user, user);
    QCOMPARE(location->database, database);
    QCOMPARE(location->connectOptions, options);
    // Read back from its description, it is the same location.
    QCOMPARE(HistoryLocation::fromText(location->describe(), &error)->host, host);
}

void HistorySqliteTest::exportsCsv()
{
    HistoryEntry entry = fullEntry();
    entry.reason =
        JobReason::plain(QStringLiteral("Programming failed! \"ShipID #3\", reads\n211999999"));
    const QList<QByteArray> lines = HistoryExport::csv({entry, entryOn({}, 1)}).split('\n');
    QCOMPARE(lines.size(), 5); // header, a row with a line end inside, a row, the last CR LF
    QVERIFY(lines[0].startsWith("Id,UTC time,Bench,Technician,Port,Tool version,Job,Result,"
                                "Reason,Own MMSI before,Own MMSI after,Firmware before,"
                                "Firmware after,ShipID #1 before,"));
    QVERIFY(lines[0].endsWith(",Update file,Update file version\r"));
    QCOMPARE(lines[0].count(','), 41);
    QCOMPARE(lines[1],
             idOf(entry).toUtf8() +
                 ",2026-12-14 09:33:42,bench-2,Jörg Lindqvist,/dev/ttyUSB0,2.3.0,Save,FAILED,"
                 "\"Programming failed! \"\"ShipID #3\"\", reads");
    QCOMPARE(lines[2],
             "211999999\",211538470,211538470,2.1,2.3,211220480,,,,,,,366000007,211220480,"
             "218004630,211999999,,,,,,OMB-100,C,1.07,2.3.0,2023-11,SN-004711,2,123456789,0042,"
             "010124,24EF568C,orvalo-2.3.qxy,2.3\r");
    QVERIFY(lines[3].endsWith(",Load,OK" + QByteArray(34, ',') + "\r"));
    QCOMPARE(lines[4], QByteArray());
}

// A technician's name, an update file's name or version line that a spreadsheet would run as
// a formula is exported as text (a leading "'"); MMSIs and versions stay as they are.
void HistorySqliteTest::exportsSafeForSpreadsheets()
{
    HistoryEntry entry = entryOn(QStringLiteral("211538470"), 1, HistoryEntry::Job::FirmwareUpdate);
    entry.technician = QStringLiteral("=HYPERLINK(\"http://x\",\"Anna\")");
    entry.updateFileName = QStringLiteral("+evil.qxy");
    entry.updateFileVersion = QStringLiteral("@SUM(1)");
    entry.firmwareBefore = QStringLiteral("2.3");
    const QByteArray row = HistoryExport::csv({entry}).split('\n').value(1);
    QVERIFY2(row.contains(",\"'=HYPERLINK(\"\"http://x\"\",\"\"Anna\"\")\","), row.constData());
    QVERIFY2(row.endsWith(",'+evil.qxy,'@SUM(1)\r"), row.constData());
    QVERIFY2(row.contains(",211538470,211538470,2.3,"), row.constData());
}

void HistorySqliteTest::exportsJson()
{
    HistoryEntry unknown = entryOn(QStringLiteral("211000001"), 7, HistoryEntry::Job::DkUpdate);
    unknown.result = HistoryEntry::Result::NotConfirmed;
    const QJsonObject json = HistoryExport::json(QList<HistoryEntry>{fullEntry(), unknown});
    // Through text and back, as a script reads it.
    const QJsonArray entries = QJsonDocument::fromJson(QJsonDocument(json).toJson())
                                   .object()[QStringLiteral("entries")]
                                   .toArray();
    QCOMPARE(entries.size(), 2);
    const QJsonObject full = entries[0].toObject();
    QCOMPARE(full[QStringLiteral("utc")].toString(), QStringLiteral("2026-12-14T09:33:42.125Z"));
    QCOMPARE(full[QStringLiteral("job")].toString(), QStringLiteral("save"));
    QCOMPARE(full[QStringLiteral("result")].toString(), QStringLiteral("failed"));
    QCOMPARE(full[QStringLiteral("technician")].toString(), QStringLiteral("Jörg Lindqvist"));
    // The reason in English, and its code for scripts.
    QCOMPARE(full[QStringLiteral("reason")].toString(),
             QStringLiteral("FAIL: Programming failed! ShipID #3 reads 211999999"));
    QCOMPARE(full[QStringLiteral("reasonCode")].toString(), QStringLiteral("programming-failed"));
    QCOMPARE(full[QStringLiteral("shipsAfter")].toArray().size(), 8);
    QCOMPARE(full[QStringLiteral("shipsAfter")].toArray()[1].toString(),
             QStringLiteral("218004630"));
    QCOMPARE(full[QStringLiteral("device")].toObject()[QStringLiteral("serialNumber")].toString(),
             QStringLiteral("SN-004711"));
    QCOMPARE(full[QStringLiteral("configuration")].toObject()[QStringLiteral("crc")].toString(),
             QStringLiteral("24EF568C"));
    const QJsonObject partial = entries[1].toObject();
    QCOMPARE(partial[QStringLiteral("job")].toString(), QStringLiteral("dk-update"));
    QCOMPARE(partial[QStringLiteral("result")].toString(), QStringLiteral("not-confirmed"));
    QVERIFY(partial[QStringLiteral("shipsBefore")].isNull());
    QVERIFY(partial[QStringLiteral("device")].isNull());
    QVERIFY(partial[QStringLiteral("configuration")].isNull());
}

// A healthy history where nothing can be written (a full disk, a read-only folder: here a file
// size limit of nothing, which even the WAL's shared-memory file cannot get past): searches
// read it as it is, and recording is told "cannot be written here", never "damaged". A history
// of version 2, which cannot be upgraded there, is read too, its reasons as their texts.
void HistorySqliteTest::healthyHistoryThatCannotBeWritten_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("current") << HistorySchema::CurrentVersion;
    QTest::newRow("version 2") << 2;
}

void HistorySqliteTest::healthyHistoryThatCannotBeWritten()
{
    QFETCH(int, version);
    {
        HistoryConnection connection;
        storeFixture(connection);
        if (version == 2) {
            // The same jobs as version 2 keeps them: a reason as its text only.
            QSqlQuery older(connection.database());
            for (const char* statement : {"ALTER TABLE history_jobs DROP COLUMN reason_code",
                                          "ALTER TABLE history_jobs DROP COLUMN reason_values",
                                          "UPDATE history_schema SET version = 2"})
                QVERIFY2(older.exec(QString::fromLatin1(statement)),
                         qPrintable(older.lastError().text()));
        }
    }
    const HistoryLocation location = fileAt(path(QStringLiteral("history.sqlite")));
    const QByteArray before = bytesOf(location.filePath);

#ifndef Q_OS_UNIX
    QSKIP("A file size limit of nothing is how a history that cannot be written is made here: "
          "POSIX only.");
#else
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    rlimit nothing = saved;
    nothing.rlim_cur = 0;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &nothing) == 0);
    const auto restore = qScopeGuard([&saved] { ::setrlimit(RLIMIT_FSIZE, &saved); });

    QString error;
    HistoryConnection writer;
    QVERIFY(!writer.open(location, &error));
    QCOMPARE(writer.lastFailure(), HistoryConnection::Failure::NotWritable);
    QVERIFY2(error.contains(QStringLiteral("cannot be written here")), qPrintable(error));
    QVERIFY2(!error.contains(QStringLiteral("damaged")), qPrintable(error));

    HistoryConnection reader;
    error.clear();
    QVERIFY2(reader.open(location, &error, HistoryConnection::Access::Read), qPrintable(error));
    QVERIFY(reader.readOnly());
    HistoryQuery query;
    query.ownMmsi = QStringLiteral("211000001");
    const QList<HistoryEntry> found = HistorySearch(reader).entries(query, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!found.isEmpty());
    for (const HistoryEntry& entry : found) {
        if (version == 2)
            QVERIFY(entry.reason.isEmpty() || entry.reason.code() == JobReason::Code::Plain);
    }
    reader.close();
    QCOMPARE(bytesOf(location.filePath), before);
#endif
}

QTEST_GUILESS_MAIN(HistorySqliteTest)
#include "tst_history_sqlite.moc"
