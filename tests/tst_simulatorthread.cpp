// The simulated beacon on its own thread, seen from the tool's end of the cable: the test thread
// writes with plain POSIX calls and blocks (as the tool does during its pause after a write),
// and the beacon keeps reading and answering meanwhile.

#include "tests/support/SimulatorThread.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace {

// The tool's end of the line, read and written without any event loop: nothing on the test
// thread helps the beacon along.
class LineEnd {
public:
    explicit LineEnd(const QString& path)
        : m_fd(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
    }
    ~LineEnd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LineEnd(const LineEnd&) = delete;
    LineEnd& operator=(const LineEnd&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    bool write(const QByteArray& bytes)
    {
        return ::write(m_fd, bytes.constData(), static_cast<size_t>(bytes.size())) ==
               static_cast<ssize_t>(bytes.size());
    }

    // Everything up to and including the next LF, waiting in poll(); empty when none arrives in
    // time or the line goes dead.
    QByteArray awaitLine()
    {
        const QDeadlineTimer deadline(5000);
        for (;;) {
            const qsizetype end = m_buffer.indexOf('\n') + 1;
            if (end > 0) {
                const QByteArray line = m_buffer.left(end);
                m_buffer.remove(0, end);
                return line;
            }
            if (!waitForBytes(deadline))
                return {};
        }
    }

    // True once reading says the beacon's side is gone (EOF or EIO).
    bool awaitHangUp()
    {
        const QDeadlineTimer deadline(5000);
        while (!m_closedByPeer && waitForBytes(deadline)) {
        }
        return m_closedByPeer;
    }

private:
    bool waitForBytes(const QDeadlineTimer& deadline)
    {
        if (m_closedByPeer || deadline.hasExpired())
            return false;
        pollfd request{m_fd, POLLIN, 0};
        ::poll(&request, 1, static_cast<int>(deadline.remainingTime()));
        char chunk[4096];
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        if (n > 0)
            m_buffer.append(chunk, n);
        else if (n == 0 || errno == EIO)
            m_closedByPeer = true;
        return !m_closedByPeer;
    }

    int m_fd = -1;
    QByteArray m_buffer;
    bool m_closedByPeer = false;
};

} // namespace

class TestSimulatorThread : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsWhileTheToolSleeps();
    void setUpAndStateOnTheBeaconsThread();
    void stoppingDropsTheLine();
};

void TestSimulatorThread::readsWhileTheToolSleeps()
{
    SimulatorThread beacon;
    QVERIFY2(beacon.start(), qPrintable(beacon.errorString()));
    LineEnd tool(beacon.portName());
    QVERIFY(tool.isOpen());

    // A write, the tool's pause with its thread blocked, then a request.
    QVERIFY(tool.write("$PQXY,SET,MMSI,972234567*49\r\n"));
    QThread::msleep(300);
    QVERIFY(tool.write("$PQXY,GET,MMSI*4C\r\n"));
    QCOMPARE(tool.awaitLine(), QByteArray("$PQXY,ANS,MMSI,972234567,2.3*54\r\n"));

    // The first sentence was taken when it was written, not when the pause was over.
    const QList<BeaconSimulator::ReceivedSentence> log = beacon.sentenceLog();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].text, QByteArray("$PQXY,SET,MMSI,972234567*49"));
    QCOMPARE(log[1].text, QByteArray("$PQXY,GET,MMSI*4C"));
    const qint64 apartMs = log[1].atMs - log[0].atMs;
    QVERIFY2(apartMs >= 250, qPrintable(QStringLiteral("received %1 ms apart").arg(apartMs)));
}

void TestSimulatorThread::setUpAndStateOnTheBeaconsThread()
{
    SimulatorThread beacon;
    QVERIFY(beacon.start());
    QVERIFY(beacon.start()); // already running: the same beacon, the same line
    const QString port = beacon.portName();
    QVERIFY(port.startsWith(QLatin1String("/dev/")));

    QThread* const beaconThread = beacon.call([](BeaconSimulator& sim) { return sim.thread(); });
    QVERIFY(beaconThread != QThread::currentThread());
    QCOMPARE(beacon.call([](BeaconSimulator&) { return QThread::currentThread(); }), beaconThread);

    beacon.call([](BeaconSimulator& sim) {
        sim.setGeneration(BeaconSimulator::Generation::Older);
        BeaconSimulator::Ships ships;
        ships[0] = QStringLiteral("244123456");
        sim.setShips(ships);
    });
    LineEnd tool(port);
    QVERIFY(tool.isOpen());
    QVERIFY(tool.write("$PQXY,GET,MMSI*4C\r\n$PQXY,GET,NSHID*0E\r\n"));
    QCOMPARE(tool.awaitLine(), QByteArray("$PQXY,ANS,MMSI,211234567*59\r\n"));
    QCOMPARE(tool.awaitLine(), QByteArray("$PQXY,ANS,NSHID,1,1,244123456*1D\r\n"));
    QCOMPARE(beacon.sentences(), (QByteArrayList{"$PQXY,GET,MMSI*4C", "$PQXY,GET,NSHID*0E"}));
}

void TestSimulatorThread::stoppingDropsTheLine()
{
    auto beacon = std::make_unique<SimulatorThread>();
    QVERIFY(beacon->start());
    LineEnd tool(beacon->portName());
    QVERIFY(tool.isOpen());
    QVERIFY(tool.write("$PQXY,GET,MMSI*4C\r\n"));
    QCOMPARE(tool.awaitLine(), QByteArray("$PQXY,ANS,MMSI,211234567,2.3*5A\r\n"));

    // The beacon is destroyed on its thread; the tool's port sees the device go.
    beacon.reset();
    QVERIFY(tool.awaitHangUp());
}

QTEST_GUILESS_MAIN(TestSimulatorThread)
#include "tst_simulatorthread.moc"
