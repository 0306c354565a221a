// orvalo-cli against the built-in demo beacon, which needs no pseudo-terminal: "--port demo"
// reads the demo beacon, and every "--port demo" of a fleet run is a demo beacon of its own,
// on a line of its own ("demo", "demo 2"), programmed at once with one report.
#include "tests/support/CliRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Both tests judge the program from outside, by its exit code, its output and the report file, so
// the expected MMSIs and firmware version are the demo beacon's own values.
class CliDemoTest : public QObject {
    Q_OBJECT

private:
    // orvalo-cli with settings and history in a folder of its own.
    CliRun run(QStringList arguments)
    {
        arguments << QStringLiteral("--database")
                  << m_home.filePath(QStringLiteral("history.sqlite"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Settings and data folders all point into the temporary folder, so a run neither reads
        // nor changes those of the account that runs the tests.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path());
        environment.insert(QStringLiteral("HOME"), m_home.path());
        // A value inherited from the shell is dropped, which leaves --database as the one setting
        // that names the history.
        environment.remove(QStringLiteral("ORVALO_DATABASE"));
        return runCli(arguments, environment);
    }

    QTemporaryDir m_home;

private Q_SLOTS:
    void readTheDemoBeacon()
    {
        const CliRun result = run({"read", "--port", "demo"});
        QVERIFY2(result.code == 0, qPrintable(result.out + result.err));
        QVERIFY2(result.out.contains(QStringLiteral("Own MMSI:          211538470")),
                 qPrintable(result.out));
        QVERIFY(result.out.contains(QStringLiteral("ShipID #3:         244690115")));
        QVERIFY(result.out.contains(QStringLiteral("Firmware version:  2.3")));
    }

    void fleetOnTwoDemoBeacons()
    {
        const QString ships = m_home.filePath(QStringLiteral("ships.txt"));
        QFile file(ships);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("211220480\n366000007\n");
        file.close();
        const QString report = m_home.filePath(QStringLiteral("crew.csv"));

        const CliRun result = run({"fleet", "--port", "demo", "--port", "demo", "--ships-file",
                                   ships, "--report", report, "--count", "2"});
        QVERIFY2(result.code == 0, qPrintable(result.out + result.err));
        QVERIFY2(result.out.contains(QStringLiteral("[demo] Done: beacon 211538470 (")),
                 qPrintable(result.out));
        QVERIFY2(result.out.contains(QStringLiteral("[demo 2] Done: beacon 211538471 (")),
                 qPrintable(result.out));
        QVERIFY(result.out.contains(QStringLiteral("Beacons done: 2, failed: 0, skipped: 0.")));

        QFile written(report);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QStringList rows =
            QString::fromUtf8(written.readAll()).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
        // The header and one row for each beacon. SkipEmptyParts drops the empty piece after the
        // last line end, which would otherwise count as a fourth.
        QCOMPARE(rows.size(), 3);
        QStringList owns;
        for (const QString& row : rows.mid(1)) {
            // Rows end in CR LF and were split at LF, so trimmed() takes off the CR. Splitting at
            // each comma holds only while no field up to the result is quoted with a comma inside.
            const QStringList fields = row.trimmed().split(QLatin1Char(','));
            // Column 1 is the own MMSI, 4 and 5 are ShipID #1 and #2, and 12 is the result, after
            // the eight slots in columns 4 to 11.
            owns.append(fields.value(1) + QLatin1Char(' ') + fields.value(4) + QLatin1Char(' ') +
                        fields.value(5) + QLatin1Char(' ') + fields.value(12));
        }
        // The two beacons are programmed at once and may finish in either order, so the rows are
        // sorted before they are compared.
        owns.sort();
        QCOMPARE(owns, (QStringList{QStringLiteral("211538470 211220480 366000007 OK"),
                                    QStringLiteral("211538471 211220480 366000007 OK")}));
    }
};

QTEST_GUILESS_MAIN(CliDemoTest)
#include "tst_clidemo.moc"
