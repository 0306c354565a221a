#pragma once
// orvalo-cli run to its end by a test, in the environment the test gives: its exit code and
// what it printed. ORVALO_CLI_PATH names the program (the test's CMake target defines it).

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct CliRun {
    int code = -1; // -1: it did not end in time
    QString out;
    QString err;
};

inline CliRun runCli(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVALO_CLI_PATH), arguments);
    CliRun result;
    if (!process.waitForFinished(120000))
        return result;
    result.code = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
