// The service history from the command line: every job orvalo-cli ends against the simulated
// beacon is found in the history afterwards with what the beacon held before and after it;
// "orvalo-cli history" lists and filters what is there; "orvalo-cli record" lists a beacon's
// earlier jobs; a shared database that does not answer is told once and the job still runs.
//
// The program runs as a child process with its history in the test's folder (ORVALO_DATABASE);
// the simulator runs in this test's event loop, which QTest::qWaitFor keeps going.
#include "history/HistoryConnection.h"
#include "history/HistoryExport.h"
#include "history/HistorySearch.h"
#include "history/HistoryStore.h"
#include "i18n/Translations.h"
#include "sim/BeaconSimulator.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>

#include <unistd.h>

namespace {

const QString OwnMmsi = QStringLiteral("211234567");
const QString ShipA = QStringLiteral("211220480");
const QString ShipB = QStringLiteral("218004630");
// Has single and double quotes, a semicolon and an SQL comment. Put into a statement as it is, it
// would end the string and start a command of its own; bound as a value it is only a name.
const QString Hostile = QStringLiteral("Robert'); DROP TABLE jobs; -- \"O'Brien\"");

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// An unreadable file gives an empty array, so the searches for text in it fail in the test that
// asked.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "job:result" of each entry, oldest first.
QStringList jobsOf(const QList<HistoryEntry>& newestFirst)
{
    // Each entry is put in front of the ones before it, which turns the newest-first list around:
    // Save, Load becomes "load:ok", "save:ok".
    QStringList jobs;
    for (const HistoryEntry& entry : newestFirst)
        jobs.prepend(HistoryEntry::jobText(entry.job) + QLatin1Char(':') +
                     HistoryEntry::resultText(entry.result));
    return jobs;
}

// Keeps two cases apart: no list of ships known gives "<unknown>", while a known list with slot 1
// free gives an empty string.
QString slotOne(const std::optional<HistoryEntry::Ships>& ships)
{
    return ships ? (*ships)[0] : QStringLiteral("<unknown>");
}

} // namespace

// The simulator and the history file are new for each test and each data row; the folder, the home
// in it and the input files serve the whole class. The tests check the program from outside,
// through its exit code and output, and then read the history file with the history classes
// directly.
class TestCliHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void jobsAreRecorded_data();
    void jobsAreRecorded();
    void historyCommand_data();
    void historyCommand();
    void historyExports();
    void recordListsEarlierJobsAndHostileTextsStayText();
    void reasonsInTheReadersLanguage();
    void unreachableDatabaseIsToldOnce();

private:
    struct Run {
        // Stays -1 for a program that crashed or had to be killed, which no test expects.
        int exitCode = -1;
        QString out;
        QString err;
        // Both outputs together, for the message of a failed check: the cause is often on the
        // stream that was not being compared.
        QString both() const { return out + QStringLiteral("\n--- stderr:\n") + err; }
    };
    // Runs orvalo-cli to its end; "PORT" stands for the simulator's port, "FILES/" for the
    // test's folder.
    Run run(QStringList arguments, const QString& database = QString());
    QString path(const QString& name) const { return m_files.filePath(name); }
    QString historyFile() const { return path(QStringLiteral("history.sqlite")); }
    QList<HistoryEntry> history(const HistoryQuery& query = {});
    void seed(const QList<HistoryEntry>& entries);

    // Lives as long as the class. init() removes only the history file from it, so fw.qxy and
    // password.txt remain for every test.
    QTemporaryDir m_files;
    // The home folder the program sees. It is apart from the test's own history file, so a
    // history.sqlite found below it was made by the program itself.
    QString m_home;
    // A new simulator for each test, so that ships, overrides and silence set by one test do not
    // reach the next.
    std::unique_ptr<BeaconSimulator> m_beacon;
};

// Prepares once what every run needs: the home folder, the update file and the password file.
void TestCliHistory::initTestCase()
{
    QVERIFY(m_files.isValid());
    m_home = path(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(m_home));
    // Does for this process what XDG_CONFIG_HOME does for the child in run(): settings are read
    // and written below the test's home and not in those of the person running the tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home);
    // The version named in this file, 2.4.1, is what jobsAreRecorded expects as the update file's
    // version. It has to differ from the one set with setFlashedVersion, or the test could not
    // tell which of the two was recorded.
    QVERIFY(writeFile(path(QStringLiteral("fw.qxy")),
                      "Orvalo MOB firmware\r\nSWver: 2.4.1\r\n\r\n" + QByteArray(32, '\xE0') +
                          QByteArray(1552 + 300, '\x11')));
    QVERIFY(writeFile(path(QStringLiteral("password.txt")), "marlin7Q\n"));
}

// Puts the history and the beacon back to a known start: no entries, own MMSI set, one ship in
// slot 1. Runs before every test and every data row.
void TestCliHistory::init()
{
    // SQLite may keep recent changes in the -wal file and its index in -shm, so these go together
    // with the database. Nothing is there before the first test, which is why the results of
    // remove() are not checked.
    QFile::remove(historyFile());
    QFile::remove(historyFile() + QStringLiteral("-wal"));
    QFile::remove(historyFile() + QStringLiteral("-shm"));
    m_beacon = std::make_unique<BeaconSimulator>();
    // The simulator has to be started before run(), which asks it for the port name that stands in
    // for "PORT".
    QVERIFY2(m_beacon->start(), qPrintable(m_beacon->errorString()));
    m_beacon->setOwnMmsi(OwnMmsi);
    // Once flashed, the beacon reports a version of its own: the history keeps what it says,
    // not what the update file claims (2.4.1).
    m_beacon->setFlashedVersion(QStringLiteral("2.4.2"));
    BeaconSimulator::Ships ships;
    ships[0] = ShipA;
    m_beacon->setShips(ships);
}

// Qt Test calls this after failed tests too, so the simulated port is gone before the next one is
// made.
void TestCliHistory::cleanup()
{
    m_beacon.reset();
}

// Starts the program with an environment of its own and keeps this process's event loop going
// until it ends. An empty database argument means the history file in the test's folder.
TestCliHistory::Run TestCliHistory::run(QStringList arguments, const QString& database)
{
    // The pattern covers the whole argument, so only one that is exactly "PORT" is replaced. The
    // pattern below is tied to the start alone, because a file name follows "FILES/".
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^PORT$")), m_beacon->portName());
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^FILES/")),
                               m_files.path() + QLatin1Char('/'));
    QProcess process;
    // Starts from the real environment, so that whatever the program needs in order to load is
    // still there, and then changes only what leads to the user's own files.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home);
    // Without this variable the data folder is looked up below HOME, which is the test's home. If
    // it stayed set, a local history would land in the user's real data folder, and
    // unreachableDatabaseIsToldOnce would not find it.
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.insert(QStringLiteral("ORVALO_DATABASE"),
                       database.isEmpty() ? historyFile() : database);
    process.setProcessEnvironment(environment);
    // Runs in the child before the program starts. A session of its own has no controlling
    // terminal, so the program cannot put a question to whoever runs the tests. With the null
    // device as input, a question gets no answer at all.
    process.setChildProcessModifier([] { ::setsid(); });
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(ORVALO_CLI_PATH), arguments);
    Run result;
    // waitForFinished() would stop this event loop, and with it the simulator the program is
    // waiting for. Each poll reads before it looks at the state; the state changes in the event
    // loop, between polls, so the poll that sees the end has already taken the last output.
    const bool ended = QTest::qWaitFor(
        [&] {
            result.out += QString::fromUtf8(process.readAllStandardOutput());
            result.err += QString::fromUtf8(process.readAllStandardError());
            return process.state() == QProcess::NotRunning;
        },
        30000);
    // After 30 seconds the program is killed. That does not count as a normal exit, so the exit
    // code below becomes -1 and the test fails instead of hanging.
    if (!ended) {
        process.kill();
        process.waitForFinished(2000);
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

// Reads the test's history file over a connection of its own, newest entry first, so first() is
// the last job. Trouble is only a warning and an empty or short list; the caller's comparison is
// what fails then.
QList<HistoryEntry> TestCliHistory::history(const HistoryQuery& query)
{
    HistoryConnection connection;
    QString error;
    HistoryLocation location;
    location.filePath = historyFile();
    if (!connection.open(location, &error)) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    const QList<HistoryEntry> entries = HistorySearch(connection).entries(query, &error);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return entries;
}

// Stores entries straight into the file the program will use, so it must be called before run(). A
// failed check in here leaves only this helper; the test goes on but is still reported as failed.
void TestCliHistory::seed(const QList<HistoryEntry>& entries)
{
    HistoryConnection connection;
    QString error;
    HistoryLocation location;
    location.filePath = historyFile();
    QVERIFY2(connection.open(location, &error), qPrintable(error));
    QVERIFY2(HistoryStore(connection).add(entries, HistoryStore::Sending::None, &error),
             qPrintable(error));
}

// ---- Every job a command ends ------------------------------------------------------------------

enum class Setup { Answering, Silent, ReadBackDiffers, RestartSilent };

void TestCliHistory::jobsAreRecorded_data()
{
    // The arguments may hold the "PORT" and "FILES/" placeholders, since the simulator has no port
    // yet that a table could name.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("jobs"); // oldest first
    // Of the last job:
    QTest::addColumn<QString>("ownBefore");
    QTest::addColumn<QString>("ownAfter");
    QTest::addColumn<QString>("firmwareAfter");
    QTest::addColumn<QString>("slotOneBefore");
    QTest::addColumn<QString>("slotOneAfter");

    const QString port = QStringLiteral("--port");
    const QString portName = QStringLiteral("PORT");
    // The text slotOne() gives when no list of ships was recorded, as opposed to an empty string
    // for a free slot.
    const QString unknown = QStringLiteral("<unknown>");
    const QString admin = QStringLiteral("--admin-password-file");
    const QString password = QStringLiteral("FILES/password.txt");
    // A Load is what first tells the beacon's state, so everything before it is unknown and
    // everything after it is filled in.
    QTest::newRow("read: Load") << QStringList{QStringLiteral("read"), port, portName}
                                << Setup::Answering << 0 << QStringList{QStringLiteral("load:ok")}
                                << QString() << OwnMmsi << QStringLiteral("2.3") << unknown
                                << ShipA;
    // A read without an answer exits with 2 and is still kept as a job, with nothing known about
    // the beacon on either side.
    QTest::newRow("read: no answer")
        << QStringList{QStringLiteral("read"), port, portName} << Setup::Silent << 2
        << QStringList{QStringLiteral("load:no-answer")} << QString() << QString() << QString()
        << unknown << unknown;
    // One command leaves two entries. The Save has its "before" from the Load, ShipA in slot 1,
    // and its "after" from reading the beacon back, ShipB.
    QTest::newRow("write: Load, then Save")
        << QStringList{QStringLiteral("write"), port, portName, QStringLiteral("--ship"),
                       QStringLiteral("1=") + ShipB}
        << Setup::Answering << 0
        << QStringList{QStringLiteral("load:ok"), QStringLiteral("save:ok")} << OwnMmsi << OwnMmsi
        << QStringLiteral("2.3") << ShipA << ShipB;
    // The program writes slot 5 and the simulator answers with another number for it. The entry
    // then claims nothing about the state afterwards: own MMSI, firmware and ships stay empty or
    // unknown, while the "before" from the Load is kept.
    QTest::newRow("write: read-back differs")
        << QStringList{QStringLiteral("write"), port, portName, QStringLiteral("--ship"),
                       QStringLiteral("5=") + ShipB}
        << Setup::ReadBackDiffers << 1
        << QStringList{QStringLiteral("load:ok"), QStringLiteral("save:failed")} << OwnMmsi
        << QString() << QString() << ShipA << unknown;
    // A Save declined at its question sent nothing: it is no job, only the Load before it is.
    QTest::newRow("write: questioned and declined")
        << QStringList{QStringLiteral("write"), port, portName, QStringLiteral("--ship"),
                       QStringLiteral("2=972123456")}
        << Setup::Answering << 3 << QStringList{QStringLiteral("load:ok")} << QString() << OwnMmsi
        << QStringLiteral("2.3") << unknown << ShipA;
    QTest::newRow("update: confirmed")
        << QStringList{QStringLiteral("update"), port, portName, QStringLiteral("FILES/fw.qxy")}
        << Setup::Answering << 0 << QStringList{QStringLiteral("firmware-update:ok")} << QString()
        << QString() << QStringLiteral("2.4.2") << unknown << unknown;
    // The beacon does not come back after the update, so the firmware afterwards stays empty. The
    // version of the update file must not be filled in as a guess.
    QTest::newRow("update: not confirmed")
        << QStringList{QStringLiteral("update"), port, portName, QStringLiteral("FILES/fw.qxy")}
        << Setup::RestartSilent << 1 << QStringList{QStringLiteral("firmware-update:not-confirmed")}
        << QString() << QString() << QString() << unknown << unknown;
    // This update changes the own MMSI as well: 211234567 before, 972234567 after, with the last
    // six digits the same. The ships are not read, so they stay unknown.
    QTest::newRow("dk-update") << QStringList{QStringLiteral("dk-update"), port, portName,
                                              QStringLiteral("FILES/fw.qxy")}
                               << Setup::Answering << 0
                               << QStringList{QStringLiteral("dk-update:ok")} << OwnMmsi
                               << QStringLiteral("972234567") << QStringLiteral("2.4.2") << unknown
                               << unknown;
    QTest::newRow("device-info") << QStringList{QStringLiteral("device-info"), port, portName,
                                                admin, password}
                                 << Setup::Answering << 0
                                 << QStringList{QStringLiteral("device-information:ok")}
                                 << QString() << QString() << QStringLiteral("2.3") << unknown
                                 << unknown;
    QTest::newRow("config-write") << QStringList{QStringLiteral("config-write"),
                                                 port,
                                                 portName,
                                                 admin,
                                                 password,
                                                 QStringLiteral("--hw-rev"),
                                                 QStringLiteral("2"),
                                                 QStringLiteral("--serial"),
                                                 QStringLiteral("123456789"),
                                                 QStringLiteral("--model"),
                                                 QStringLiteral("0042"),
                                                 QStringLiteral("--date"),
                                                 QStringLiteral("010124")}
                                  << Setup::Answering << 0
                                  << QStringList{QStringLiteral("configuration-write:ok")}
                                  << QString() << QString() << QString() << unknown << unknown;
}

// Sets the beacon up as the row asks, runs one command and compares the exit code, the list of
// jobs and then the details of the last one.
void TestCliHistory::jobsAreRecorded()
{
    QFETCH(QStringList, arguments);
    QFETCH(Setup, setup);
    QFETCH(int, exitCode);
    QFETCH(QStringList, jobs);
    QFETCH(QString, ownBefore);
    QFETCH(QString, ownAfter);
    QFETCH(QString, firmwareAfter);
    QFETCH(QString, slotOneBefore);
    QFETCH(QString, slotOneAfter);

    switch (setup) {
    case Setup::Answering:
        break;
    case Setup::Silent:
        m_beacon->setSilent(true);
        break;
    case Setup::ReadBackDiffers:
        // Slots count from 0 here and from 1 on the command line, so index 4 is the slot that "5="
        // writes.
        m_beacon->setSlotOverride(4, QStringLiteral("211999999"));
        break;
    case Setup::RestartSilent:
        m_beacon->setRestartSilent(true);
        break;
    }
    const Run cli = run(arguments);
    QVERIFY2(cli.exitCode == exitCode, qPrintable(cli.both()));

    // The program stored its entries before it exited.
    const QList<HistoryEntry> entries = history();
    // Also guards the line below: no row expects an empty list, so an empty history ends the test
    // here, before first() is called on it.
    QCOMPARE(jobsOf(entries), jobs);
    const HistoryEntry& last = entries.first();
    QCOMPARE(last.port, m_beacon->portName());
    // The program runs on this machine, so the bench it records has to be this machine's host
    // name.
    QCOMPARE(last.bench, QSysInfo::machineHostName());
    QCOMPARE(last.ownMmsiBefore, ownBefore);
    QCOMPARE(last.ownMmsiAfter, ownAfter);
    QCOMPARE(last.firmwareAfter, firmwareAfter);
    QCOMPARE(slotOne(last.shipsBefore), slotOneBefore);
    QCOMPARE(slotOne(last.shipsAfter), slotOneAfter);
    // Holds in both directions: a job that went well has no reason, and any other result must come
    // with one.
    QCOMPARE(last.reason.isEmpty(), last.result == HistoryEntry::Result::Ok);
    // The limit of 60 seconds leaves room for a run that takes the full 30 seconds run() allows.
    QVERIFY(last.utc.isValid() && last.utc.secsTo(QDateTime::currentDateTimeUtc()) < 60);

    // The part before the colon: "dk-update:ok" gives "dk-update".
    const QString job = jobs.last().section(QLatin1Char(':'), 0, 0);
    if (job == QLatin1String("firmware-update") || job == QLatin1String("dk-update")) {
        // The name is kept without its folder. The version is the one the file states, 2.4.1,
        // although the beacon reported 2.4.2 afterwards; the entry holds both.
        QCOMPARE(last.updateFileName, QStringLiteral("fw.qxy"));
        QCOMPARE(last.updateFileVersion, QStringLiteral("2.4.1"));
    }
    if (job == QLatin1String("device-information")) {
        // The device is optional, so its presence is checked before it is used; the same goes for
        // the configuration below.
        QVERIFY(last.device);
        QCOMPARE(last.device->serialNumber, QStringLiteral("SNR-123456789"));
    }
    if (job == QLatin1String("configuration-write")) {
        QVERIFY(last.configuration);
        QCOMPARE(last.configuration->serialNumber, QStringLiteral("123456789"));
        QCOMPARE(last.configuration->crc, QStringLiteral("24EF568C"));
    }
}

// ---- orvalo-cli history ------------------------------------------------------------------------

namespace {

// A finished Save that changed slot 1 from ShipA to ShipB, with the own MMSI and the firmware the
// same before and after. Time, technician and the values the filters look at come from the caller.
HistoryEntry seeded(const QString& technician, const QString& utc, const QString& own,
                    const QString& firmware, const QString& serial)
{
    HistoryEntry entry = HistoryEntry::forJob(HistoryEntry::Job::Save);
    entry.utc = QDateTime::fromString(utc, Qt::ISODate);
    // The text has no offset, so it was read as local time. Setting the zone keeps 10:00 and calls
    // it UTC; converting to UTC would shift it by the offset of the machine the tests run on.
    entry.utc.setTimeZone(QTimeZone::utc());
    entry.technician = technician;
    entry.port = QStringLiteral("/dev/ttyUSB0");
    entry.result = HistoryEntry::Result::Ok;
    entry.ownMmsiBefore = own;
    entry.ownMmsiAfter = own;
    entry.firmwareBefore = firmware;
    entry.firmwareAfter = firmware;
    HistoryEntry::Ships ships;
    ships[0] = ShipA;
    entry.shipsBefore = ships;
    ships[0] = ShipB;
    entry.shipsAfter = ships;
    // Without a serial number the entry has no device at all, so a search by serial has nothing to
    // compare in it.
    if (!serial.isEmpty())
        entry.device = HistoryEntry::Device{{}, {}, {}, firmware, {}, serial};
    return entry;
}

// Three jobs, oldest first, made once on first use. The tests pick them by index, so the order
// matters: 0 is Anna, 1 is Bo, 2 is Cem. The program lists them the other way round.
const QList<HistoryEntry>& seededEntries()
{
    static const QList<HistoryEntry> entries = {
        seeded(QStringLiteral("Anna"), QStringLiteral("2025-03-01T10:00:00"), OwnMmsi,
               QStringLiteral("2.1"), QStringLiteral("SNR-000000001")),
        seeded(QStringLiteral("Bo"), QStringLiteral("2026-05-02T11:00:00"),
               QStringLiteral("972123456"), QStringLiteral("2.1"), QString()),
        seeded(QStringLiteral("Cem"), QStringLiteral("2026-11-03T12:00:00"), OwnMmsi,
               QStringLiteral("2.3"), QString()),
    };
    return entries;
}

} // namespace

void TestCliHistory::historyCommand_data()
{
    QTest::addColumn<QStringList>("filter");
    QTest::addColumn<int>("exitCode");
    // Each seeded job has a technician of its own, so the names alone tell which jobs were listed
    // and in which order.
    QTest::addColumn<QStringList>("technicians"); // the lines' jobs, newest first

    QTest::newRow("everything") << QStringList{} << 0
                                << QStringList{QStringLiteral("Cem"), QStringLiteral("Bo"),
                                               QStringLiteral("Anna")};
    // Bo's job was on a beacon with another own MMSI, so only Cem and Anna are left.
    QTest::newRow("--mmsi") << QStringList{QStringLiteral("--mmsi"), OwnMmsi} << 0
                            << QStringList{QStringLiteral("Cem"), QStringLiteral("Anna")};
    QTest::newRow("--serial") << QStringList{QStringLiteral("--serial"),
                                             QStringLiteral("SNR-000000001")}
                              << 0 << QStringList{QStringLiteral("Anna")};
    QTest::newRow("--firmware") << QStringList{QStringLiteral("--firmware"), QStringLiteral("2.1")}
                                << 0 << QStringList{QStringLiteral("Bo"), QStringLiteral("Anna")};
    // The date given is included: Bo's job at 11:00 on that very day is listed.
    QTest::newRow("--since") << QStringList{QStringLiteral("--since"), QStringLiteral("2026-05-02")}
                             << 0 << QStringList{QStringLiteral("Cem"), QStringLiteral("Bo")};
    // Filters narrow each other down. Firmware 2.1 leaves Bo and Anna, and the date then drops
    // Anna's job of 2025.
    QTest::newRow("filters together")
        << QStringList{QStringLiteral("--firmware"), QStringLiteral("2.1"),
                       QStringLiteral("--since"), QStringLiteral("2026-01-01")}
        << 0 << QStringList{QStringLiteral("Bo")};
    // Finding nothing is not an error: the exit code stays 0.
    QTest::newRow("no match") << QStringList{QStringLiteral("--mmsi"), QStringLiteral("211000000")}
                              << 0 << QStringList{};
    // The date has to be written year first, as in 2026-05-02; any row with exit code 3 is a
    // refused command line.
    QTest::newRow("bad date") << QStringList{QStringLiteral("--since"),
                                             QStringLiteral("14.12.2026")}
                              << 3 << QStringList{};
    QTest::newRow("--json and --csv")
        << QStringList{QStringLiteral("--json"), QStringLiteral("--csv")} << 3 << QStringList{};
}

void TestCliHistory::historyCommand()
{
    QFETCH(QStringList, filter);
    QFETCH(int, exitCode);
    QFETCH(QStringList, technicians);

    // The history is filled for the refused command lines too, so their empty output comes from
    // the refusal and not from an empty history.
    seed(seededEntries());
    const Run cli = run(QStringList{QStringLiteral("history")} + filter);
    QVERIFY2(cli.exitCode == exitCode, qPrintable(cli.both()));
    const QStringList lines = cli.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Each job takes exactly one line. The sizes have to agree before the loop, which uses one
    // index for both lists.
    QCOMPARE(lines.size(), technicians.size());
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // The blanks on both sides make the name count only as a column of its own, not as part of
        // a longer word.
        QVERIFY2(lines[index].contains(QLatin1Char(' ') + technicians[index] + QLatin1Char(' ')),
                 qPrintable(cli.both()));
    }
    // The message goes to the error stream, so a script reading the output sees nothing rather
    // than a sentence it would take for a job.
    if (exitCode == 0 && technicians.isEmpty())
        QCOMPARE(cli.err.trimmed(), QStringLiteral("No jobs found."));
    if (exitCode == 3)
        QVERIFY(cli.out.isEmpty());
    // A line tells what the job changed.
    if (!technicians.isEmpty())
        QVERIFY2(lines.first().contains(QStringLiteral("ShipID #1 ") + ShipA +
                                        QStringLiteral(" -> ") + ShipB),
                 qPrintable(lines.first()));
}

void TestCliHistory::historyExports()
{
    seed(seededEntries());
    const Run json = run(
        {QStringLiteral("history"), QStringLiteral("--mmsi"), OwnMmsi, QStringLiteral("--json")});
    QVERIFY2(json.exitCode == 0, qPrintable(json.both()));
    const QJsonArray entries = QJsonDocument::fromJson(json.out.toUtf8())
                                   .object()
                                   .value(QStringLiteral("entries"))
                                   .toArray();
    QCOMPARE(entries.size(), 2);
    // The newest match comes first, which is Cem, index 2 of the seeds. The expected object is
    // made from the seed itself and not from what was stored, so a value lost in the database
    // shows up as a difference.
    QCOMPARE(entries.at(0).toObject(), HistoryExport::json(seededEntries().at(2)));

    const Run csv = run({QStringLiteral("history"), QStringLiteral("--firmware"),
                         QStringLiteral("2.1"), QStringLiteral("--csv")});
    QVERIFY2(csv.exitCode == 0, qPrintable(csv.both()));
    // Compares the complete output, so nothing else may be printed among the CSV. Bo is newer than
    // Anna, hence index 1 before 0.
    QCOMPARE(csv.out.toUtf8(), HistoryExport::csv({seededEntries().at(1), seededEntries().at(0)}));

    // Nothing found: an empty list for a script, not a message.
    const Run none = run({QStringLiteral("history"), QStringLiteral("--mmsi"),
                          QStringLiteral("211000000"), QStringLiteral("--json")});
    QVERIFY2(none.exitCode == 0, qPrintable(none.both()));
    QCOMPARE(QJsonDocument::fromJson(none.out.toUtf8()).object(),
             QJsonObject({{QStringLiteral("entries"), QJsonArray()}}));
}

// ---- orvalo-cli record -------------------------------------------------------------------------

void TestCliHistory::recordListsEarlierJobsAndHostileTextsStayText()
{
    // Anna's job has the simulator's own MMSI, which makes it an earlier job of the beacon the
    // record is made for.
    seed({seededEntries().at(0)});
    const Run cli = run({QStringLiteral("record"), QStringLiteral("--port"), QStringLiteral("PORT"),
                         QStringLiteral("--out"), QStringLiteral("FILES/record.pdf"),
                         QStringLiteral("--technician"), Hostile});
    QVERIFY2(cli.exitCode == 0, qPrintable(cli.both()));
    // Only the PDF was named in the command; the page with the same base name lies next to it and
    // can be searched as text.
    const QString html = QString::fromUtf8(fileBytes(path(QStringLiteral("record.html"))));
    QVERIFY(html.contains(QStringLiteral("Jobs on this beacon")));
    // The earlier visit (Anna's Save, with what it changed), then this run's Load, once.
    const qsizetype earlier = html.indexOf(QStringLiteral("Anna"));
    const QString loadCell = QStringLiteral("<td class=\"job\">Load</td>");
    // Searching from Anna's position onward finds a Load only if it is listed after her job, so
    // this also checks that the record runs from old to new.
    const qsizetype load = html.indexOf(loadCell, earlier);
    QVERIFY2(earlier > 0 && load > earlier, qPrintable(html));
    // This run's own Load is in the history as well as in the run, and must not be listed twice.
    QCOMPARE(html.count(loadCell), 1);
    QVERIFY(html.contains(QStringLiteral("ShipID #1 ") + ShipA + QStringLiteral(" → ") + ShipB));

    // The technician's name went in as text: the table is there, and the name is as typed.
    const QList<HistoryEntry> entries = history();
    // Anna's job and the Load of this run: making a record adds no entry beyond that Load.
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.first().technician, Hostile);
    const Run listed = run({QStringLiteral("history"), QStringLiteral("--json")});
    QVERIFY2(listed.exitCode == 0, qPrintable(listed.both()));
    // JSON escapes the double quotes in the name, so only a part without them is looked for. That
    // the list comes back at all shows the jobs table is still there.
    QVERIFY(listed.out.contains(QStringLiteral("DROP TABLE jobs")));
}

// ---- One history, read in each bench's language ------------------------------------------------

// A history written by a German bench and read by a Danish one: the reasons in Danish, in the
// list of jobs and in the service record. A reason an older version kept as its text stays as
// it was written.
void TestCliHistory::reasonsInTheReadersLanguage()
{
    HistoryEntry older = HistoryEntry::forJob(HistoryEntry::Job::Load);
    older.utc = QDateTime(QDate(2025, 3, 1), QTime(10, 0), QTimeZone::utc());
    older.result = HistoryEntry::Result::NoAnswer;
    older.ownMmsiBefore = OwnMmsi;
    // A reason kept as plain text has no code to translate, so it has to come out the same in
    // every language.
    older.reason = JobReason::plain(QStringLiteral("Keine Antwort (alte Version)"));
    seed({older});

    // Makes two German entries with a reason: a read that gets no answer, and after it a Save
    // whose read-back differs in slot 5.
    m_beacon->setSilent(true);
    Run german = run({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("read"),
                      QStringLiteral("--port"), QStringLiteral("PORT")});
    QVERIFY2(german.exitCode == 2, qPrintable(german.both()));
    m_beacon->setSilent(false);
    m_beacon->setSlotOverride(4, QStringLiteral("211999999"));
    german = run({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("write"),
                  QStringLiteral("--port"), QStringLiteral("PORT"), QStringLiteral("--ship"),
                  QStringLiteral("5=") + ShipB});
    QVERIFY2(german.exitCode == 1, qPrintable(german.both()));

    // These two codes belong to the jobs above. Their texts are worked out here in both languages,
    // so the test does not repeat the wording.
    const JobReason noAnswer(JobReason::Code::NoInformation);
    const JobReason failed(JobReason::Code::ProgrammingFailed);
    QStringList inGerman;
    QStringList inDanish;
    {
        // The texts are taken while this object exists. The block ends it before the Danish one is
        // made, so the two languages do not overlap.
        const Translations translations(QStringLiteral("de"));
        inGerman = {noAnswer.text(), failed.text()};
    }
    {
        const Translations translations(QStringLiteral("da"));
        inDanish = {noAnswer.text(), failed.text()};
    }
    // If a translation were missing, both lists could hold the same text, and the search for
    // Danish without German below would mean nothing.
    QVERIFY(inGerman.first() != inDanish.first() && inGerman.last() != inDanish.last());

    const Run listed =
        run({QStringLiteral("--lang"), QStringLiteral("da"), QStringLiteral("history")});
    QVERIFY2(listed.exitCode == 0, qPrintable(listed.both()));
    for (const QString& danish : inDanish)
        QVERIFY2(listed.out.contains(danish), qPrintable(danish + QLatin1Char('\n') + listed.out));
    for (const QString& text : inGerman)
        QVERIFY2(!listed.out.contains(text), qPrintable(text + QLatin1Char('\n') + listed.out));
    // The old German sentence must still be there, although the list is in Danish.
    QVERIFY2(listed.out.contains(older.reason.text()), qPrintable(listed.out));

    m_beacon->setSlotOverride(4, QString());
    const Run record =
        run({QStringLiteral("--lang"), QStringLiteral("da"), QStringLiteral("record"),
             QStringLiteral("--port"), QStringLiteral("PORT"), QStringLiteral("--out"),
             QStringLiteral("FILES/record.pdf")});
    QVERIFY2(record.exitCode == 0, qPrintable(record.both()));
    const QString html = QString::fromUtf8(fileBytes(path(QStringLiteral("record.html"))));
    // Only the failed Save is looked for. The read without an answer learned no own MMSI that
    // could tie it to this beacon. The page holds escaped text, so the expected text is escaped in
    // the same way.
    QVERIFY2(html.contains(inDanish.last().toHtmlEscaped()), qPrintable(html));
    QVERIFY2(!html.contains(inGerman.last().toHtmlEscaped()), qPrintable(html));
    QVERIFY2(html.contains(older.reason.text().toHtmlEscaped()), qPrintable(html));
}

// ---- A shared database that does not answer ----------------------------------------------------

void TestCliHistory::unreachableDatabaseIsToldOnce()
{
    // A socket folder where no server listens.
    const QString noServer = path(QStringLiteral("no-server"));
    // The folder exists but is empty. PostgreSQL's client library takes a host that starts with a
    // slash as a folder of sockets, so the attempt fails at once and without any network.
    QVERIFY(QDir().mkpath(noServer));
    const QString address = QStringLiteral("postgresql://orvalo@/orvalo?host=%1").arg(noServer);
    const Run cli = run({QStringLiteral("write"), QStringLiteral("--port"), QStringLiteral("PORT"),
                         QStringLiteral("--ship"), QStringLiteral("2=") + ShipB},
                        address);
    // The job ran as ever.
    QVERIFY2(cli.exitCode == 0, qPrintable(cli.both()));
    // Index 1 is ShipID #2. Asking the simulator itself shows that the beacon was really written,
    // not just that the program said so.
    QCOMPARE(m_beacon->ships()[1], ShipB);
    // The command ends two jobs, a Load and a Save, and the database fails for both, yet the
    // message may appear only once.
    QCOMPARE(cli.err.count(QStringLiteral("History database unreachable: entries are kept on this "
                                          "computer and sent later.")),
             1);

    // Its entries wait in this computer's file, to be sent later.
    QString localFile;
    // With XDG_DATA_HOME removed, the program's data folder lies in a hidden folder below its
    // home, which the search enters only with the Hidden flag.
    QDirIterator found(m_home, {QStringLiteral("history.sqlite")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    if (found.hasNext())
        localFile = found.next();
    QVERIFY2(!localFile.isEmpty(), "no history file in the program's home");
    HistoryConnection connection;
    QString error;
    HistoryLocation location;
    location.filePath = localFile;
    QVERIFY2(connection.open(location, &error), qPrintable(error));
    // The Load and the Save of the one write command.
    QCOMPARE(HistoryStore(connection).waitingCount(&error), qsizetype(2));
    // Closed before the program is started again, since it will open the same file.
    connection.close();

    // "history" tries to send them first; the server still does not answer: it says so (4),
    // and lists what waits here, marked as not yet shared.
    const Run listed = run({QStringLiteral("history"), QStringLiteral("--mmsi"), OwnMmsi}, address);
    // Exit code 4 tells a script that the list may lack jobs from other benches; the list itself
    // is printed all the same.
    QVERIFY2(listed.exitCode == 4, qPrintable(listed.both()));
    // Both waiting entries have the beacon's own MMSI, so the filter keeps them and each line has
    // to carry the mark.
    QCOMPARE(listed.out.count(QStringLiteral("(not yet shared)")), 2);
    QVERIFY2(listed.out.contains(QStringLiteral("Save")), qPrintable(listed.both()));
    const Run json = run({QStringLiteral("history"), QStringLiteral("--json")}, address);
    const QJsonArray entries =
        QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("entries")).toArray();
    // Checked before the loop, which would pass on an empty list without looking at anything.
    QCOMPARE(entries.size(), 2);
    for (const QJsonValue& entry : entries)
        QVERIFY(entry.toObject().value(QStringLiteral("notYetShared")).toBool());
}

// Needs no display: the main function makes a QCoreApplication, whose event loop is enough for the
// child process and the simulator.
QTEST_GUILESS_MAIN(TestCliHistory)
#include "tst_clihistory.moc"
