// orvalo-cli in the pseudo-language: every command against the built-in demo beacon, the help
// of each, the usual mistakes, the history it kept and the service record it wrote. Every text
// a technician reads must come wrapped in the pseudo-language's markers; a text that does not
// never went through a translation. Data (numbers, MMSIs, paths, wire sentences, ...) are told
// apart by rule (tests/support/PseudoText.h).
//
// The exports for other programs (the history's CSV and JSON, the fleet report) keep English
// by design and are not read here.
#include "tests/support/PseudoText.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>

#include <unistd.h>

namespace {

const QString Port = QStringLiteral("demo");
const QString Technician = QStringLiteral("Anna Berg");
// The demo beacon's device information, as the beacon reports it.
const QStringList DeviceValues = {QStringLiteral("PN-0117-A"), QStringLiteral("HW-03"),
                                  QStringLiteral("DATE-140323"), QStringLiteral("SNR-100482731")};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class PseudoCliTest : public QObject {
    Q_OBJECT

private:
    struct Run {
        int exitCode = -2;
        QString out;
        QString err;
    };

    Run run(const QStringList& arguments, int timeoutMs = 120000)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath("data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath("run"));
        environment.remove(QStringLiteral("ORVALO_DATABASE"));
        environment.insert(QStringLiteral("ORVALO_PSEUDO_TRANSLATIONS"),
                           QStringLiteral(ORVALO_PSEUDO_TRANSLATIONS_DIR));
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([] { ::setsid(); });
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(QStringLiteral(ORVALO_CLI_PATH), arguments);
        Run result;
        const bool ended = QTest::qWaitFor(
            [&] {
                result.out += QString::fromUtf8(process.readAllStandardOutput());
                result.err += QString::fromUtf8(process.readAllStandardError());
                return process.state() == QProcess::NotRunning;
            },
            timeoutMs);
        if (!ended) {
            process.kill();
            process.waitForFinished(2000);
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return result;
    }

    // Runs orvalo-cli and reads what it printed; what is not wrapped goes into m_findings.
    Run check(const QStringList& arguments, bool readStdout = true)
    {
        // What the test typed comes back as it is ("Unknown option 'bogus'.").
        for (const QString& argument : arguments) {
            m_text.addData(argument);
            if (argument.startsWith(QLatin1String("--")))
                m_text.addData(argument.mid(2));
        }
        const Run result = run(arguments);
        const QString command = QStringLiteral("orvalo-cli ") + arguments.join(QLatin1Char(' '));
        if (result.exitCode < 0)
            m_findings.append(command + QStringLiteral(": did not end"));
        const QString shown = (readStdout ? result.out : QString()) + result.err;
        for (const QString& piece : m_text.unwrapped(shown))
            m_findings.append(command + QStringLiteral(": \"") + piece + QLatin1Char('"'));
        if (!shown.trimmed().isEmpty())
            m_anythingWrapped = m_anythingWrapped || PseudoText::hasWrappedText(shown);
        return result;
    }

    QTemporaryDir m_home;
    PseudoText m_text;
    QStringList m_findings;
    bool m_anythingWrapped = false;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("config")));
        QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("data")));
        QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("run")));
        QFile::setPermissions(m_home.filePath(QStringLiteral("run")), QFileDevice::ReadOwner |
                                                                          QFileDevice::WriteOwner |
                                                                          QFileDevice::ExeOwner);
        // What the test itself gives and what the machine is called are data.
        m_text.addData(Port);
        m_text.addData(Technician);
        m_text.addData(QSysInfo::machineHostName());
        m_text.addData(QStringLiteral("orvalo-cli"));
        for (const QString& value : DeviceValues)
            m_text.addData(value);
        for (const char* command : {"ports", "read", "write", "update", "dk-update", "device-info",
                                    "config-write", "fleet", "record", "history"})
            m_text.addData(QString::fromLatin1(command));
    }

    // Every command and its help, the mistakes a technician makes, and the history they leave;
    // one list of findings at the end.
    void everyTextIsWrapped()
    {
        const QString ships = m_home.filePath(QStringLiteral("ships.txt"));
        QVERIFY(writeFile(ships, "# MS Nordlicht\n211220480\n218004630\n244690115\n"));
        const QString password = m_home.filePath(QStringLiteral("password.txt"));
        QVERIFY(writeFile(password, "marlin7Q\n"));
        const QString wrongPassword = m_home.filePath(QStringLiteral("wrong.txt"));
        QVERIFY(writeFile(wrongPassword, "not-the-password\n"));
        const QString updateFile = QStringLiteral(ORVALO_DEMO_UPDATE_FILE);
        QVERIFY(QFile::exists(updateFile));
        m_text.addData(QFileInfo(updateFile).fileName());
        m_text.addData(m_home.path());

        // The overview, the version, and each command's help.
        check({});
        check({QStringLiteral("--help")});
        check({QStringLiteral("--version")});
        for (const char* command : {"ports", "read", "write", "update", "dk-update", "device-info",
                                    "config-write", "fleet", "record", "history"})
            check({QString::fromLatin1(command), QStringLiteral("--help")});

        // Mistakes: each is told in plain words.
        check({QStringLiteral("frobnicate")});
        check({QStringLiteral("read")});
        check({QStringLiteral("read"), QStringLiteral("--port"), Port, QStringLiteral("--bogus")});
        check({QStringLiteral("read"), QStringLiteral("--port"), Port, QStringLiteral("--timeout"),
               QStringLiteral("0")});
        check({QStringLiteral("read"), QStringLiteral("--port"),
               QStringLiteral("/dev/no-such-orvalo-port")});
        check({QStringLiteral("read"), QStringLiteral("--port"), Port, QStringLiteral("extra")});
        check({QStringLiteral("read"), QStringLiteral("--port"), Port, QStringLiteral("--json"),
               QStringLiteral("--csv")});
        check({QStringLiteral("write"), QStringLiteral("--port"), Port, QStringLiteral("--ship"),
               QStringLiteral("2=abc")});
        check({QStringLiteral("write"), QStringLiteral("--port"), Port, QStringLiteral("--ship"),
               QStringLiteral("2=972538470")});
        check({QStringLiteral("device-info"), QStringLiteral("--port"), Port,
               QStringLiteral("--admin-password-file"), wrongPassword});
        check({QStringLiteral("fleet"), QStringLiteral("--port"), Port});
        check({QStringLiteral("history"), QStringLiteral("--since"), QStringLiteral("x")});
        check({QStringLiteral("history"), QStringLiteral("--database"),
               QStringLiteral("postgresql://anna:secret@server/orvalo")});
        check({QStringLiteral("--admin-password=x"), QStringLiteral("device-info")});
        check({QStringLiteral("update"), QStringLiteral("--port"), Port, ships});

        // The jobs, as a technician runs them.
        check({QStringLiteral("ports")});
        check({QStringLiteral("read"), QStringLiteral("--port"), Port});
        check(
            {QStringLiteral("read"), QStringLiteral("--port"), Port, QStringLiteral("--verbose")});
        const Run json = check(
            {QStringLiteral("read"), QStringLiteral("--port"), Port, QStringLiteral("--json")},
            false);
        // The JSON's keys are for scripts; its texts are the technician's.
        const QJsonDocument document = QJsonDocument::fromJson(json.out.toUtf8());
        QVERIFY2(document.isObject(), qPrintable(json.out));
        const QJsonObject own = document.object().value(QStringLiteral("own_mmsi")).toObject();
        for (const char* key : {"kind", "country"}) {
            for (const QString& piece : m_text.unwrapped(own.value(QLatin1String(key)).toString()))
                m_findings.append(
                    QStringLiteral("read --json: %1: \"%2\"").arg(QLatin1String(key), piece));
        }
        check({QStringLiteral("write"), QStringLiteral("--port"), Port, QStringLiteral("--ship"),
               QStringLiteral("4=366000007")});
        // With the log of what goes over the wire (--verbose).
        check({QStringLiteral("write"), QStringLiteral("--port"), Port,
               QStringLiteral("--ships-file"), ships, QStringLiteral("--clear-ships"),
               QStringLiteral("--verbose")});
        check({QStringLiteral("device-info"), QStringLiteral("--port"), Port,
               QStringLiteral("--admin-password-file"), password, QStringLiteral("--verbose")});
        check({QStringLiteral("config-write"), QStringLiteral("--port"), Port,
               QStringLiteral("--verbose"), QStringLiteral("--admin-password-file"), password,
               QStringLiteral("--hw-rev"), QStringLiteral("3"), QStringLiteral("--serial"),
               QStringLiteral("123456789"), QStringLiteral("--model"), QStringLiteral("0042"),
               QStringLiteral("--date"), QStringLiteral("010124")});
        check({QStringLiteral("update"), QStringLiteral("--port"), Port, updateFile,
               QStringLiteral("--verbose")});
        check({QStringLiteral("dk-update"), QStringLiteral("--port"), Port, updateFile,
               QStringLiteral("--verbose")});
        check({QStringLiteral("fleet"), QStringLiteral("--port"), Port,
               QStringLiteral("--ships-file"), ships, QStringLiteral("--report"),
               m_home.filePath(QStringLiteral("crew.csv")), QStringLiteral("--count"),
               QStringLiteral("1"), QStringLiteral("--verbose")});

        // The service record: what the terminal says, and the record's own text.
        const QString pdf = m_home.filePath(QStringLiteral("record.pdf"));
        check({QStringLiteral("record"), QStringLiteral("--port"), Port, QStringLiteral("--out"),
               pdf, QStringLiteral("--technician"), Technician, QStringLiteral("--device-info"),
               QStringLiteral("--admin-password-file"), password});
        const QString html = fileText(m_home.filePath(QStringLiteral("record.html")));
        QVERIFY2(!html.isEmpty(), "no service record was written");
        const QString recordText = QTextDocumentFragment::fromHtml(html).toPlainText();
        for (const QString& piece : m_text.unwrapped(recordText))
            m_findings.append(QStringLiteral("service record: \"%1\"").arg(piece));

        // The history of all of the above, and a search that finds nothing.
        check({QStringLiteral("history")});
        check({QStringLiteral("history"), QStringLiteral("--mmsi"), QStringLiteral("000000001")});

        QVERIFY2(m_anythingWrapped, "the pseudo-language was not loaded");
        for (const QString& finding : std::as_const(m_findings))
            qWarning("not translated: %s", qPrintable(finding));
        QVERIFY2(m_findings.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts never went through a translation (above)")
                                .arg(m_findings.size())));
    }
};

QTEST_MAIN(PseudoCliTest)
#include "tst_pseudo_cli.moc"
