// orvalo-cli as a technician or a production script runs it, against the simulated beacon on a
// pseudo-terminal: each command's output and exit code, and the wire as the beacon saw it.
//
// The program runs as a child process; the simulator runs here, in this test's event loop. So
// the child is waited for with QTest::qWaitFor, which keeps that loop (and the beacon) going.
#include "admin/AdminPassword.h"
#include "crew/CrewReport.h"
#include "sim/BeaconSimulator.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <QElapsedTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds each command to its exit code, its text on stdout and stderr, and what the simulator
// received or holds afterwards. A fresh beacon is made for each test and data row, while the
// folder with the input files lasts for the whole run, so a file written by one test is still
// there for the next. The start helper puts the real port and folder into the arguments and
// launches the child; the run helper also waits for its end. Output is collected while a wait is
// polling, so a check on it needs such a wait before it.
const QString A = QStringLiteral("211220480");
const QString B = QStringLiteral("218004630");
const QString C = QStringLiteral("244690115");
const QString D = QStringLiteral("219000123");
// dk-update keeps the last six digits, which makes it 972234567, and the fleet tests count up from
// it to 211234568 and 211234569.
const QString OwnMmsi = QStringLiteral("211234567");
const QString DefaultPassword = QStringLiteral("marlin7Q");
const QString ConnectNext = QStringLiteral("Connect the next beacon.");

// The bytes run from 0xE0 to 0xFF (0xE0 + 31), all beyond ASCII, so none of them can pass for a
// character or a line end of the preamble.
const QByteArray UpdateHeader = [] {
    QByteArray header;
    for (int i = 0; i < 32; ++i)
        header.append(char(0xE0 + i));
    return header;
}();
// One full block of the bootloader and a short last one.
const QByteArray UpdateData = [] {
    QByteArray data(1552 + 300, '\0');
    // The pattern starts 5, 18, 31 and repeats after 256 bytes. The second block begins at 1552,
    // which is 16 past a multiple of 256, so it starts with 213 and not with 5: swapped or
    // repeated blocks show up in a comparison.
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char((i * 13 + 5) & 0xFF);
    return data;
}();

// "$PQXY,GET,MMSI*4C" -> "PQXY,GET,MMSI"
QByteArray bodyOf(const QByteArray& sentence)
{
    const qsizetype star = sentence.lastIndexOf('*');
    // The length leaves out the leading "$". In "$PQXY,GET,MMSI*4C" the star is at index 14, so 13
    // characters are taken from index 1. Without a star the size stands in for its index, and
    // everything after the "$" is kept.
    return sentence.mid(1, (star < 0 ? sentence.size() : star) - 1);
}

// Keeps the order in which the simulator lists the sentences. A test that compares the whole list
// thus also checks the order, and that nothing else was sent.
QByteArrayList bodies(const BeaconSimulator& beacon)
{
    QByteArrayList result;
    for (const QByteArray& sentence : beacon.sentences())
        result.append(bodyOf(sentence));
    return result;
}

// What was written into the beacon's identity: the own MMSI and the ship slots.
QByteArrayList writes(const BeaconSimulator& beacon)
{
    QByteArrayList result;
    for (const QByteArray& body : bodies(beacon)) {
        // Matched by their beginning, so a sentence counts whatever slot and number follow. The
        // reset is a SET too, but it changes no number and is left out.
        if (body.startsWith("PQXY,SET,MMSI") || body.startsWith("PQXY,SET,NSHID"))
            result.append(body);
    }
    return result;
}

// A shorter list leaves the remaining slots as they are made, and a longer one is cut at
// ShipSlots.
BeaconSimulator::Ships shipsOf(const QStringList& list)
{
    BeaconSimulator::Ships ships;
    for (qsizetype i = 0; i < list.size() && i < BeaconSimulator::ShipSlots; ++i)
        ships[std::size_t(i)] = list.at(i);
    return ships;
}

// Pads with empty strings, which stand for free slots. slotsOf() returns the full set of slots,
// and two lists of different length would not compare equal.
QStringList eightSlots(QStringList ships)
{
    while (ships.size() < BeaconSimulator::ShipSlots)
        ships.append(QString());
    return ships;
}

QStringList slotsOf(const BeaconSimulator::Ships& ships)
{
    return QStringList(ships.begin(), ships.end());
}

// False for a failed open as well as for a short write, so one QVERIFY covers both. Truncating
// lets data rows write the same name again, as deviceInfo() does with given.txt.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty. Callers therefore look for content, which an absent
// file cannot supply.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The heading line is record 0, so the rows of the beacons begin at index 1.
QList<QStringList> reportRecords(const QString& path)
{
    return parseCsv(QString::fromUtf8(fileBytes(path)));
}

// orvalo-cli in a child process of its own: its settings in the test's folder, and no
// terminal to ask a password on (a session of its own), as under a production script.
class CliProcess {
public:
    // Everything here takes effect when the process starts, so a change such as another output
    // file has to be made between the constructor and start().
    explicit CliProcess(const QString& configFolder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables lead to the test's folder, so neither way of finding the settings reaches
        // those of the user running the tests. The rest of the environment is inherited.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
        environment.insert(QStringLiteral("HOME"), configFolder);
        m_process.setProcessEnvironment(environment);
        // Runs in the child between fork and exec, so the test itself keeps its session and its
        // terminal.
        m_process.setChildProcessModifier([] { ::setsid(); });
        // A read from standard input meets the end of the file at once instead of waiting on the
        // input of the test run.
        m_process.setStandardInputFile(QProcess::nullDevice());
    }
    // A failed check returns from the test function at once, so the program may still be running
    // here. It is killed and waited for, so that it does not hold the port or the report of a
    // later test.
    ~CliProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    // Standard output into this file (a device such as /dev/full) instead of the pipe.
    void setOutputFile(const QString& path) { m_process.setStandardOutputFile(path); }
    // A file size limit (ulimit -f) of `bytes` for the program.
    void limitFileSize(rlim_t bytes)
    {
        // Replaces the modifier set in the constructor, so setsid() has to be called here again.
        // Reaching the limit raises SIGXFSZ, which by default ends the process; the test relies on
        // the program coping with that.
        m_process.setChildProcessModifier([bytes] {
            ::setsid();
            // The soft and the hard limit are the same, so a program without privileges cannot
            // raise it again.
            const rlimit limit{bytes, bytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    void start(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(ORVALO_CLI_PATH), arguments);
    }
    // The condition is polled inside an event loop, which also lets the simulator answer. False
    // means the time ran out; the child then goes on until it is destroyed with this object.
    bool waitForEnd(int timeoutMs)
    {
        return QTest::qWaitFor(
            [this] {
                // Drained first: the state changes while events are processed, so once the end is
                // seen here, the last output has just been collected.
                takeOutput();
                return m_process.state() == QProcess::NotRunning;
            },
            timeoutMs);
    }
    // Until stdout holds `text` `times` times (the program keeps running meanwhile).
    bool waitForOutput(const QString& text, int times, int timeoutMs)
    {
        // An ended program also ends the wait, so a test fails soon instead of after the whole
        // timeout; the count is therefore tested once more. It covers the output since the start:
        // with `times` 2 the wait is for the second occurrence, not for two further ones.
        return QTest::qWaitFor(
                   [&] {
                       takeOutput();
                       return m_out.count(text) >= times ||
                              m_process.state() == QProcess::NotRunning;
                   },
                   timeoutMs) &&
               m_out.count(text) >= times;
    }
    qint64 processId() const { return m_process.processId(); }
    // Ctrl+C.
    void interrupt() { ::kill(pid_t(m_process.processId()), SIGINT); }

    // The exit code; -1 for a crash, -2 while it still runs.
    int exitCode() const
    {
        if (m_process.state() != QProcess::NotRunning)
            return -2;
        // The exit code has a meaning only after a normal exit. A process ended by a signal gives
        // -1, which no expected code matches.
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    const QString& out() const { return m_out; }
    const QString& err() const { return m_err; }
    QString both() const { return m_out + QStringLiteral("\n--- stderr:\n") + m_err; }

private:
    // Appends, because QProcess hands out what it read only once; replacing would lose what an
    // earlier poll took.
    void takeOutput()
    {
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        m_err += QString::fromUtf8(m_process.readAllStandardError());
    }

    QProcess m_process;
    QString m_out;
    QString m_err;
};

// The state a refusal row wants the simulator in. refusals() applies Silent and Older on top of
// what init() made; Answering needs no change.
enum class BeaconSetup { Answering, Silent, Older };

} // namespace

// Makes the enum usable as a test data column. The macro specialises a Qt template, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(BeaconSetup)

class TestCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the tests, and init() and cleanup() around each test and each
    // data row. A slot ending in _data fills the rows for the slot named like it.
    void initTestCase();
    void init();
    void cleanup();

    void read_data();
    void read();
    void writeNamedSlotsKeepsTheRest();
    void writeShipsFile_data();
    void writeShipsFile();
    void writeReadBackDiffers();
    void writeQuestionedMmsis();
    void writeEmptyShipsFileForced();
    void update_data();
    void update();
    void dkUpdate();
    void updateInterrupted();
    void deviceInfo_data();
    void deviceInfo();
    void configWrite();
    void record();
    void refusals_data();
    void refusals();
    void fleetOfThreeBeacons();
    void fleetInterruptedWithEarlierReport_data();
    void fleetInterruptedWithEarlierReport();
    void fleetOnThreePortsInterrupted();
    void fleetReportOfAnotherRunIsRefused();
    void outputThatCannotBeWritten_data();
    void outputThatCannotBeWritten();
    void fileSizeLimitIsAnErrorNotAKill();
    void interruptWhileThePasswordIsAsked();

private:
    // Runs orvalo-cli to its end. The argument "PORT" stands for the simulator's port, and
    // "FILES/" begins a path in the test's folder.
    std::unique_ptr<CliProcess> run(QStringList arguments, int timeoutMs = 30000);
    // Returns while the program still runs, for tests that interrupt it or exchange the beacon in
    // the meantime. It replaces the same placeholders as run().
    std::unique_ptr<CliProcess> start(QStringList arguments);
    QString path(const QString& name) const { return m_files.filePath(name); }
    QString settingsFile() const;

    // The folder and its files are removed together with the test object; m_config lies inside it.
    QTemporaryDir m_files;
    QString m_config;
    // Made anew by init(), so silence, ships or a slot override set by one test do not reach the
    // next.
    std::unique_ptr<BeaconSimulator> m_beacon;
};

void TestCli::initTestCase()
{
    QVERIFY(m_files.isValid());
    m_config = path(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(m_config));
    // The admin password stored here is what the child reads: never the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config);

    // The comment line is no ship: the file fills slots 1 and 2 and leaves the other six free.
    QVERIFY(
        writeFile(path(QStringLiteral("ships.txt")),
                  "# MS Nordlicht and her tender\n" + A.toLatin1() + "\n" + B.toLatin1() + "\n"));
    QVERIFY(writeFile(path(QStringLiteral("bad-ships.txt")), A.toLatin1() + "\n21122O480\n"));
    // The second number is well formed but has the man-overboard prefix 972. It is therefore
    // questioned, which --force can override, and not rejected as a malformed line.
    QVERIFY(
        writeFile(path(QStringLiteral("questioned-ships.txt")), A.toLatin1() + "\n972123456\n"));
    QVERIFY(writeFile(path(QStringLiteral("empty-ships.txt")), "# nobody yet\n\n"));
    // Both lines can be read, yet nine zeros stand for a free slot. The file thus names as few
    // motherships as the empty one and gets the same refusal.
    QVERIFY(writeFile(path(QStringLiteral("free-ships.txt")), "000000000\n000000000\n"));
    // Two lines of preamble, the blank line that ends it, then the header and the image. update()
    // compares both of these with what arrived at the beacon.
    QVERIFY(writeFile(path(QStringLiteral("fw.qxy")),
                      "Orvalo MOB firmware\r\nSWver: 2.4.1\r\n\r\n" + UpdateHeader + UpdateData));
    // Lacks the blank line, so the header bytes follow straight on and the preamble has no end.
    QVERIFY(writeFile(path(QStringLiteral("no-end.qxy")),
                      "Orvalo MOB firmware\r\nSWver: 2.4.1\r\n" + UpdateHeader));
    QVERIFY(writeFile(path(QStringLiteral("password.txt")), DefaultPassword.toUtf8() + "\n"));
    // Inputs that are no files, or too large to be what they claim.
    for (const char* fifo : {"fifo", "record-fifo.pdf"})
        QVERIFY(::mkfifo(QFile::encodeName(path(QLatin1String(fifo))).constData(), 0600) == 0);
    // Apart from its size the file is in order, a long comment and one ship, so the size alone can
    // be the ground for refusing it.
    QVERIFY(writeFile(path(QStringLiteral("huge-ships.txt")),
                      QByteArray(64 * 1024, '#') + "\n" + A.toLatin1() + "\n"));
}

void TestCli::init()
{
    // deviceInfo() stores another admin password. Were it still there, the default password in
    // password.txt would be refused in the tests that follow.
    QFile::remove(settingsFile());
    m_beacon = std::make_unique<BeaconSimulator>();
    QVERIFY2(m_beacon->start(), qPrintable(m_beacon->errorString()));
    m_beacon->setOwnMmsi(OwnMmsi);
}

// Also called after a failed test, so the old port is closed before init() opens another.
void TestCli::cleanup()
{
    m_beacon.reset();
}

// The path QSettings forms on Unix from the config folder, an organisation and an application
// name. It has to agree with the place AdminPassword::store() writes to, or init() would remove
// nothing.
QString TestCli::settingsFile() const
{
    return m_config + QStringLiteral("/Orvalo/Orvalo.conf");
}

std::unique_ptr<CliProcess> TestCli::start(QStringList arguments)
{
    // The anchors let only a whole argument match, so a path that merely contains the word stays
    // as it is.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^PORT$")), m_beacon->portName());
    // Replaced only at the beginning of an argument, which is why file names are given as
    // arguments of their own and not as --option=FILES/name.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^FILES/")),
                               m_files.path() + QLatin1Char('/'));
    auto cli = std::make_unique<CliProcess>(m_config);
    cli->start(arguments);
    return cli;
}

std::unique_ptr<CliProcess> TestCli::run(QStringList arguments, int timeoutMs)
{
    std::unique_ptr<CliProcess> cli = start(std::move(arguments));
    // A timeout is a warning here and not yet a failure. The program still runs then, exitCode()
    // gives -2, and the caller's comparison fails with the output already in the log.
    if (!cli->waitForEnd(timeoutMs))
        qWarning("orvalo-cli did not end within %d ms:\n%s", timeoutMs, qPrintable(cli->both()));
    return cli;
}

// ---- read --------------------------------------------------------------------------------------

namespace {

// What a read reported, in the same terms for the terminal and for --json: "?" for a slot this
// firmware does not report, empty for a free one.
struct ReadResult {
    // Empty when the firmware does not report its version, whichever output it was read from.
    QString version;
    QString own;
    QStringList ships;
};

ReadResult fromHumanOutput(const QString& out)
{
    ReadResult result;
    // Takes the first line that begins with the label and a colon. The text for a missing line
    // equals no expected value, so a line that vanished cannot pass for a free slot.
    auto value = [&out](const QString& label) {
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(label + QLatin1Char(':')))
                return line.mid(label.size() + 1).trimmed();
        }
        return QStringLiteral("<missing>");
    };
    const QString version = value(QStringLiteral("Firmware version"));
    // The wording for an unreported version becomes an empty string, the same as a version absent
    // from the JSON.
    result.version = version.startsWith(QLatin1String("not reported")) ? QString() : version;
    // Cut at the first space, since more text may follow the number on its line.
    result.own = value(QStringLiteral("Own MMSI")).section(QLatin1Char(' '), 0, 0);
    for (int slot = 1; slot <= 8; ++slot) {
        const QString ship =
            value(QStringLiteral("ShipID #%1").arg(slot)).section(QLatin1Char(' '), 0, 0);
        // A dash becomes the empty string of a free slot. Another mark is kept, so the "?" of an
        // unreported slot stays distinct from it.
        result.ships.append(ship == QLatin1String("-") ? QString() : ship);
    }
    return result;
}

ReadResult fromJson(const QJsonObject& object)
{
    ReadResult result;
    // toString() gives an empty string when the value is missing or no string, so an unreported
    // version needs no case of its own.
    result.version = object.value(QStringLiteral("firmware_version")).toString();
    result.own = object.value(QStringLiteral("own_mmsi"))
                     .toObject()
                     .value(QStringLiteral("mmsi"))
                     .toString();
    for (const QJsonValue& entry : object.value(QStringLiteral("ships")).toArray()) {
        const QJsonObject slot = entry.toObject();
        // An unreported slot must not look free. Without this test its missing number would become
        // an empty string as well.
        if (!slot.value(QStringLiteral("read")).toBool())
            result.ships.append(QStringLiteral("?"));
        else
            result.ships.append(slot.value(QStringLiteral("ship"))
                                    .toObject()
                                    .value(QStringLiteral("mmsi"))
                                    .toString());
    }
    return result;
}

} // namespace

void TestCli::read_data()
{
    QTest::addColumn<BeaconSimulator::Generation>("generation");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("ships");

    // The free slot lies between two ships, so output that closes the gap and moves B up to slot 2
    // would fail.
    const QStringList indexed = eightSlots({A, QString(), B});
    // Older firmware tells only the first entry of its list.
    const QStringList older = QStringList{A} + QStringList(7, QStringLiteral("?"));
    // read() gives both generations the same ships, and only the expected list differs. Each
    // generation comes once for the terminal and once as JSON with the same expectation, so the
    // two outputs have to agree.
    QTest::newRow("indexed") << BeaconSimulator::Generation::Indexed << false
                             << QStringLiteral("2.3") << indexed;
    QTest::newRow("indexed, json")
        << BeaconSimulator::Generation::Indexed << true << QStringLiteral("2.3") << indexed;
    QTest::newRow("older") << BeaconSimulator::Generation::Older << false << QString() << older;
    QTest::newRow("older, json") << BeaconSimulator::Generation::Older << true << QString()
                                 << older;
}

void TestCli::read()
{
    QFETCH(BeaconSimulator::Generation, generation);
    QFETCH(bool, json);
    QFETCH(QString, version);
    QFETCH(QStringList, ships);

    m_beacon->setGeneration(generation);
    m_beacon->setShips(shipsOf({A, QString(), B}));
    QStringList arguments{QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("PORT")};
    if (json)
        arguments.append(QStringLiteral("--json"));
    const std::unique_ptr<CliProcess> cli = run(arguments);
    QCOMPARE(cli->exitCode(), 0);

    ReadResult result;
    if (json) {
        // One JSON object and nothing else on stdout: a script parses it whole.
        QJsonParseError error;
        // The parser reports an error for anything after the end of the object, so a stray
        // progress line or message on stdout is caught here.
        const QJsonDocument document = QJsonDocument::fromJson(cli->out().toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(cli->both()));
        QCOMPARE(document.object().value(QStringLiteral("dialect")).toString(),
                 generation == BeaconSimulator::Generation::Indexed ? QStringLiteral("indexed")
                                                                    : QStringLiteral("older"));
        result = fromJson(document.object());
    } else {
        result = fromHumanOutput(cli->out());
    }
    QCOMPARE(result.version, version);
    QCOMPARE(result.own, OwnMmsi);
    QCOMPARE(result.ships, ships);
    // A read writes nothing.
    QCOMPARE(writes(*m_beacon), QByteArrayList());
}

// ---- write -------------------------------------------------------------------------------------

void TestCli::writeNamedSlotsKeepsTheRest()
{
    // Slots 4 to 7 are free and slot 8 is taken, so both a lost last ship and a gap filled by
    // mistake would show in the comparison below.
    m_beacon->setShips(shipsOf({A, B, C, QString(), QString(), QString(), QString(), D}));
    const std::unique_ptr<CliProcess> cli =
        run({QStringLiteral("write"), QStringLiteral("--port"), QStringLiteral("PORT"),
             QStringLiteral("--own"), QStringLiteral("211234999"), QStringLiteral("--ship"),
             QStringLiteral("2=244690116"), QStringLiteral("--ship"), QStringLiteral("3=-")});
    QVERIFY2(cli->exitCode() == 0, qPrintable(cli->both()));
    QVERIFY(cli->out().contains(QStringLiteral("Programming successful.")));

    QCOMPARE(m_beacon->ownMmsi(), QStringLiteral("211234999"));
    // A and D were not named and stay in slots 1 and 8; slot 2 has its new number, and slot 3 was
    // freed by the dash.
    QCOMPARE(slotsOf(m_beacon->ships()),
             QStringList({A, QStringLiteral("244690116"), QString(), QString(), QString(),
                          QString(), QString(), D}));
    // The two named slots went over the wire as they were given.
    const QByteArrayList written = writes(*m_beacon);
    // The wire counts slots from 0: --ship 2 goes out with index 1 and --ship 3 with index 2. The
    // dash is sent as nine zeros.
    QVERIFY2(written.contains("PQXY,SET,NSHID,1,244690116"), written.join('\n').constData());
    QVERIFY2(written.contains("PQXY,SET,NSHID,2,000000000"), written.join('\n').constData());
}

// A ships file replaces the whole list; --ship still names a slot on top of it. Older firmware
// takes the list only whole.
void TestCli::writeShipsFile_data()
{
    QTest::addColumn<BeaconSimulator::Generation>("generation");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("ships");

    // A and B come from the file and D from the named slot. The slots between them must end up
    // free, whatever they held before.
    QTest::newRow("indexed, with a named slot")
        << BeaconSimulator::Generation::Indexed
        << QStringList{QStringLiteral("--ship"), QStringLiteral("8=") + D}
        << eightSlots({A, B, QString(), QString(), QString(), QString(), QString(), D});
    QTest::newRow("older") << BeaconSimulator::Generation::Older << QStringList()
                           << eightSlots({A, B});
}

void TestCli::writeShipsFile()
{
    QFETCH(BeaconSimulator::Generation, generation);
    QFETCH(QStringList, extra);
    QFETCH(QStringList, ships);

    m_beacon->setGeneration(generation);
    // None of these three is in the file. The third lies in a slot the file does not fill, so it
    // would survive if the file were merged into the list instead of replacing it.
    m_beacon->setShips(shipsOf({C, QStringLiteral("244690116"), QStringLiteral("244690117")}));
    const std::unique_ptr<CliProcess> cli =
        run(QStringList{QStringLiteral("write"), QStringLiteral("--port"), QStringLiteral("PORT"),
                        QStringLiteral("--ships-file"), QStringLiteral("FILES/ships.txt")} +
            extra);
    QVERIFY2(cli->exitCode() == 0, qPrintable(cli->both()));
    QCOMPARE(slotsOf(m_beacon->ships()), ships);
    // No --own was given, so the beacon's own number must come through the rewriting of its list
    // unchanged.
    QCOMPARE(m_beacon->ownMmsi(), OwnMmsi);
}

// The simulator counts slots from 0, so its slot 4 is the one the options and messages call 5. The
// write is accepted and the difference appears on reading back, hence exit code 1 and not the 3 of
// refused input.
void TestCli::writeReadBackDiffers()
{
    // Slot 5 answers another MMSI than the one written into it.
    m_beacon->setSlotOverride(4, QStringLiteral("211999999"));
    const std::unique_ptr<CliProcess> cli =
        run({QStringLiteral("write"), QStringLiteral("--port"), QStringLiteral("PORT"),
             QStringLiteral("--ship"), QStringLiteral("5=") + B});
    QCOMPARE(cli->exitCode(), 1);
    QVERIFY2(cli->err().contains(QStringLiteral("FAIL: Programming failed!")),
             qPrintable(cli->both()));
    QVERIFY2(cli->err().contains(QStringLiteral("ShipID #5: wrote 218004630")),
             qPrintable(cli->both()));
    QVERIFY(!cli->out().contains(QStringLiteral("Programming successful.")));
}

// A man-overboard number in a mothership slot is questioned: nothing is written unless the
// technician insists.
void TestCli::writeQuestionedMmsis()
{
    m_beacon->setShips(shipsOf({A}));
    const QStringList arguments{QStringLiteral("write"), QStringLiteral("--port"),
                                QStringLiteral("PORT"), QStringLiteral("--ship"),
                                QStringLiteral("2=972123456")};
    // Both runs use the same arguments apart from --force, so the different outcome is down to
    // that option alone.
    const std::unique_ptr<CliProcess> refused = run(arguments);
    QCOMPARE(refused->exitCode(), 3);
    QVERIFY2(refused->err().contains(QStringLiteral("Warning: ShipID #2")),
             qPrintable(refused->both()));
    QVERIFY(refused->err().contains(QStringLiteral("--force")));
    // The warning has to come before the first write; checking the wire as well shows that nothing
    // was written and then put back.
    QCOMPARE(writes(*m_beacon), QByteArrayList());
    QCOMPARE(slotsOf(m_beacon->ships()), eightSlots({A}));

    const std::unique_ptr<CliProcess> forced =
        run(arguments + QStringList{QStringLiteral("--force")});
    QVERIFY2(forced->exitCode() == 0, qPrintable(forced->both()));
    QCOMPARE(slotsOf(m_beacon->ships()), eightSlots({A, QStringLiteral("972123456")}));
}

// A ships file without a mothership clears the whole list only when the technician insists.
void TestCli::writeEmptyShipsFileForced()
{
    m_beacon->setShips(shipsOf({A, B}));
    const std::unique_ptr<CliProcess> cli =
        run({QStringLiteral("write"), QStringLiteral("--port"), QStringLiteral("PORT"),
             QStringLiteral("--ships-file"), QStringLiteral("FILES/empty-ships.txt"),
             QStringLiteral("--force")});
    QVERIFY2(cli->exitCode() == 0, qPrintable(cli->both()));
    QCOMPARE(slotsOf(m_beacon->ships()), eightSlots({}));
    // The empty list is really sent, as nine zeros for index 0. Comparing the slots alone would
    // not show how they were cleared.
    QVERIFY2(writes(*m_beacon).contains("PQXY,SET,NSHID,0,000000000"),
             writes(*m_beacon).join('\n').constData());
}

// ---- update and dk-update --------------------------------------------------------------------

void TestCli::update_data()
{
    // Whether the beacon answers again after the restart that follows the transfer.
    QTest::addColumn<bool>("confirms");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("confirmed") << true << 0;
    QTest::newRow("not confirmed") << false << 1;
}

void TestCli::update()
{
    QFETCH(bool, confirms);
    QFETCH(int, exitCode);

    // Only the restart is silenced. The bootloader still takes the file, so the header and the
    // image are expected in both rows, and the missing confirmation is all that turns exit code 0
    // into 1.
    m_beacon->setRestartSilent(!confirms);
    const std::unique_ptr<CliProcess> cli =
        run({QStringLiteral("update"), QStringLiteral("--port"), QStringLiteral("PORT"),
             QStringLiteral("FILES/fw.qxy")});
    QVERIFY2(cli->exitCode() == exitCode, qPrintable(cli->both()));
    QCOMPARE(cli->out().contains(QStringLiteral("Update successfully finished.")), confirms);
    if (!confirms)
        QVERIFY2(cli->err().contains(QStringLiteral("did not confirm the update")),
                 qPrintable(cli->both()));

    // Into the bootloader, then the header and the image exactly as the file holds them; once
    // confirmed, the restarted beacon is asked what it runs.
    QByteArrayList expected{"PQXY,SET,RESET", "PQXY,BOO,QXbootload"};
    if (confirms)
        expected.append("PQXY,GET,MMSI");
    // Compared as a whole list: without a confirmation the question for the MMSI must be absent,
    // and in neither row may another sentence slip in.
    QCOMPARE(bodies(*m_beacon), expected);
    QCOMPARE(m_beacon->header(), UpdateHeader);
    // The comparison includes the length, 1852 bytes, so the short last block must arrive as 300
    // bytes of image and not as a full block.
    QCOMPARE(m_beacon->image(), UpdateData);
}

void TestCli::updateInterrupted()
{
    // The bootloader never says it is ready: Ctrl+C while the update waits for it.
    m_beacon->setSilent(true);
    // The 30 seconds are more than the two waits of 10 seconds below together, so the program's
    // own timeout cannot end it before the Ctrl+C does.
    const std::unique_ptr<CliProcess> cli =
        start({QStringLiteral("update"), QStringLiteral("--port"), QStringLiteral("PORT"),
               QStringLiteral("--timeout"), QStringLiteral("30"), QStringLiteral("FILES/fw.qxy")});
    // Waiting for this sentence places the signal while the update is running. A Ctrl+C before
    // that would end the command without the advice checked below, because no job would be there
    // to stop.
    QVERIFY(QTest::qWaitFor([this] { return bodies(*m_beacon).contains("PQXY,BOO,QXbootload"); },
                            10000));
    cli->interrupt();
    QVERIFY2(cli->waitForEnd(10000), qPrintable(cli->both()));

    QVERIFY2(cli->exitCode() == 130, qPrintable(cli->both()));
    // The user learns what the beacon may be left with, and what to do.
    QVERIFY2(cli->err().contains(QStringLiteral("Interrupted.")), qPrintable(cli->both()));
    QVERIFY2(cli->err().contains(QStringLiteral("run the update again")), qPrintable(cli->both()));
    // The bootloader did not announce itself, so no part of the file may have been sent.
    QVERIFY(m_beacon->frames().isEmpty());
}

// The six sentences are, in order: read the number, write the converted one, read it back, reset,
// enter the bootloader, and ask again after the restart. Their order is the point: without the
// read-back an unverified number would go into the update.
void TestCli::dkUpdate()
{
    const std::unique_ptr<CliProcess> cli =
        run({QStringLiteral("dk-update"), QStringLiteral("--port"), QStringLiteral("PORT"),
             QStringLiteral("FILES/fw.qxy")});
    QVERIFY2(cli->exitCode() == 0, qPrintable(cli->both()));
    for (const char* line : {"Programming successful.", "Start Bootload.", "Bootload finished."})
        QVERIFY2(cli->out().contains(QLatin1String(line)), qPrintable(cli->both()));

    // The first three digits, 211, give way to 972 and the other six stay as they were.
    QCOMPARE(m_beacon->ownMmsi(), QStringLiteral("972234567"));
    // The conversion is verified before the beacon is sent into its bootloader.
    QCOMPARE(bodies(*m_beacon),
             (QByteArrayList{"PQXY,GET,MMSI", "PQXY,SET,MMSI,972234567", "PQXY,GET,MMSI",
                             "PQXY,SET,RESET", "PQXY,BOO,QXbootload", "PQXY,GET,MMSI"}));
    QCOMPARE(m_beacon->image(), UpdateData);
}

// ---- admin commands ----------------------------------------------------------------------------

void TestCli::deviceInfo_data()
{
    QTest::addColumn<QString>("stored"); // null: none stored, the default applies
    QTest::addColumn<QByteArray>("passwordFile");
    QTest::addColumn<int>("exitCode");

    const QString own = QStringLiteral("Kl4bauter");
    QTest::newRow("default password") << QString() << QByteArray("marlin7Q\n") << 0;
    // Covers two rules at once: the CR is not part of the password, and what follows the first
    // line is ignored.
    QTest::newRow("default password, CR LF, no other line read")
        << QString() << QByteArray("marlin7Q\r\nsecond line\n") << 0;
    QTest::newRow("letter case counts") << QString() << QByteArray("marlin7q\n") << 3;
    // This file has no line end, so the end of the file has to end the password too.
    QTest::newRow("stored password") << own << QByteArray("Kl4bauter") << 0;
    // A stored password takes the place of the default and is not accepted beside it.
    QTest::newRow("default once another is stored") << own << QByteArray("marlin7Q\n") << 3;
}

void TestCli::deviceInfo()
{
    QFETCH(QString, stored);
    QFETCH(QByteArray, passwordFile);
    QFETCH(int, exitCode);

    // Stored by the test process, but in the folder the child reads: initTestCase() has pointed
    // QSettings there. A null string leaves the settings without a password, as init() left them.
    if (!stored.isNull())
        QVERIFY(AdminPassword::store(stored));
    QVERIFY(writeFile(path(QStringLiteral("given.txt")), passwordFile));
    const std::unique_ptr<CliProcess> cli =
        run({QStringLiteral("device-info"), QStringLiteral("--port"), QStringLiteral("PORT"),
             QStringLiteral("--admin-password-file"), QStringLiteral("FILES/given.txt")});
    QVERIFY2(cli->exitCode() == exitCode, qPrintable(cli->both()));
    if (exitCode != 0) {
        QVERIFY2(cli->err().contains(QStringLiteral("wrong admin password")),
                 qPrintable(cli->both()));
        // The password is checked before the port is used, so not a single byte may have arrived.
        QCOMPARE(m_beacon->received(), QByteArray());
        return;
    }
    QVERIFY2(cli->out().contains(QStringLiteral("Part number:         PN-0042-A")),
             qPrintable(cli->both()));
    QVERIFY(cli->out().contains(QStringLiteral("Software version:    2.3")));
    QVERIFY(cli->out().contains(QStringLiteral("Serial number:       SNR-123456789")));
    // The reset is the only sentence sent: the values checked above come without a query sentence
    // of their own.
    QCOMPARE(bodies(*m_beacon), QByteArrayList{"PQXY,SET,RESET"});
}

void TestCli::record()
{
    BeaconSimulator::Ships ships;
    ships[0] = QStringLiteral("211000001");
    // A man-overboard number in a ship slot, which a write would question. The record has to show
    // it for what it is and not refuse it; slot 2 stays free between the two.
    ships[2] = QStringLiteral("972123456");
    m_beacon->setShips(ships);
    // The brackets in the technician's name would be taken for markup if they went into the HTML
    // as they are, so the page is expected to hold them escaped.
    const std::unique_ptr<CliProcess> cli =
        run({QStringLiteral("record"), QStringLiteral("--port"), QStringLiteral("PORT"),
             QStringLiteral("--out"), QStringLiteral("FILES/record.pdf"),
             QStringLiteral("--technician"), QStringLiteral("Kim <Berg>"),
             QStringLiteral("--device-info"), QStringLiteral("--admin-password-file"),
             QStringLiteral("FILES/password.txt")});
    QVERIFY2(cli->exitCode() == 0, qPrintable(cli->both()));
    // "%PDF" is how a PDF file begins. The content is checked in the HTML file, which lies beside
    // it under the same base name and can be searched as text.
    QVERIFY(fileBytes(path(QStringLiteral("record.pdf"))).startsWith("%PDF"));
    const QString html = QString::fromUtf8(fileBytes(path(QStringLiteral("record.html"))));
    // What the beacon holds, with what each number is, and how the session went.
    for (const QString& expected :
         {QStringLiteral("211234567"), QStringLiteral("ship station, Germany"),
          QStringLiteral("211000001"), QStringLiteral("972123456"),
          QStringLiteral("man-overboard device"), QStringLiteral("SNR-123456789"),
          QStringLiteral("Kim &lt;Berg&gt;"), QStringLiteral("<td class=\"job\">Load</td>"),
          QStringLiteral("<td class=\"job\">Device information</td>")})
        QVERIFY2(html.contains(expected), qPrintable(expected));
    // Reading writes nothing.
    for (const QByteArray& body : bodies(*m_beacon))
        QVERIFY2(!body.startsWith("PQXY,SET,MMSI") && !body.startsWith("PQXY,SET,NSHID"),
                 body.constData());
}

void TestCli::configWrite()
{
    const std::unique_ptr<CliProcess> cli =
        run({QStringLiteral("config-write"), QStringLiteral("--port"), QStringLiteral("PORT"),
             QStringLiteral("--admin-password-file"), QStringLiteral("FILES/password.txt"),
             QStringLiteral("--hw-rev"), QStringLiteral("2"), QStringLiteral("--serial"),
             QStringLiteral("123456789"), QStringLiteral("--model"), QStringLiteral("0042"),
             QStringLiteral("--date"), QStringLiteral("010124")});
    QVERIFY2(cli->exitCode() == 0, qPrintable(cli->both()));
    QVERIFY(cli->out().contains(QStringLiteral("Config successfully finished.")));
    // The CRC as a number; on the wire its bytes go lowest first.
    QVERIFY2(cli->out().contains(QStringLiteral("CRC-32:              24EF568C")),
             qPrintable(cli->both()));

    // The last four bytes, 8C 56 EF 24, are the printed 24EF568C read from its lowest byte up.
    const QByteArray record =
        QByteArray::fromHex("0231323334353637383900303034320030313031323400008C56EF24");
    // The record has to follow the start word directly, with no byte in between. The bytes are
    // shown as hex when this fails, since the record is not text.
    QVERIFY2(m_beacon->received().contains("ConfigStart" + record),
             m_beacon->received().toHex(' ').constData());
    QCOMPARE(m_beacon->configRecord(), record);
}

// ---- Refusals ----------------------------------------------------------------------------------

void TestCli::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<BeaconSetup>("beacon");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // on stderr
    // True demands that not one byte reached the beacon. False leaves that check out, for refusals
    // that need an answer first; refusals() still demands that nothing was written.
    QTest::addColumn<bool>("nothingSent");

    // Split at each space, so an argument that itself contains a space cannot be given in these
    // rows.
    auto args = [](const QString& line) { return line.split(QLatin1Char(' ')); };
    const auto answering = BeaconSetup::Answering;

    // Bad arguments and input files: refused before the port is touched.
    QTest::newRow("unknown command") << args(QStringLiteral("frobnicate --port PORT")) << answering
                                     << 3 << QStringLiteral("Unknown command") << true;
    QTest::newRow("bad ships file")
        << args(QStringLiteral("write --port PORT --ships-file FILES/bad-ships.txt")) << answering
        << 3 << QStringLiteral("line 2:") << true;
    QTest::newRow("own MMSI with letters")
        << args(QStringLiteral("write --port PORT --own 12AB")) << answering << 3
        << QStringLiteral("--own 12AB") << true;
    // The number is a proper MMSI, so the slot alone is at fault; slots go from 1 to 8.
    QTest::newRow("ship slot 9") << args(QStringLiteral("write --port PORT --ship 9=211220480"))
                                 << answering << 3 << QStringLiteral("--ship 9=211220480") << true;
    QTest::newRow("ship MMSI of eight digits")
        << args(QStringLiteral("write --port PORT --ship 1=21122048")) << answering << 3
        << QStringLiteral("--ship 1=21122048") << true;
    QTest::newRow("nothing to write") << args(QStringLiteral("write --port PORT")) << answering << 3
                                      << QStringLiteral("Nothing to write") << true;
    QTest::newRow("fleet with a bad ships file")
        << args(QStringLiteral("fleet --port PORT --ships-file FILES/bad-ships.txt --report "
                               "FILES/refused.csv"))
        << answering << 3 << QStringLiteral("line 2:") << true;
    QTest::newRow("fleet with a man-overboard number in the ships file")
        << args(QStringLiteral("fleet --port PORT --ships-file FILES/questioned-ships.txt "
                               "--report FILES/refused.csv"))
        << answering << 3 << QStringLiteral("Warning: ShipID #2") << true;
    // The file exists but holds no report. Were it overwritten, the ships would be lost, and later
    // tests that read ships.txt would fail with it.
    QTest::newRow("fleet with the ships file given as the report")
        << args(QStringLiteral("fleet --port PORT --ships-file FILES/ships.txt --report "
                               "FILES/ships.txt"))
        << answering << 3 << QStringLiteral("not a fleet report") << true;
    QTest::newRow("update file without the end of its preamble")
        << args(QStringLiteral("update --port PORT FILES/no-end.qxy")) << answering << 3
        << QStringLiteral("no-end.qxy") << true;
    QTest::newRow("admin password on the command line")
        << args(QStringLiteral("device-info --port PORT --admin-password secret")) << answering << 3
        << QStringLiteral("never taken from the command line") << true;
    // The value hangs on the option itself here. This spelling has to be recognised as well, and
    // not reported as just an unknown option.
    QTest::newRow("admin password on the command line, with =")
        << args(QStringLiteral("device-info --port PORT --admin-password=secret")) << answering << 3
        << QStringLiteral("never taken from the command line") << true;
    // Depends on the child having a session without a terminal. With one, the program would ask
    // for the password and wait, as the last test shows.
    QTest::newRow("no password file and no terminal")
        << args(QStringLiteral("device-info --port PORT")) << answering << 3
        << QStringLiteral("no terminal") << true;
    // The production configuration: every value as the record holds it, or nothing is sent.
    const QString configWrite = QStringLiteral("config-write --port PORT --admin-password-file "
                                               "FILES/password.txt --hw-rev %1 --serial %2 "
                                               "--model %3 --date %4");
    // Day 30 of month 02: February has 29 days at most, so the digits are well formed but the date
    // is not real.
    QTest::newRow("production date that is no day")
        << args(configWrite.arg("2", "123456789", "0042", "300224")) << answering << 3
        << QStringLiteral("--date 300224: Date of production must be a real date as DDMMYY")
        << true;
    QTest::newRow("31 February")
        << args(configWrite.arg("2", "123456789", "0042", "310227")) << answering << 3
        << QStringLiteral("--date 310227: Date of production must be a real date as DDMMYY")
        << true;
    // One more than a byte can hold; cut to eight bits it would become 0.
    QTest::newRow("hardware revision 256")
        << args(configWrite.arg("256", "123456789", "0042", "010124")) << answering << 3
        << QStringLiteral("--hw-rev 256: Hardware-Revision must be a whole number from 0 to 255")
        << true;
    // Cut to sixteen bits this is 0, which lies inside the range, so the check has to see the
    // number as it was typed.
    QTest::newRow("hardware revision 65536")
        << args(configWrite.arg("65536", "123456789", "0042", "010124")) << answering << 3
        << QStringLiteral("--hw-rev 65536: Hardware-Revision must be a whole number") << true;
    // The value is put in with "=", because a separate "-1" could be read as an option of its own.
    // The message still names it as "--hw-rev -1".
    QTest::newRow("hardware revision -1")
        << args(configWrite.arg("2", "123456789", "0042", "010124")
                    .replace(QStringLiteral("--hw-rev 2"), QStringLiteral("--hw-rev=-1")))
        << answering << 3 << QStringLiteral("--hw-rev -1: Hardware-Revision must be a whole number")
        << true;
    QTest::newRow("serial number of 10 characters")
        << args(configWrite.arg("2", "SNR1234567", "0042", "010124")) << answering << 3
        << QStringLiteral("--serial SNR1234567: Serial-Number must be exactly 9 characters long")
        << true;
    QTest::newRow("model number of 5 characters")
        << args(configWrite.arg("2", "123456789", "M0012", "010124")) << answering << 3
        << QStringLiteral("--model M0012: Model-Number must be exactly 4 characters long") << true;
    // One character beyond ASCII and eight digits make nine, so the length is right and only the
    // check of the characters can refuse it.
    QTest::newRow("serial number beyond ASCII")
        << args(configWrite.arg("2", QStringLiteral("\u674E23456789"), "0042", "010124"))
        << answering << 3
        << QStringLiteral("Serial-Number may hold printable ASCII characters only") << true;
    // What makes a beacon identify itself as nobody, or alarm nobody.
    QTest::newRow("own MMSI of nine zeros")
        << args(QStringLiteral("write --port PORT --own 000000000")) << answering << 3
        << QStringLiteral("--own 000000000: 000000000 is no MMSI") << true;
    // Short input is filled up with zeros to nine digits before it is judged. The message quotes
    // both, the 0 that was typed and the number it became.
    QTest::newRow("own MMSI 0, padded to nine zeros")
        << args(QStringLiteral("write --port PORT --own 0")) << answering << 3
        << QStringLiteral("--own 0: 000000000 is no MMSI") << true;
    // Unlike the fleet row with the same file, this one does not demand a silent line. That no
    // slot was written is still checked.
    QTest::newRow("empty ships file")
        << args(QStringLiteral("write --port PORT --ships-file FILES/empty-ships.txt")) << answering
        << 3 << QStringLiteral("names no mothership") << false;
    QTest::newRow("ships file of free slots")
        << args(QStringLiteral("write --port PORT --ships-file FILES/free-ships.txt")) << answering
        << 3 << QStringLiteral("names no mothership") << false;
    QTest::newRow("fleet with an empty ships file")
        << args(QStringLiteral("fleet --port PORT --ships-file FILES/empty-ships.txt --report "
                               "FILES/refused.csv"))
        << answering << 3 << QStringLiteral("names no mothership") << true;
    // Older firmware rewrites its whole list: a single slot cannot be written.
    QTest::newRow("older firmware, one slot")
        << args(QStringLiteral("write --port PORT --ship 2=211220480")) << BeaconSetup::Older << 3
        << QStringLiteral("--ships-file") << false;

    // Inputs that are not regular files, or larger than such a file is: refused at once, never
    // waited on or read without end.
    QTest::newRow("ships file that is a pipe")
        << args(QStringLiteral("write --port PORT --ships-file FILES/fifo")) << answering << 3
        << QStringLiteral("not a regular file") << true;
    // The device has no size to go by and its data does not end, so a limit on the file size would
    // not be enough; the kind of file has to be checked.
    QTest::newRow("ships file /dev/zero")
        << args(QStringLiteral("write --port PORT --ships-file /dev/zero")) << answering << 3
        << QStringLiteral("not a regular file") << true;
    QTest::newRow("ships file over 64 KiB")
        << args(QStringLiteral("fleet --port PORT --ships-file FILES/huge-ships.txt --report "
                               "FILES/refused.csv"))
        << answering << 3 << QStringLiteral("too large") << true;
    QTest::newRow("password file /dev/zero")
        << args(QStringLiteral("device-info --port PORT --admin-password-file /dev/zero"))
        << answering << 3 << QStringLiteral("not a regular file") << true;
    QTest::newRow("password file that is a pipe")
        << args(QStringLiteral("device-info --port PORT --admin-password-file FILES/fifo"))
        << answering << 3 << QStringLiteral("not a regular file") << true;
    QTest::newRow("update file that is a pipe")
        << args(QStringLiteral("update --port PORT FILES/fifo")) << answering << 3
        << QStringLiteral("not a regular file") << true;
    QTest::newRow("update file /dev/zero")
        << args(QStringLiteral("update --port PORT /dev/zero")) << answering << 3
        << QStringLiteral("not a regular file") << true;
    // Outputs that are no files: refused before the beacon is asked, and left as they are.
    QTest::newRow("record onto a pipe")
        << args(QStringLiteral("record --port PORT --out FILES/record-fifo.pdf")) << answering
        << 3 << QStringLiteral("not a regular file") << true;
    // The folder is the config folder made in initTestCase(), so it is there and is no regular
    // file.
    QTest::newRow("record onto a folder")
        << args(QStringLiteral("record --port PORT --out FILES/config")) << answering << 3
        << QStringLiteral("not a regular file") << true;
    QTest::newRow("fleet report that is a pipe")
        << args(QStringLiteral("fleet --port PORT --ships-file FILES/ships.txt --report "
                               "FILES/fifo"))
        << answering << 3 << QStringLiteral("not a regular file") << true;
    // Every wait has an end.
    for (const char* seconds : {"inf", "nan", "1e9", "0.5", "3601", "-1"})
        QTest::addRow("--timeout %s", seconds)
            << args(QStringLiteral("read --port PORT --timeout %1").arg(QLatin1String(seconds)))
            << answering << 3 << QStringLiteral("--timeout: give a number of seconds from 1 to 3600")
            << true;
    // One value just below the range and one just above it. The address is refused as an argument,
    // so the test needs no database server.
    for (const char* seconds : {"0", "3601"})
        QTest::addRow("database connect_timeout=%s", seconds)
            << args(QStringLiteral("read --port PORT --database "
                                   "postgresql://anna@localhost/orvalo?connect_timeout=%1")
                         .arg(QLatin1String(seconds)))
            << answering << 3 << QStringLiteral("give 1 to 3600 seconds") << true;

    // The beacon, or the port, is not there.
    QTest::newRow("no beacon") << args(QStringLiteral("read --port PORT --timeout 1"))
                               << BeaconSetup::Silent << 2
                               << QStringLiteral("No information! Please check COM-Port.") << false;
    // Exit code 2 stands for a beacon that does not answer, while the next row expects 4 for a
    // port that cannot be opened.
    QTest::newRow("no bootloader")
        << args(QStringLiteral("update --port PORT --timeout 1 FILES/fw.qxy"))
        << BeaconSetup::Silent << 2 << QStringLiteral("No answer from the beacon's bootloader")
        << false;
    QTest::newRow("port that does not exist")
        << args(QStringLiteral("read --port /dev/ttyNoSuchAdapter0")) << answering << 4
        << QStringLiteral("Cannot open COM-Port!") << true;
}

void TestCli::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(BeaconSetup, beacon);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(bool, nothingSent);

    m_beacon->setSilent(beacon == BeaconSetup::Silent);
    if (beacon == BeaconSetup::Older)
        m_beacon->setGeneration(BeaconSimulator::Generation::Older);
    // Gives the beacon something to lose: with an empty list, the comparison of the slots below
    // would pass even if they had been cleared.
    m_beacon->setShips(shipsOf({A}));
    const std::unique_ptr<CliProcess> cli = run(arguments);
    // The whole output goes into the failure text, because many rows share this line and the code
    // alone would not show what went wrong.
    QVERIFY2(cli->exitCode() == exitCode, qPrintable(cli->both()));
    QVERIFY2(cli->err().contains(message), qPrintable(cli->both()));
    if (nothingSent)
        QCOMPARE(m_beacon->received(), QByteArray());
    // Checked for all rows, also for those in which the beacon was asked something: a refusal must
    // not leave a half-written list behind.
    QCOMPARE(writes(*m_beacon), QByteArrayList());
    QCOMPARE(slotsOf(m_beacon->ships()), eightSlots({A}));
    QCOMPARE(m_beacon->ownMmsi(), OwnMmsi);
    // A pipe named as an input or an output is still the pipe it was.
    for (const char* fifo : {"fifo", "record-fifo.pdf"}) {
        // stat() looks at the pipe without opening it; an open could wait for the other end. A
        // regular file written in its place would fail the check of its kind.
        struct stat status {};
        QVERIFY(::stat(QFile::encodeName(path(QLatin1String(fifo))).constData(), &status) == 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }
}

// ---- fleet -------------------------------------------------------------------------------------

// Three beacons connected one after another; the second one reads a slot back wrong.
void TestCli::fleetOfThreeBeacons()
{
    const QString report = path(QStringLiteral("fleet.csv"));
    // Foreign ships in the first three slots: the run has to overwrite two of them and clear the
    // third.
    m_beacon->setShips(shipsOf({C, C, C}));
    const std::unique_ptr<CliProcess> cli =
        start({QStringLiteral("fleet"), QStringLiteral("--port"), QStringLiteral("PORT"),
               QStringLiteral("--ships-file"), QStringLiteral("FILES/ships.txt"),
               QStringLiteral("--report"), report, QStringLiteral("--count"), QStringLiteral("3")});

    // Another own MMSI answering is the next beacon.
    QVERIFY2(cli->waitForOutput(ConnectNext, 1, 30000), qPrintable(cli->both()));
    // One simulator plays all three beacons. The changes are made after the prompt, when the
    // previous beacon is finished, and without an event loop in between, so the program cannot
    // meet a new number together with the old ships.
    m_beacon->setOwnMmsi(QStringLiteral("211234568"));
    m_beacon->setShips({});
    // Index 2 is ShipID #3, which the file leaves free. The beacon thus fails on a slot that
    // should read empty, not on one of the two ships.
    m_beacon->setSlotOverride(2, QStringLiteral("211999999"));

    QVERIFY2(cli->waitForOutput(ConnectNext, 2, 30000), qPrintable(cli->both()));
    m_beacon->setOwnMmsi(QStringLiteral("211234569"));
    m_beacon->setShips({});
    // The empty string takes the wrong answer away again, so the third beacon can pass its
    // read-back.
    m_beacon->setSlotOverride(2, QString());

    QVERIFY(cli->waitForEnd(30000));
    // One failed beacon is enough for exit code 1, although the run went on and the two others
    // were done.
    QVERIFY2(cli->exitCode() == 1, qPrintable(cli->both()));
    QVERIFY2(cli->out().contains(QStringLiteral("Done: beacon 211234567 (1 so far).")),
             qPrintable(cli->both()));
    QVERIFY(cli->out().contains(QStringLiteral("Failed: beacon 211234568: FAIL: Programming "
                                               "failed!")));
    // The number in brackets counts the failed beacon too: this is the third one, while the
    // summary has two done.
    QVERIFY(cli->out().contains(QStringLiteral("Done: beacon 211234569 (3 so far).")));
    QVERIFY(cli->out().contains(QStringLiteral("Beacons done: 2, failed: 1, skipped: 0.")));
    // The last beacon holds the file's ships.
    QCOMPARE(slotsOf(m_beacon->ships()), eightSlots({A, B}));

    const QList<QStringList> records = reportRecords(report);
    // The heading and one row for each of the three beacons, the failed one included.
    QCOMPARE(records.size(), 4);
    QCOMPARE(records.at(0).mid(0, 2),
             (QStringList{QStringLiteral("UTC time"), QStringLiteral("Own MMSI")}));
    const QStringList expectedOwn{QStringLiteral("211234567"), QStringLiteral("211234568"),
                                  QStringLiteral("211234569")};
    const QStringList expectedResult{QStringLiteral("OK"), QStringLiteral("FAILED"),
                                     QStringLiteral("OK")};
    for (int i = 0; i < 3; ++i) {
        const QStringList& row = records.at(i + 1);
        // Four columns come before the ships, which take indexes 4 to 11. Then follow the result
        // at 12, the reason at 13 and the warnings at 14.
        QCOMPARE(row.size(), 15);
        QCOMPARE(row.at(1), expectedOwn.at(i));
        QCOMPARE(row.at(2), QStringLiteral("2.3"));
        // The failed row has the ships of the file as well; what the slot really answered stands
        // in its reason.
        QCOMPARE(row.mid(4, 8), eightSlots({A, B}));
        QCOMPARE(row.at(12), expectedResult.at(i));
    }
    QCOMPARE(records.at(1).at(13), QString());
    QVERIFY2(records.at(2).at(13).startsWith(QStringLiteral("FAIL: Programming failed!")),
             qPrintable(records.at(2).at(13)));
    QVERIFY2(records.at(2).at(13).contains(QStringLiteral("ShipID #3 reads 211999999")),
             qPrintable(records.at(2).at(13)));
}

// Ctrl+C once the first beacon is done (or skipped): the run ends with the summary, and the
// report holds what it held plus the rows written before the interrupt. A beacon already in
// the report with these ships and OK is not written again.
void TestCli::fleetInterruptedWithEarlierReport_data()
{
    QTest::addColumn<QByteArray>("earlierRow");
    QTest::addColumn<bool>("skipped");

    // The own number, both ships and the OK all match what this run would write, and so the beacon
    // can be left alone.
    QTest::newRow("already OK with these ships: skipped")
        << QByteArray("2026-12-14 09:30:12,211234567,2.3,2.3,211220480,218004630,,,,,,,OK,,\r\n")
        << true;
    // The same ships as in the row above; FAILED alone keeps the beacon from being skipped. The
    // reason is quoted, as a field of a CSV file may be.
    QTest::newRow("failed before: written again")
        << QByteArray("2026-12-14 09:30:12,211234567,2.3,2.3,211220480,218004630,,,,,,,FAILED,"
                      "\"FAIL: Programming failed! ShipID #2 reads 211999999\",\r\n")
        << false;
    // The first ship matches and the second is missing, so an OK that belongs to another list must
    // not count.
    QTest::newRow("OK with other ships: written again")
        << QByteArray("2026-12-14 09:30:12,211234567,2.3,2.3,211220480,,,,,,,,OK,,\r\n") << false;
}

void TestCli::fleetInterruptedWithEarlierReport()
{
    QFETCH(QByteArray, earlierRow);
    QFETCH(bool, skipped);

    const QString report = path(QStringLiteral("interrupted.csv"));
    // A report of an earlier run, as the technician's spreadsheet keeps it.
    const QByteArray earlier =
        "UTC time,Own MMSI,Firmware before,Firmware after,ShipID #1,ShipID #2,ShipID #3,"
        "ShipID #4,ShipID #5,ShipID #6,ShipID #7,ShipID #8,Result,Reason,Warnings\r\n" +
        earlierRow;
    QVERIFY(writeFile(report, earlier));
    // Makes the beacon agree with the report. In the other rows it has no ships, so a run that
    // wrote nothing would be noticed.
    if (skipped)
        m_beacon->setShips(shipsOf({A, B}));

    // Without --count the run goes on waiting for further beacons, so the Ctrl+C below is what
    // ends it.
    const std::unique_ptr<CliProcess> cli =
        start({QStringLiteral("fleet"), QStringLiteral("--port"), QStringLiteral("PORT"),
               QStringLiteral("--ships-file"), QStringLiteral("FILES/ships.txt"),
               QStringLiteral("--report"), report});
    // Either text tells that this beacon's turn is over. An interrupt before it could cut the
    // write short, and the summary would be another one.
    const QString done =
        skipped ? QStringLiteral("already in the report") : QStringLiteral("Done:");
    QVERIFY2(cli->waitForOutput(done, 1, 30000), qPrintable(cli->both()));
    cli->interrupt();
    QVERIFY(cli->waitForEnd(10000));
    QVERIFY2(cli->exitCode() == 130, qPrintable(cli->both()));
    QVERIFY2(cli->out().contains(skipped
                                     ? QStringLiteral("Beacons done: 0, failed: 0, skipped: 1.")
                                     : QStringLiteral("Beacons done: 1, failed: 0, skipped: 0.")),
             qPrintable(cli->both()));

    const QByteArray after = fileBytes(report);
    if (skipped) {
        QCOMPARE(writes(*m_beacon), QByteArrayList());
        // Byte for byte the same file: a skipped beacon adds no row, and the existing ones are not
        // written in another form.
        QCOMPARE(after, earlier);
        return;
    }
    QVERIFY(!writes(*m_beacon).isEmpty());
    QCOMPARE(slotsOf(m_beacon->ships()), eightSlots({A, B}));
    // The earlier rows stay as they were and the new one comes after them, even though it is about
    // the same beacon.
    QVERIFY(after.startsWith(earlier));
    const QList<QStringList> records = reportRecords(report);
    // The heading, the row of the earlier run and the new row, which is looked up as the last one.
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.first().at(0), QStringLiteral("UTC time"));
    QCOMPARE(records.last().at(1), OwnMmsi);
    QCOMPARE(records.last().mid(4, 8), eightSlots({A, B}));
    QCOMPARE(records.last().at(12), QStringLiteral("OK"));
}

// Three ports at once, the second beacon failing its read-back: every line names its port,
// the other two beacons get the ships, all three rows are in the one report, and Ctrl+C stops
// every lane with the summary of all of them, each port drained first (every request the
// beacons received is whole).
void TestCli::fleetOnThreePortsInterrupted()
{
    std::vector<std::unique_ptr<BeaconSimulator>> others;
    QStringList ports{m_beacon->portName()};
    for (int i = 1; i < 3; ++i) {
        auto beacon = std::make_unique<BeaconSimulator>();
        QVERIFY(beacon->start());
        // The second beacon gets 211234568 and the third 211234569, which the lines and rows below
        // are matched by.
        beacon->setOwnMmsi(QString::number(OwnMmsi.toLongLong() + i));
        ports.append(beacon->portName());
        others.push_back(std::move(beacon));
    }
    // The front one is the second port, and index 1 is ShipID #2. The slot is to hold B, but reads
    // 211999999.
    others.front()->setSlotOverride(1, QStringLiteral("211999999"));
    const QString report = path(QStringLiteral("three.csv"));
    const std::unique_ptr<CliProcess> cli = start(
        {QStringLiteral("fleet"), QStringLiteral("--port"), ports.at(0), QStringLiteral("--port"),
         ports.at(1), QStringLiteral("--port"), ports.at(2), QStringLiteral("--ships-file"),
         QStringLiteral("FILES/ships.txt"), QStringLiteral("--report"), report});
    // The failed beacon's lane prompts for the next one as well, so three prompts mean that all
    // three are finished and their rows can be expected in the report.
    QVERIFY2(cli->waitForOutput(ConnectNext, 3, 30000), qPrintable(cli->both()));
    cli->interrupt();
    QVERIFY(cli->waitForEnd(10000));
    QVERIFY2(cli->exitCode() == 130, qPrintable(cli->both()));

    const QString out = cli->out();
    // Output of three lanes is mixed, so a line without its port could not be assigned. Only the
    // summary, which is for all of them, may begin otherwise.
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("Beacons done:")))
            QVERIFY2(line.startsWith(QLatin1Char('[')), qPrintable(line));
    }
    // Ends at the opening bracket: the count behind it depends on which lane finished first.
    QVERIFY2(out.contains(QStringLiteral("[%1] Done: beacon %2 (").arg(ports.at(0), OwnMmsi)),
             qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("[%1] Failed: beacon 211234568: FAIL: Programming "
                                         "failed! ShipID #2 reads 211999999")
                              .arg(ports.at(1))),
             qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("[%1] Done: beacon 211234569 (").arg(ports.at(2))),
             qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("Beacons done: 2, failed: 1, skipped: 0.")),
             qPrintable(out));

    QCOMPARE(slotsOf(m_beacon->ships()), eightSlots({A, B}));
    QCOMPARE(slotsOf(others.back()->ships()), eightSlots({A, B}));
    const QList<QStringList> records = reportRecords(report);
    QCOMPARE(records.size(), 4);
    QStringList owns;
    for (int i = 1; i < 4; ++i)
        owns.append(records.at(i).at(1) + QLatin1Char(' ') + records.at(i).at(12));
    // The rows stand in the order in which the lanes finished, which differs from run to run;
    // sorting makes them comparable.
    owns.sort();
    QCOMPARE(owns, (QStringList{QStringLiteral("211234567 OK"), QStringLiteral("211234568 FAILED"),
                                QStringLiteral("211234569 OK")}));
    // Gives bytes still under way time to reach the simulators before the end of what they
    // received is examined.
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    // A request cut off by the interrupt would leave the received bytes without the CR LF that
    // ends a sentence.
    for (const BeaconSimulator* beacon : {m_beacon.get(), others.at(0).get(), others.at(1).get()})
        QVERIFY2(beacon->received().endsWith("\r\n"), beacon->received().right(40).constData());
}

// Two fleet runs on one report would lose each other's rows: the second is refused at once,
// naming the first (program, process, computer), and the first goes on; every "Done" line of
// the first has its row in the report.
void TestCli::fleetReportOfAnotherRunIsRefused()
{
    const QString report = path(QStringLiteral("shared-report.csv"));
    const std::unique_ptr<CliProcess> first =
        start({QStringLiteral("fleet"), QStringLiteral("--port"), QStringLiteral("PORT"),
               QStringLiteral("--ships-file"), QStringLiteral("FILES/ships.txt"),
               QStringLiteral("--report"), report});
    // The first run has written its row by now and waits for the next beacon, so it still holds
    // the report when the second one starts.
    QVERIFY2(first->waitForOutput(QStringLiteral("Done:"), 1, 30000), qPrintable(first->both()));

    // Uses the port "demo", because the first run has the simulator's port open. The refusal can
    // thus be about the report alone.
    const std::unique_ptr<CliProcess> second =
        run({QStringLiteral("fleet"), QStringLiteral("--port"), QStringLiteral("demo"),
             QStringLiteral("--ships-file"), QStringLiteral("FILES/ships.txt"),
             QStringLiteral("--report"), report},
            10000);
    QVERIFY2(second->exitCode() == 4, qPrintable(second->both()));
    // The process number is that of the first child, so the message has to name the run that
    // really holds the report and not the one being refused.
    QVERIFY2(second->err().contains(QStringLiteral("in use by another run (orvalo-cli, process %1")
                                        .arg(first->processId())),
             qPrintable(second->both()));
    QVERIFY(!second->out().contains(QStringLiteral("Done:")));

    first->interrupt();
    QVERIFY(first->waitForEnd(10000));
    QVERIFY2(first->exitCode() == 130, qPrintable(first->both()));
    const QList<QStringList> records = reportRecords(report);
    // The heading is taken off. A row lost to the second run, or one it added, would upset this
    // balance.
    QCOMPARE(records.size() - 1, first->out().count(QStringLiteral("Done:")));
    QCOMPARE(records.last().at(1), OwnMmsi);
    // The run is over: the report is free for the next one.
    QVERIFY(!QFile::exists(report + QStringLiteral(".lock")));
}

// A command's output that cannot be written (a full disk: /dev/full) is a failure with its
// reason, never a success with the output lost.
void TestCli::outputThatCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("read") << QStringList{QStringLiteral("read"), QStringLiteral("--port"),
                                         QStringLiteral("PORT")};
    QTest::newRow("read --json") << QStringList{QStringLiteral("read"), QStringLiteral("--port"),
                                                QStringLiteral("PORT"), QStringLiteral("--json")};
    // Talks to no beacon, so it covers a command whose output is a listing.
    QTest::newRow("history --csv")
        << QStringList{QStringLiteral("history"), QStringLiteral("--csv")};
}

void TestCli::outputThatCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    // The output file has to be set before the program starts, which the helper start() leaves no
    // room for. The placeholder is therefore replaced here.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^PORT$")), m_beacon->portName());
    CliProcess cli(m_config);
    // The device can be opened like a file, and a write to it fails as on a full disk. The error
    // thus appears only when the output is written, not when the program starts.
    cli.setOutputFile(QStringLiteral("/dev/full"));
    cli.start(arguments);
    QVERIFY(cli.waitForEnd(30000));
    // The command itself succeeds; its code 0 is turned into 1 because the output was lost. The
    // reason can still be told, as stderr goes to the pipe.
    QVERIFY2(cli.exitCode() == 1, qPrintable(cli.both()));
    QVERIFY2(cli.err().contains(QStringLiteral("The output could not be written: No space left on "
                                               "device.")),
             qPrintable(cli.both()));
}

// A file size limit reached while the record is written: the program is not killed in the
// middle of its job; it says why the record could not be written (exit 3), and that the
// history could not keep the job's entry, rather than promise a later try it will not make.
void TestCli::fileSizeLimitIsAnErrorNotAKill()
{
    CliProcess cli(m_config);
    // Too little for the PDF and for the entry in the history, so both failures are met in one
    // run. The limit counts for each file by itself, not for their sum.
    cli.limitFileSize(1024);
    cli.start({QStringLiteral("record"), QStringLiteral("--port"), m_beacon->portName(),
               QStringLiteral("--out"), path(QStringLiteral("limited.pdf")),
               QStringLiteral("--technician"), QStringLiteral("Kim")});
    QVERIFY(cli.waitForEnd(30000));
    // Had the signal ended the program, exitCode() would give -1, so the 3 also shows that it came
    // to its own end.
    QVERIFY2(cli.exitCode() == 3, qPrintable(cli.both()));
    QVERIFY2(cli.err().contains(QStringLiteral("File too large")), qPrintable(cli.both()));
    QVERIFY2(cli.err().contains(QStringLiteral("The entry of this job could not be kept: ")),
             qPrintable(cli.both()));
    QVERIFY2(!cli.err().contains(QStringLiteral("written as soon as it can be")),
             qPrintable(cli.both()));
    // A failed record must not leave the beginning of a PDF under the name the user asked for.
    QVERIFY(!QFile::exists(path(QStringLiteral("limited.pdf"))));
}

// Ctrl+C while the admin password is asked on the terminal ends the program within a second
// (130): nothing was sent, and the terminal echoes again.
void TestCli::interruptWhileThePasswordIsAsked()
{
    // The test holds the master side and plays the person at the terminal. O_NOCTTY keeps it from
    // becoming the controlling terminal of the test itself.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // Closes the master on every way out, also when one of the checks below returns early.
    const auto closeMaster = qScopeGuard([master] { ::close(master); });
    // The other side can be opened only after both calls.
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    // Copied at once, because ptsname() returns a buffer of its own that a later call may
    // overwrite.
    const QByteArray terminal = ::ptsname(master);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    // CliProcess cannot be used here: it deliberately starts the program without a terminal, and
    // this test needs one.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
    environment.insert(QStringLiteral("HOME"), m_config);
    process.setProcessEnvironment(environment);
    // The pseudo-terminal is the program's terminal, as a technician's shell gives it one.
    process.setChildProcessModifier([terminal] {
        ::setsid();
        // After setsid() the child leads a session that has no terminal yet, which is the
        // condition for taking this one. It stays the session's terminal after the descriptor is
        // closed.
        const int fd = ::open(terminal.constData(), O_RDWR);
        ::ioctl(fd, TIOCSCTTY, 0);
        ::close(fd);
    });
    process.start(QStringLiteral(ORVALO_CLI_PATH),
                  {QStringLiteral("device-info"), QStringLiteral("--port"), m_beacon->portName()});
    QByteArray shown;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     char bytes[256];
                     // The master does not block, so with nothing to read this returns -1 at once
                     // and the event loop goes on. The prompt may come in pieces, which is why
                     // they are gathered and the whole is searched.
                     const ssize_t got = ::read(master, bytes, sizeof bytes);
                     if (got > 0)
                         shown.append(bytes, got);
                     return shown.contains("Admin password: ");
                 },
                 10000),
             shown.constData());
    // Started just before the signal, so the time the program took to start and to ask is not
    // counted.
    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(process.processId()), SIGINT);
    // Allows more than the second demanded below, so a slow end is reported with the time it took
    // and not as a mere timeout.
    QVERIFY(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 5000));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // The program has to end by itself with 130 and not be ended by the signal: only then does it
    // get to switch the echo on again.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 130);
    QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("Interrupted.")));
    QCOMPARE(m_beacon->received(), QByteArray());
    termios settings{};
    // The settings belong to the terminal and not to the program's descriptor, so they can be read
    // after its end through a new one. The master, still open, keeps the pair alive.
    const int slave = ::open(terminal.constData(), O_RDWR | O_NOCTTY);
    QVERIFY(slave >= 0);
    QVERIFY(::tcgetattr(slave, &settings) == 0);
    ::close(slave);
    // The program asks for a password without showing it. Were the echo left off, the user's shell
    // would go on hiding what is typed.
    QVERIFY(settings.c_lflag & ECHO);
}

// Gives the test a QCoreApplication, whose event loop the simulator and the child process need,
// without requiring a display.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
