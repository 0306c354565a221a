// "--port auto": the one port where a beacon answers, none, or several, with the listed ports
// handed in (pseudo-terminals are not listed as serial ports).
#include "cli/AutoPort.h"
#include "cli/CliContext.h"
#include "sim/BeaconSimulator.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Runs AutoPort over four ports, three simulated beacons and one path that cannot be opened, and
// checks which of its two signals follows. Each row says how many beacons answer. One answer must
// give resolved with that port; none or two must give failed with an exit code and a message. The
// simulators live in this thread, so waiting has to keep the event loop running.
class TestAutoPort : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resolves_data();
    void resolves();
};

void TestAutoPort::resolves_data()
{
    QTest::addColumn<int>("answering");
    QTest::addColumn<int>("exitCode"); // -1: resolved
    QTest::addColumn<QString>("message");

    QTest::newRow("one") << 1 << -1 << "";
    QTest::newRow("none") << 0 << ExitCode::NoAnswer << "No beacon answered on any serial port.";
    QTest::newRow("several") << 2 << ExitCode::BadInput
                             << "A beacon answered on more than one serial port";
}

void TestAutoPort::resolves()
{
    QFETCH(int, answering);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    std::vector<std::unique_ptr<BeaconSimulator>> beacons;
    QStringList ports;
    for (int i = 0; i < 3; ++i) {
        auto beacon = std::make_unique<BeaconSimulator>();
        QVERIFY(beacon->start());
        beacon->setOwnMmsi(QString::number(211538470 + i));
        // With answering at 2, beacons 0 and 1 answer and beacon 2 stays silent, so the answering
        // ports are at the front of the list.
        beacon->setSilent(i >= answering);
        ports.append(beacon->portName());
        beacons.push_back(std::move(beacon));
    }
    // A port that cannot be opened is no beacon either.
    ports.append(QStringLiteral("/dev/orvalo-no-such-port"));

    AutoPort finder;
    QSignalSpy resolved(&finder, &AutoPort::resolved);
    QSignalSpy failed(&finder, &AutoPort::failed);
    finder.start(ports);
    // Counting both signals ends the wait on whichever comes, and the wait runs the event loop the
    // simulators answer from.
    QTRY_COMPARE_WITH_TIMEOUT(resolved.size() + failed.size(), 1, 5000);

    if (exitCode < 0) {
        QCOMPARE(resolved.first().first().toString(), ports.first());
        return;
    }
    QCOMPARE(failed.first().at(0).toInt(), exitCode);
    const QString text = failed.first().at(1).toString();
    QVERIFY2(text.startsWith(message), qPrintable(text));
    for (int i = 0; i < answering; ++i) {
        QVERIFY2(text.contains(ports.at(i) + QStringLiteral(": beacon ") +
                               beacons.at(std::size_t(i))->ownMmsi()),
                 qPrintable(text));
    }
}

QTEST_GUILESS_MAIN(TestAutoPort)
#include "tst_autoport.moc"
