// orvalo-cli.exe, the Windows program, under Wine against the simulated beacon: Wine maps a
// COM port to the simulator's pseudo-terminal (the registry's Software\Wine\Ports), so what
// talks to the beacon is the Windows serial code (CreateFileW on "\\.\COM5", overlapped reads
// and writes). The wire as the beacon saw it must be what the Linux program sends for the same
// command, byte for byte.
//
// Run by the test command once the Windows programs are built (scripts/wine-tests):
//   ORVALO_WINDOWS_CLI   the Windows orvalo-cli.exe
//   WINEPREFIX           a Wine prefix made with wineboot; its ports are set here
//   ORVALO_WINE          the wine64 loader (/usr/lib/wine/wine64)
#include "sim/BeaconSimulator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString A = QStringLiteral("211220480");
const QString B = QStringLiteral("218004630");
const QString OwnMmsi = QStringLiteral("211234567");

const QByteArray UpdateHeader = [] {
    QByteArray header;
    for (int i = 0; i < 32; ++i)
        header.append(char(0xE0 + i));
    return header;
}();
// One full block of the bootloader and a short last one.
const QByteArray UpdateData = [] {
    QByteArray data(1552 + 300, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char((i * 13 + 5) & 0xFF);
    return data;
}();
const QByteArray UpdateFile =
    "Orvalo MOB firmware\r\nSWver: 2.4.1\r\n\r\n" + UpdateHeader + UpdateData;

QString wine()
{
    const QString configured = qEnvironmentVariable("ORVALO_WINE");
    return configured.isEmpty() ? QStringLiteral("/usr/lib/wine/wine64") : configured;
}

QString wineServer()
{
    return QFileInfo(wine()).absolutePath() + QStringLiteral("/wineserver");
}

// Runs a Wine tool (reg, wineserver) to its end; these take no beacon, so blocking is fine.
bool runWineTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        qWarning("%s did not end", qPrintable(program));
        return false;
    }
    if (process.exitCode() != 0)
        qWarning("%s: %s", qPrintable(program), process.readAll().constData());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// One program run (Windows under Wine, or the Linux one), waited for with the test's event
// loop turning, so that the simulator in this process keeps answering.
class Run {
public:
    Run(const QString& program, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        m_process.setProcessEnvironment(environment);
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.start(program, arguments);
    }
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool waitForEnd(int timeoutMs = 60000)
    {
        return QTest::qWaitFor(
            [this] {
                take();
                return m_process.state() == QProcess::NotRunning;
            },
            timeoutMs);
    }
    void interrupt() { ::kill(pid_t(m_process.processId()), SIGINT); }
    int exitCode() const
    {
        if (m_process.state() != QProcess::NotRunning)
            return -2;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    const QString& out() const { return m_out; }
    const QString& err() const { return m_err; }
    QString both() const { return m_out + QStringLiteral("\n--- stderr:\n") + m_err; }

private:
    void take()
    {
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        m_err += QString::fromUtf8(m_process.readAllStandardError());
    }

    QProcess m_process;
    QString m_out;
    QString m_err;
};

// A program run in a terminal of its own (a pseudo-terminal; Wine makes it the Windows
// program's console), typed into as a technician types, its screen read back.
class TerminalRun {
public:
    explicit TerminalRun(const QStringList& command)
    {
        std::vector<QByteArray> arguments;
        for (const QString& argument : command)
            arguments.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        m_pid = forkpty(&m_terminal, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            // Only calls that are safe between fork and exec here (the environment is the
            // test's, WINEDEBUG set in initTestCase()).
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        if (m_terminal >= 0)
            ::fcntl(m_terminal, F_SETFL, ::fcntl(m_terminal, F_GETFL) | O_NONBLOCK);
    }
    ~TerminalRun()
    {
        if (m_pid > 0 && m_status < 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_terminal >= 0)
            ::close(m_terminal);
    }
    bool started() const { return m_pid > 0 && m_terminal >= 0; }
    bool waitForScreen(const QString& text, int timeoutMs = 30000)
    {
        return QTest::qWaitFor(
            [&] {
                take();
                return m_screen.contains(text);
            },
            timeoutMs);
    }
    void type(const QByteArray& keys)
    {
        [[maybe_unused]] auto written = ::write(m_terminal, keys.constData(), size_t(keys.size()));
    }
    bool waitForEnd(int timeoutMs = 60000)
    {
        return QTest::qWaitFor(
            [&] {
                take();
                int status = 0;
                if (m_status < 0 && ::waitpid(m_pid, &status, WNOHANG) == m_pid)
                    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 256;
                return m_status >= 0;
            },
            timeoutMs);
    }
    int exitCode() const { return m_status; }
    // What the terminal shows, without the console's control sequences (Wine's console hides
    // and shows the cursor around every character it writes).
    const QString& screen() const { return m_screen; }

private:
    void take()
    {
        char bytes[4096];
        for (;;) {
            const ssize_t count = ::read(m_terminal, bytes, sizeof bytes);
            if (count <= 0)
                break;
            m_raw.append(bytes, qsizetype(count));
        }
        // A blank can come as "cursor forward" (ESC [ n C): it is put back as blanks.
        static const QRegularExpression forward(QStringLiteral("\x1b\\[([0-9]*)C"));
        static const QRegularExpression controlSequence(
            QStringLiteral("\x1b\\[[0-9;?]*[ -/]*[@-~]"));
        QString text = QString::fromUtf8(m_raw);
        QRegularExpressionMatch move;
        while ((move = forward.match(text)).hasMatch()) {
            const int blanks = move.captured(1).isEmpty() ? 1 : move.captured(1).toInt();
            text.replace(move.capturedStart(), move.capturedLength(),
                         QString(blanks, QLatin1Char(' ')));
        }
        m_screen = text.remove(controlSequence);
    }

    pid_t m_pid = -1;
    int m_terminal = -1;
    int m_status = -1;
    QByteArray m_raw;
    QString m_screen;
};

} // namespace

class TestWineCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void readSaysWhatLinuxSays_data();
    void readSaysWhatLinuxSays();
    void writeOverTheComPort();
    void updateFromAFolderWithSpacesAndNonAsciiLetters();
    void portsListsTheMappedPorts();
    void ctrlCDrainsAndEnds();
    void adminPasswordIsAskedWithoutEcho();
    void ctrlCAtThePasswordPrompt();

private:
    std::unique_ptr<Run> runWindows(const QStringList& arguments);
    // The beacon's port as a Windows name, for the port mapped to the simulator.
    void pointPortsAtBeacon();

    QString m_cli;
    QString m_prefix;
    QTemporaryDir m_links;
    std::unique_ptr<BeaconSimulator> m_beacon;
};

void TestWineCli::initTestCase()
{
    m_cli = qEnvironmentVariable("ORVALO_WINDOWS_CLI");
    m_prefix = qEnvironmentVariable("WINEPREFIX");
    if (m_cli.isEmpty() || m_prefix.isEmpty())
        QSKIP("ORVALO_WINDOWS_CLI and WINEPREFIX name no Windows program to run under Wine");
    QVERIFY2(QFile::exists(m_cli), qPrintable(m_cli));
    QVERIFY(m_links.isValid());
    // Wine's own debug output would mix into what the programs run in a terminal print.
    qputenv("WINEDEBUG", "-all");

    // COM5 and COM12 (beyond COM9: opened only as "\\.\COM12") lead to fixed links here, which
    // each test points at its simulator. Wine reads the mapping when its server starts.
    runWineTool(wineServer(), {QStringLiteral("-k")});
    for (const QString& port : {QStringLiteral("COM5"), QStringLiteral("COM12")}) {
        QVERIFY(runWineTool(wine(), {QStringLiteral("reg"), QStringLiteral("add"),
                                     QStringLiteral("HKLM\\Software\\Wine\\Ports"),
                                     QStringLiteral("/v"), port, QStringLiteral("/d"),
                                     m_links.filePath(port.toLower()), QStringLiteral("/f")}));
    }
    runWineTool(wineServer(), {QStringLiteral("-k")});
}

void TestWineCli::init()
{
    m_beacon = std::make_unique<BeaconSimulator>();
    QVERIFY2(m_beacon->start(), qPrintable(m_beacon->errorString()));
    m_beacon->setOwnMmsi(OwnMmsi);
    pointPortsAtBeacon();
}

void TestWineCli::cleanup()
{
    m_beacon.reset();
}

void TestWineCli::cleanupTestCase()
{
    // The Wine server held the pseudo-terminals; it goes with the test.
    if (!m_prefix.isEmpty())
        runWineTool(wineServer(), {QStringLiteral("-k")});
}

void TestWineCli::pointPortsAtBeacon()
{
    for (const QString& link : {QStringLiteral("com5"), QStringLiteral("com12")}) {
        QFile::remove(m_links.filePath(link));
        QVERIFY(QFile::link(m_beacon->portName(), m_links.filePath(link)));
    }
}

std::unique_ptr<Run> TestWineCli::runWindows(const QStringList& arguments)
{
    auto run = std::make_unique<Run>(wine(), QStringList{m_cli} + arguments);
    if (!run->waitForEnd())
        qWarning("orvalo-cli.exe did not end:\n%s", qPrintable(run->both()));
    return run;
}

void TestWineCli::readSaysWhatLinuxSays_data()
{
    QTest::addColumn<QString>("port");
    QTest::newRow("COM5") << QStringLiteral("COM5");
    QTest::newRow("COM12, beyond COM9") << QStringLiteral("COM12");
}

void TestWineCli::readSaysWhatLinuxSays()
{
    QFETCH(QString, port);
    BeaconSimulator::Ships ships;
    ships[0] = A;
    ships[2] = B;
    m_beacon->setShips(ships);

    const std::unique_ptr<Run> windows =
        runWindows({QStringLiteral("read"), QStringLiteral("--port"), port});
    QVERIFY2(windows->exitCode() == 0, qPrintable(windows->both()));
    QVERIFY2(windows->out().contains(OwnMmsi) && windows->out().contains(A) &&
                 windows->out().contains(B),
             qPrintable(windows->both()));
    const QByteArray windowsWire = m_beacon->received();
    QVERIFY(!windowsWire.isEmpty());

    // The same read from the Linux program on the same beacon.
    m_beacon->clearTranscript();
    Run linux(QStringLiteral(ORVALO_CLI_PATH),
              {QStringLiteral("read"), QStringLiteral("--port"), m_beacon->portName()});
    QVERIFY(linux.waitForEnd());
    QVERIFY2(linux.exitCode() == 0, qPrintable(linux.both()));
    QCOMPARE(windowsWire, m_beacon->received());
}

void TestWineCli::writeOverTheComPort()
{
    BeaconSimulator::Ships ships;
    ships[0] = A;
    m_beacon->setShips(ships);
    const std::unique_ptr<Run> windows =
        runWindows({QStringLiteral("write"), QStringLiteral("--port"), QStringLiteral("COM5"),
                    QStringLiteral("--own"), QStringLiteral("211234999"), QStringLiteral("--ship"),
                    QStringLiteral("2=244690116")});
    QVERIFY2(windows->exitCode() == 0, qPrintable(windows->both()));
    QVERIFY2(windows->out().contains(QStringLiteral("Programming successful.")),
             qPrintable(windows->both()));
    QCOMPARE(m_beacon->ownMmsi(), QStringLiteral("211234999"));
    QCOMPARE(m_beacon->ships()[0], A);
    QCOMPARE(m_beacon->ships()[1], QStringLiteral("244690116"));
    QVERIFY2(m_beacon->sentences().join('\n').contains("$PQXY,SET,NSHID,1,244690116*"),
             m_beacon->sentences().join('\n').constData());
    // Every sentence reached the beacon whole, with its checksum.
    QCOMPARE(m_beacon->badChecksums(), 0);
    QVERIFY(m_beacon->received().endsWith("\r\n"));
}

void TestWineCli::updateFromAFolderWithSpacesAndNonAsciiLetters()
{
    // The technician's documents, as Windows names them: C:\users\Jørgen\Documents.
    const QString folder = m_prefix + QStringLiteral("/drive_c/users/Jørgen/Documents");
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/firmware update 2.4.1.qxy"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(UpdateFile), UpdateFile.size());
    file.close();

    const std::unique_ptr<Run> windows =
        runWindows({QStringLiteral("update"), QStringLiteral("--port"), QStringLiteral("COM12"),
                    QStringLiteral("C:\\users\\Jørgen\\Documents\\firmware update 2.4.1.qxy")});
    QVERIFY2(windows->exitCode() == 0, qPrintable(windows->both()));
    QVERIFY2(windows->out().contains(QStringLiteral("Update successfully finished.")),
             qPrintable(windows->both()));
    // Into the bootloader, then the header and the image exactly as the file holds them: the
    // last block reached the beacon before the port closed.
    QVERIFY(m_beacon->sentences().size() >= 2);
    QVERIFY(m_beacon->sentences().at(0).startsWith("$PQXY,SET,RESET*"));
    QVERIFY(m_beacon->sentences().at(1).startsWith("$PQXY,BOO,QXbootload*"));
    QCOMPARE(m_beacon->header(), UpdateHeader);
    QCOMPARE(m_beacon->image(), UpdateData);
}

void TestWineCli::portsListsTheMappedPorts()
{
    const std::unique_ptr<Run> windows = runWindows({QStringLiteral("ports")});
    QVERIFY2(windows->exitCode() == 0, qPrintable(windows->both()));
    // Windows' names, sorted by number: COM12 after COM5.
    const QStringList lines = windows->out().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList names;
    for (const QString& line : lines)
        names.append(line.section(QLatin1Char('\t'), 0, 0));
    QVERIFY2(names.indexOf(QStringLiteral("COM5")) >= 0, qPrintable(windows->both()));
    QVERIFY2(names.indexOf(QStringLiteral("COM12")) > names.indexOf(QStringLiteral("COM5")),
             qPrintable(windows->both()));
}

void TestWineCli::ctrlCDrainsAndEnds()
{
    // The bootloader never says it is ready: Ctrl+C while the update waits for it. Wine hands
    // SIGINT to the console's handler as CTRL_C_EVENT.
    m_beacon->setSilent(true);
    const QString update = QDir(m_links.path()).filePath(QStringLiteral("fw.qxy"));
    QFile file(update);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(UpdateFile), UpdateFile.size());
    file.close();
    Run windows(wine(), {m_cli, QStringLiteral("update"), QStringLiteral("--port"),
                         QStringLiteral("COM5"), QStringLiteral("--timeout"), QStringLiteral("30"),
                         QStringLiteral("Z:") +
                             QString(update).replace(QLatin1Char('/'), QLatin1Char('\\'))});
    QVERIFY2(
        QTest::qWaitFor(
            [this] { return m_beacon->sentences().join('\n').contains("PQXY,BOO,QXbootload"); },
            30000),
        qPrintable(windows.both()));
    windows.interrupt();
    QVERIFY2(windows.waitForEnd(20000), qPrintable(windows.both()));
    QVERIFY2(windows.exitCode() == 130, qPrintable(windows.both()));
    QVERIFY2(windows.err().contains(QStringLiteral("Interrupted.")), qPrintable(windows.both()));
    QVERIFY(m_beacon->frames().isEmpty());
}

void TestWineCli::adminPasswordIsAskedWithoutEcho()
{
    // device-info asks for the admin password in the console, as a Windows technician's
    // terminal shows it: the prompt, nothing of what is typed, then the beacon's answer.
    TerminalRun windows({wine(), m_cli, QStringLiteral("device-info"), QStringLiteral("--port"),
                         QStringLiteral("COM5")});
    QVERIFY(windows.started());
    QVERIFY2(windows.waitForScreen(QStringLiteral("Admin password: ")),
             qPrintable(windows.screen()));
    QVERIFY(m_beacon->sentences().isEmpty());
    const QString beforeTyping = windows.screen();
    // The password the tool knows until the technician sets another, with a typing error
    // taken back.
    windows.type("marlin7X\bQ\r");
    QVERIFY2(windows.waitForEnd(), qPrintable(windows.screen()));
    QVERIFY2(windows.exitCode() == 0, qPrintable(windows.screen()));
    QVERIFY2(!windows.screen().contains(QStringLiteral("marlin7Q")), qPrintable(windows.screen()));
    QVERIFY2(!windows.screen().mid(beforeTyping.size()).startsWith(QStringLiteral("*")),
             qPrintable(windows.screen()));
    const BeaconSimulator::DeviceInfo device = m_beacon->deviceInfo();
    QVERIFY2(windows.screen().contains(device.serial), qPrintable(windows.screen()));
    QVERIFY(m_beacon->sentences().join('\n').contains("PQXY,SET,RESET"));
}

void TestWineCli::ctrlCAtThePasswordPrompt()
{
    // Ctrl+C while the password is asked ends the command at once, as on Linux: nothing has
    // reached the beacon.
    TerminalRun windows({wine(), m_cli, QStringLiteral("device-info"), QStringLiteral("--port"),
                         QStringLiteral("COM5")});
    QVERIFY(windows.started());
    QVERIFY2(windows.waitForScreen(QStringLiteral("Admin password: ")),
             qPrintable(windows.screen()));
    windows.type("marl\x03");
    QVERIFY2(windows.waitForEnd(20000), qPrintable(windows.screen()));
    QVERIFY2(windows.exitCode() == 130, qPrintable(windows.screen()));
    QVERIFY2(windows.screen().contains(QStringLiteral("Interrupted.")),
             qPrintable(windows.screen()));
    QVERIFY(m_beacon->sentences().isEmpty());
}

QTEST_GUILESS_MAIN(TestWineCli)
#include "tst_wine_cli.moc"
