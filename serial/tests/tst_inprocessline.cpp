// The cable inside the program (InProcessLine) as the tool's SerialPort sees it: bytes take the
// wire's time in both directions (19200 baud, 10 bits a byte), the drain says "sent" only once
// the last byte has arrived, and the port opens, refuses, closes and loses its device as a COM
// port does. No pseudo-terminal anywhere: this runs on every system.
#include "serial/InProcessLine.h"
#include "serial/SerialPort.h"
#include "serial/WriteDrain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTestEventLoop>

namespace {

constexpr double ByteTimeMs = 1000.0 / InProcessLine::BytesPerSecond; // 0.52 ms
// The line hands a byte on up to half a millisecond before its last bit is due.
constexpr double EarlyMs = 0.5;
// Far slower than the wire: a line that lags this much is broken, not busy.
constexpr double LateMs = 1000;

// When each byte arrived at the far end, in milliseconds since the clock started.
struct Arrivals {
    QByteArray bytes;
    QList<double> atMs;
    int deliveries = 0;

    void take(const QByteArray& arrived, const QElapsedTimer& clock)
    {
        const double now = clock.nsecsElapsed() / 1e6;
        bytes.append(arrived);
        for (qsizetype i = 0; i < arrived.size(); ++i)
            atMs.append(now);
        ++deliveries;
    }
};

QByteArray pattern(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char(i * 37 + 1));
    return bytes;
}

bool openOn(SerialPort& port, const QString& name)
{
    PortSettings settings;
    settings.portName = name;
    port.setSettings(settings);
    return port.open();
}

} // namespace

class TestInProcessLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writeArrivesAtTheWiresPaceAndDrainsAfterItsLastByte();
    void answerTravelsBackAtTheWiresPace();
    void closeWhenSentWaitsForTheLastByte();
    void portRules();
    void pulledPlugLosesTheConnection();
    void namesAreUniqueWhilePluggedIn();
};

void TestInProcessLine::writeArrivesAtTheWiresPaceAndDrainsAfterItsLastByte()
{
    InProcessLine line;
    const QString name = line.plugIn(QStringLiteral("test line"));
    SerialPort port;
    QVERIFY2(openOn(port, name), qPrintable(port.failureReason()));
    QVERIFY(port.isInProcess());

    QElapsedTimer clock;
    Arrivals beacon;
    connect(&line, &InProcessLine::arrivedAtBeacon, &line,
            [&] { beacon.take(line.readAtBeacon(4096), clock); });
    WriteDrain drain(port);
    double drainedAtMs = -1;
    qsizetype arrivedWhenDrained = -1;
    bool drainedAll = false;
    connect(&drain, &WriteDrain::drained, &drain, [&](bool all) {
        drainedAtMs = clock.nsecsElapsed() / 1e6;
        arrivedWhenDrained = beacon.bytes.size();
        drainedAll = all;
    });

    const QByteArray sent = pattern(100);
    clock.start();
    QVERIFY(port.write(sent));
    drain.start();
    QVERIFY(!port.allSent());
    // A plain event loop, as the program runs: QTest's waits sleep between their looks.
    QSignalSpy drained(&drain, &WriteDrain::drained);
    QVERIFY(drained.wait(5000));

    QCOMPARE(beacon.bytes, sent);
    // No byte arrives before the wire could have carried it: the last one after 52 ms.
    for (qsizetype i = 0; i < beacon.atMs.size(); ++i) {
        const double dueMs = double(i + 1) * ByteTimeMs;
        QVERIFY2(beacon.atMs[i] >= dueMs - EarlyMs,
                 qPrintable(QStringLiteral("byte %1 arrived at %2 ms, due at %3 ms")
                                .arg(i)
                                .arg(beacon.atMs[i])
                                .arg(dueMs)));
    }
    QVERIFY2(beacon.atMs.last() < 100 * ByteTimeMs + LateMs,
             qPrintable(QString::number(beacon.atMs.last())));
    // A trickle, not one lump at the end.
    QVERIFY2(beacon.deliveries >= 10, qPrintable(QString::number(beacon.deliveries)));
    // "Sent" only once the beacon has every byte.
    QVERIFY(drainedAll);
    QCOMPARE(arrivedWhenDrained, sent.size());
    QVERIFY(drainedAtMs >= beacon.atMs.last());
    QVERIFY(port.allSent());
}

void TestInProcessLine::answerTravelsBackAtTheWiresPace()
{
    InProcessLine line;
    SerialPort port;
    QVERIFY(openOn(port, line.plugIn(QStringLiteral("test line"))));

    const QByteArray answer = QByteArrayLiteral("$PQXY,ANS,MMSI,211538470,2.3*0B\r\n");
    QElapsedTimer clock;
    Arrivals tool;
    QTestEventLoop loop;
    connect(&port, &SerialPort::readyRead, &port, [&] {
        tool.take(port.readAll(), clock);
        if (tool.bytes.size() >= answer.size())
            loop.exitLoop();
    });

    clock.start();
    line.sendToTool(answer);
    loop.enterLoopMSecs(5000);
    QVERIFY(!loop.timeout());

    QCOMPARE(tool.bytes, answer);
    const double dueMs = double(answer.size()) * ByteTimeMs;
    QVERIFY2(tool.atMs.last() >= dueMs - EarlyMs, qPrintable(QString::number(tool.atMs.last())));
    QVERIFY(tool.atMs.last() < dueMs + LateMs);
    QVERIFY(tool.deliveries >= 3);
}

void TestInProcessLine::closeWhenSentWaitsForTheLastByte()
{
    InProcessLine line;
    SerialPort port;
    QVERIFY(openOn(port, line.plugIn(QStringLiteral("test line"))));
    QSignalSpy closed(&port, &SerialPort::closed);
    QVERIFY(closed.isValid());

    const QByteArray frame = "DataNext" + pattern(200);
    QVERIFY(port.write(frame));
    port.closeWhenSent();
    QVERIFY(port.isOpen());
    QVERIFY(closed.wait(5000));
    QVERIFY(!port.isOpen());
    // The frame reached the beacon whole before the port let go.
    QCOMPARE(line.readAtBeacon(4096), frame);
}

void TestInProcessLine::portRules()
{
    InProcessLine line;
    const QString name = line.plugIn(QStringLiteral("test line"));
    SerialPort first;
    QVERIFY(openOn(first, name));

    // One port at a time, as on a COM port.
    SerialPort second;
    QVERIFY(!openOn(second, name));
    QCOMPARE(second.failure(), SerialPort::OpenFailure::InUse);
    QCOMPARE(second.failureReason(),
             QStringLiteral("The port test line is in use by another program."));

    // While the port is closed nobody listens: the beacon's bytes are lost.
    first.close();
    line.sendToTool("lost\r\n");
    QVERIFY(QTest::qWaitFor([&] { return !line.onTheWireToTool(); }, 5000));
    QVERIFY(openOn(second, name));
    line.sendToTool("kept\r\n");
    QVERIFY(QTest::qWaitFor([&] { return second.bytesAvailable() == 6; }, 5000));
    QCOMPARE(second.readAll(), QByteArray("kept\r\n"));

    // A name nothing is plugged in under is a device of the machine, and there is none.
    line.unplug();
    second.close();
    QVERIFY(!openOn(second, name));
    QCOMPARE(second.failure(), SerialPort::OpenFailure::NotFound);
    QVERIFY(!second.isInProcess());
}

void TestInProcessLine::pulledPlugLosesTheConnection()
{
    auto line = std::make_unique<InProcessLine>();
    SerialPort port;
    QVERIFY(openOn(port, line->plugIn(QStringLiteral("test line"))));
    QSignalSpy lost(&port, &SerialPort::connectionLost);
    QVERIFY(lost.isValid());

    QVERIFY(port.write("$PQXY,GET,MMSI*4C\r\n"));
    line.reset();
    // Closed at once, told from the event loop, as a port tells it.
    QVERIFY(!port.isOpen());
    QVERIFY(lost.isEmpty());
    QVERIFY(lost.wait(1000));
    QCOMPARE(lost.size(), 1);
    QCOMPARE(lost.first().first().toString(), QStringLiteral("The simulated beacon is gone."));
    QVERIFY(!port.isOpen());
    QVERIFY(port.allSent());
    QVERIFY(!port.write("x"));
    QCOMPARE(port.writeFailure(), QStringLiteral("The port is not open."));
}

void TestInProcessLine::namesAreUniqueWhilePluggedIn()
{
    InProcessLine first;
    InProcessLine second;
    InProcessLine third;
    QCOMPARE(first.plugIn(QStringLiteral("demo")), QStringLiteral("demo"));
    QCOMPARE(second.plugIn(QStringLiteral("demo")), QStringLiteral("demo 2"));
    // Plugged in already: the name stays.
    QCOMPARE(second.plugIn(QStringLiteral("other")), QStringLiteral("demo 2"));
    QCOMPARE(InProcessLine::find(QStringLiteral("demo 2")), &second);

    first.unplug();
    QCOMPARE(InProcessLine::find(QStringLiteral("demo")), nullptr);
    QCOMPARE(third.plugIn(QStringLiteral("demo")), QStringLiteral("demo"));
}

QTEST_GUILESS_MAIN(TestInProcessLine)
#include "tst_inprocessline.moc"
