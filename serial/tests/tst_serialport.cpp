// The serial layer on a real pseudo-terminal: the port, the line capture and its rules.
#include "serial/LineCapture.h"
#include "serial/LineRouter.h"
#include "serial/SerialPort.h"
#include "serial/WriteDrain.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/ModalAnswerer.h"

#include <QMessageBox>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

// A capture without a port that records what it delivers.
struct RecordingCapture {
    // The handler holds this, so a recorder has to stay where it was built: a copy's capture would
    // go on appending to the first one's lines.
    explicit RecordingCapture(LineEnding ending)
    {
        capture.setLineEnding(ending);
        capture.setHandler([this](const QByteArray& line) { lines.append(line); });
    }
    // Without a port the only bytes are those a test passes to feed(), so each row decides exactly
    // where one read ends and the next begins.
    LineCapture capture{nullptr};
    QByteArrayList lines;
};

// Opens the port on the simulator's pseudo-terminal with the beacon's line settings.
bool openOn(SerialPort& port, const BeaconSimulator& beacon)
{
    PortSettings settings;
    settings.portName = beacon.portName();
    port.setSettings(settings);
    return port.open();
}

// Letters A to Z over and over, so a cut in the wrong place shows in the comparison:
// numbered(1000).mid(2) begins with C, and the last 998 of 5000 bytes begin at index 4002, which
// is 24 past a multiple of 26, with Y.
QByteArray numbered(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text.append(char('A' + i % 26));
    return text;
}

} // namespace

// QtTest keeps a row's values as QVariants, so the enum must be a known metatype before addColumn
// and QFETCH use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(LineEnding)

class TestSerialPort : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void captureRules_data();
    void captureRules();
    void captureHoldsAtMostOneLineOfBytes();
    void failingHandlerIsReportedAndCaptureGoesOn();
    void openOnPseudoTerminalAndTalk();
    void noReentryWhileHandlerWaitsInMessageBox();
    void linesStopWhenTheHandlerClosesThePort();
    void openFailures_data();
    void openFailures();
    void closeSendsEverythingFirst();
    void drainIsBoundedAndTold();
    void routeGoesToTheHolder();
    void hangUpClosesThePort();
    void reopenThatFailsIsALostConnection();
};

// QtTest runs this before captureRules() and calls that once for each row. The column names and
// types must match its QFETCH lines; each entry of "chunks" stands for one read.
void TestSerialPort::captureRules_data()
{
    QTest::addColumn<LineEnding>("ending");
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QByteArrayList>("expected");

    const LineEnding crlf = LineEnding::CrLf;
    const LineEnding lf = LineEnding::Lf;
    QTest::newRow("CR LF line without delimiter")
        << crlf << QByteArrayList{"$PQXY,ANS,MMSI,1*4C\r\n"}
        << QByteArrayList{"$PQXY,ANS,MMSI,1*4C"};
    // The CR comes one read before its LF, so it can only be dropped once the LF is there, not
    // while the first chunk is taken in.
    QTest::newRow("LF ending takes a CR before it")
        << lf << QByteArrayList{"$PQXY,BOO,Next*65\r", "\n"} << QByteArrayList{"$PQXY,BOO,Next*65"};
    // Only the one CR directly before the LF goes: "A\rB" keeps the CR in its middle, and
    // "C\r\r\n" still ends in a CR.
    QTest::newRow("LF ending, LF alone and CR inside")
        << lf << QByteArrayList{"A\rB\nC\r\r\n"} << QByteArrayList{"A\rB", "C\r"};
    QTest::newRow("delimiter split across reads")
        << crlf << QByteArrayList{"$A\r", "\n$B", "\r\n"} << QByteArrayList{"$A", "$B"};
    // The length 4 is given because a QByteArray made from a plain literal would stop at the first
    // NUL. The NUL at the end becomes a blank too; it is not trimmed.
    QTest::newRow("NUL taken as blank")
        << crlf << QByteArrayList{QByteArray("A\0B\0", 4) + "\r\n"} << QByteArrayList{"A B "};
    QTest::newRow("LF alone does not end a CR LF line")
        << crlf << QByteArrayList{"A\nB\r\n"} << QByteArrayList{"A\nB"};
    QTest::newRow("CR CR LF leaves one CR")
        << crlf << QByteArrayList{"A\r\r\n"} << QByteArrayList{"A\r"};
    QTest::newRow("empty line delivered empty")
        << crlf << QByteArrayList{"\r\n$A\r\n"} << QByteArrayList{"", "$A"};
    QTest::newRow("998 bytes arrive whole")
        << crlf << QByteArrayList{numbered(998) + "\r\n"} << QByteArrayList{numbered(998)};
    // The delimiter counts towards the limit. 1002 bytes come in, the newest 1000 stay, and
    // without CR LF that is 998 bytes of text: the line loses its start, never its end.
    QTest::newRow("1000 bytes lose their first two")
        << crlf << QByteArrayList{numbered(1000) + "\r\n"} << QByteArrayList{numbered(1000).mid(2)};
    // With LF as the ending the CR still takes up a place: 998 letters, CR and LF make 1000 bytes,
    // so nothing is cut.
    QTest::newRow("LF ending, 998 bytes and CR")
        << lf << QByteArrayList{numbered(998) + "\r\n"} << QByteArrayList{numbered(998)};
    QTest::newRow("LF ending, 1000 bytes")
        << lf << QByteArrayList{numbered(1000) + "\r\n"} << QByteArrayList{numbered(1000).mid(2)};
    // The overflow happens before any delimiter is seen. The late CR LF then pushes out two more
    // letters, which leaves the last 998, and the next line must come through untouched.
    QTest::newRow("no delimiter for 5000 bytes")
        << crlf << QByteArrayList{numbered(5000), "\r\n$B\r\n"}
        << QByteArrayList{numbered(5000).right(998), "$B"};
    // Values above 0x7F would change if the line were turned into text and back on its way through
    // the capture.
    QTest::newRow("bytes of every value survive")
        << lf << QByteArrayList{QByteArray("\x80\xFF\xE9\x01") + "\n"}
        << QByteArrayList{QByteArray("\x80\xFF\xE9\x01")};
}

void TestSerialPort::captureRules()
{
    QFETCH(LineEnding, ending);
    QFETCH(QByteArrayList, chunks);
    QFETCH(QByteArrayList, expected);

    RecordingCapture recorder(ending);
    for (const QByteArray& chunk : chunks)
        recorder.capture.feed(chunk);
    QCOMPARE(recorder.lines, expected);
    // Every row ends with a delimiter, so a byte left here would turn up at the front of the next
    // line.
    QVERIFY(recorder.capture.unfinishedLine().isEmpty());
}

// A sender that never ends its line must not make the buffer grow: 100,000 bytes go in and exactly
// LongestLine of them are kept, with no line delivered.
void TestSerialPort::captureHoldsAtMostOneLineOfBytes()
{
    RecordingCapture recorder(LineEnding::CrLf);
    for (int i = 0; i < 100; ++i)
        recorder.capture.feed(numbered(1000));
    QCOMPARE(recorder.capture.unfinishedLine().size(), LineCapture::LongestLine);
    QVERIFY(recorder.lines.isEmpty());
}

void TestSerialPort::failingHandlerIsReportedAndCaptureGoesOn()
{
    LineCapture capture(nullptr);
    QByteArrayList lines;
    QStringList reported;
    // All three lines come in one feed(), and the handler throws on the middle one before it
    // appends. The exception has to be caught line by line: if it left feed(), "two" would be lost
    // with it.
    capture.setHandler([&](const QByteArray& line) {
        if (line == "bad")
            throw std::runtime_error("answer too short");
        lines.append(line);
    });
    capture.setErrorReporter([&](const QString& message) { reported.append(message); });

    capture.feed("one\r\nbad\r\ntwo\r\n");
    // The extra parentheses keep the macro from taking the comma inside the braces as one between
    // its own arguments.
    QCOMPARE(lines, (QByteArrayList{"one", "two"}));
    QCOMPARE(reported, QStringList{QStringLiteral("answer too short")});
}

void TestSerialPort::openOnPseudoTerminalAndTalk()
{
    BeaconSimulator beacon;
    QVERIFY2(beacon.start(), qPrintable(beacon.errorString()));

    SerialPort port;
    PortSettings settings;
    settings.portName = beacon.portName();
    port.setSettings(settings);
    // A pseudo-terminal refuses DTR/RTS; the port opens all the same.
    QVERIFY2(port.open(), qPrintable(port.failureReason()));
    // Only the port name was set above, so these are the values an untouched PortSettings brings
    // along.
    QCOMPARE(port.serialDevice()->baudRate(), 19200);
    QCOMPARE(port.serialDevice()->flowControl(), QSerialPort::NoFlowControl);

    LineCapture capture(&port);
    QByteArrayList lines;
    capture.setHandler([&](const QByteArray& line) { lines.append(line); });

    QVERIFY(port.write("$PQXY,GET,MMSI*4C\r\n"));
    // The QTRY macros keep the event loop turning while they wait; a plain blocking wait would
    // keep the port from handing over what arrived.
    QTRY_COMPARE(beacon.sentences(), QByteArrayList{"$PQXY,GET,MMSI*4C"});
    QTRY_COMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith("$PQXY,ANS,MMSI,211234567,2.3*"));
    // Nothing is left to send: the port closes at once.
    QSignalSpy closed(&port, &SerialPort::closed);
    port.closeWhenSent();
    QVERIFY(!port.isOpen());
    // Checked without a wait: with nothing to send, closed is emitted inside closeWhenSent(), so
    // the spy had to exist before that call.
    QCOMPARE(closed.count(), 1);
}

// The message box runs an event loop of its own inside the handler, and bytes that arrive there
// could call the handler again. The depth counter shows it: a nested call would raise deepest to
// 2.
void TestSerialPort::noReentryWhileHandlerWaitsInMessageBox()
{
    BeaconSimulator beacon;
    QVERIFY(beacon.start());
    SerialPort port;
    QVERIFY(openOn(port, beacon));

    LineCapture capture(&port);
    QByteArrayList lines;
    int depth = 0;
    int deepest = 0;
    capture.setHandler([&](const QByteArray& line) {
        deepest = qMax(deepest, ++depth);
        lines.append(line);
        if (line == "first") {
            QMessageBox box(QMessageBox::Information, QStringLiteral("Information"),
                            QStringLiteral("waiting"), QMessageBox::Ok);
            box.exec();
        }
        --depth;
    });

    // While the box is open the beacon sends more lines; they must wait, then all arrive.
    ModalAnswerer answerer;
    answerer.setHolding(true);
    connect(&answerer, &ModalAnswerer::dialogSeen, this, [&] {
        beacon.sendRaw("second\r\nthird\r\n");
        // The 150 ms give both lines time to arrive while the box is still up; checked at once,
        // the comparison would hold merely because nothing had come yet.
        QTimer::singleShot(150, &answerer, [&] {
            QCOMPARE(lines, QByteArrayList{"first"});
            answerer.setHolding(false);
        });
    });

    beacon.sendRaw("first\r\n");
    QTRY_COMPARE(lines, (QByteArrayList{"first", "second", "third"}));
    QCOMPARE(deepest, 1);
    QCOMPARE(answerer.texts(), QStringList{QStringLiteral("waiting")});
}

void TestSerialPort::linesStopWhenTheHandlerClosesThePort()
{
    BeaconSimulator beacon;
    QVERIFY(beacon.start());
    SerialPort port;
    QVERIFY(openOn(port, beacon));

    LineCapture capture(&port);
    QByteArrayList lines;
    capture.setHandler([&](const QByteArray& line) {
        lines.append(line);
        port.close();
    });
    // Both lines arrive in one read; the second belongs to the connection that was closed.
    beacon.sendRaw("$PQXY,BOO,Error*00\r\n$PQXY,BOO,Error*00\r\n");
    QTRY_COMPARE(lines.size(), 1);
    // QTRY_COMPARE returns as soon as the first line is there, so a second one delivered a little
    // later would go unnoticed without this extra wait.
    QTest::qWait(50);
    QCOMPARE(lines.size(), 1);
    QVERIFY(capture.unfinishedLine().isEmpty());
}

void TestSerialPort::openFailures_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<int>("dataBits");
    QTest::addColumn<int>("stopBits");
    // The enums travel as int, which QtTest knows without a metatype declaration, and the test
    // casts them back or compares the numbers.
    QTest::addColumn<int>("failure");

    QTest::newRow("port that does not exist")
        << QStringLiteral("/dev/ttyDOESNOTEXIST") << 8 << int(StopBits::One)
        << int(SerialPort::OpenFailure::NotFound);
    QTest::newRow("4 data bits") << QString() << 4 << int(StopBits::One)
                                 << int(SerialPort::OpenFailure::UnsupportedSetting);
    QTest::newRow("1,5 stop bits") << QString() << 8 << int(StopBits::OneAndHalf)
                                   << int(SerialPort::OpenFailure::UnsupportedSetting);
}

void TestSerialPort::openFailures()
{
    QFETCH(QString, portName);
    QFETCH(int, dataBits);
    QFETCH(int, stopBits);
    QFETCH(int, failure);

    BeaconSimulator beacon;
    QVERIFY(beacon.start());
    SerialPort port;
    PortSettings settings;
    // An empty name in a row stands for the simulator's port, whose name is known only once it
    // runs. That port exists, so the refusal must come from the setting.
    settings.portName = portName.isEmpty() ? beacon.portName() : portName;
    settings.dataBits = dataBits;
    settings.stopBits = StopBits(stopBits);
    port.setSettings(settings);

    QVERIFY(!port.open());
    QVERIFY(!port.isOpen());
    QCOMPARE(int(port.failure()), failure);
    QVERIFY(!port.failureReason().isEmpty());
}

void TestSerialPort::closeSendsEverythingFirst()
{
    BeaconSimulator beacon;
    QVERIFY(beacon.start());
    beacon.setSilent(true);
    beacon.setPaced(true);
    SerialPort port;
    QVERIFY(openOn(port, beacon));

    // A block far larger than a pseudo-terminal takes at once, closed right after writing: the
    // port closes, without blocking anyone, once the block has left.
    QByteArray block = "DataNext" + QByteArray(6000, '\x5A');
    QVERIFY(port.write(block));
    QSignalSpy closed(&port, &SerialPort::closed);
    // The 20 s given here exceed the 10 s waited for closed below, so a close that came only when
    // that time ran out would fail the test.
    port.closeWhenSent(std::chrono::milliseconds(20000));
    // The port may have closed already if the whole block left at once. While it is still closing,
    // a write must be refused, or the close would have more to wait for.
    if (port.isClosing())
        QVERIFY(!port.write("more"));
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 10000);
    QVERIFY(!port.isOpen());
    // Closed says that the bytes have left the port, not that the beacon has read them, hence a
    // second wait.
    QTRY_COMPARE_WITH_TIMEOUT(beacon.received().size(), block.size(), 10000);
    QCOMPARE(beacon.received(), block);
}

// A write whose bytes are on their way: WriteDrain says when they have left, always from the
// event loop (never from inside start()), and says "not sent" once the port has gone.
void TestSerialPort::drainIsBoundedAndTold()
{
    BeaconSimulator beacon;
    QVERIFY(beacon.start());
    beacon.setSilent(true);
    SerialPort port;
    QVERIFY(openOn(port, beacon));
    WriteDrain drain(port);
    QSignalSpy drained(&drain, &WriteDrain::drained);

    QVERIFY(port.write(QByteArray(3000, 'x')));
    drain.start();
    QCOMPARE(drained.count(), 0);
    QVERIFY(drain.isWatching());
    QTRY_COMPARE(drained.count(), 1);
    QCOMPARE(drained.first().first().toBool(), true);
    QVERIFY(port.allSent());

    // Nothing is left to send this time, yet the answer still waits for the event loop. The port
    // is closed before that turns, so the drain must say false although no byte was pending.
    drain.start();
    port.close();
    QTRY_COMPARE(drained.count(), 2);
    QCOMPARE(drained.last().first().toBool(), false);
    QVERIFY(!drain.isWatching());
}

// Lines go to the job that holds the line; nobody holds it: the fallback, or nowhere.
void TestSerialPort::routeGoesToTheHolder()
{
    LineRouter router;
    QObject first;
    QObject second;
    QByteArrayList toFirst;
    QByteArrayList toSecond;
    QByteArrayList unheld;

    // With neither a holder nor a fallback the line is gone for good: it is not kept for the
    // fallback set next, as the final comparison of unheld shows.
    router.route("dropped");
    router.setFallback([&](const QByteArray& line) { unheld.append(line); });
    router.route("nobody's");
    router.hold(&first, [&](const QByteArray& line) { toFirst.append(line); });
    router.route("a");
    // A second job takes the line over; the first one letting go changes nothing then.
    router.hold(&second, [&](const QByteArray& line) { toSecond.append(line); });
    router.release(&first);
    router.route("b");
    QVERIFY(router.isHeldBy(&second));
    // Letting go leads back to the fallback, not to the first job, so "c" ends up in unheld.
    router.release(&second);
    router.route("c");
    QVERIFY(!router.isHeld());

    QCOMPARE(toFirst, QByteArrayList{"a"});
    QCOMPARE(toSecond, QByteArrayList{"b"});
    QCOMPARE(unheld, (QByteArrayList{"nobody's", "c"}));
}

void TestSerialPort::hangUpClosesThePort()
{
    BeaconSimulator beacon;
    QVERIFY(beacon.start());
    SerialPort port;
    QVERIFY(openOn(port, beacon));
    QSignalSpy lost(&port, &SerialPort::connectionLost);
    // A spy that failed to connect would stay at zero and look like a signal that never came.
    QVERIFY(lost.isValid());

    beacon.hangUp();
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!port.isOpen());
}

// A line changed under an open connection (to the bootloader's and back) that does not open
// again leaves the port closed: it is told as a lost connection, not left for the next job to
// find.
void TestSerialPort::reopenThatFailsIsALostConnection()
{
    BeaconSimulator beacon;
    QVERIFY(beacon.start());
    SerialPort port;
    QVERIFY(openOn(port, beacon));
    QSignalSpy lost(&port, &SerialPort::connectionLost);
    QVERIFY(lost.isValid());

    PortSettings other = port.settings();
    other.baudRate = 9600;
    QVERIFY(port.reopen(other));
    QVERIFY(port.isOpen());
    QCOMPARE(port.settings().baudRate, 9600);
    // A reopen that works is no loss, even though the line was changed under the connection.
    QCOMPARE(lost.count(), 0);

    PortSettings refused = other;
    refused.dataBits = 4;
    QVERIFY(!port.reopen(refused));
    QVERIFY(!port.isOpen());
    // No wait here: the loss has to be told before reopen() returns, with the same text that
    // failureReason() gives.
    QCOMPARE(lost.count(), 1);
    QCOMPARE(lost.first().first().toString(), port.failureReason());
}

// The message box test needs a QApplication, which QTEST_MAIN sets up when widgets are in use and
// the guiless variant does not.
QTEST_MAIN(TestSerialPort)
#include "tst_serialport.moc"
