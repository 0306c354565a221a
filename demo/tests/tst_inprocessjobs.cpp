// The jobs over the demo's line inside the program put the same bytes on the wire, in the same
// order, with the same answers and the same end as over a pseudo-terminal: a Load, and a short
// firmware update at the wire's pace, each run by its own timers as in the windows.
#include "jobs/BootloaderSession.h"
#include "jobs/MmsiScan.h"
#include "demo/InProcessBeaconEnd.h"
#include "tests/support/SessionBench.h"
#include "tests/support/UpdateFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

enum class Cable { PseudoTerminal, InProcess };

std::unique_ptr<BeaconTransport> cable(Cable kind)
{
    if (kind == Cable::InProcess)
        return std::make_unique<InProcessBeaconEnd>(QStringLiteral("jobs test"));
    return BeaconSimulator::defaultTransport();
}

// What one run left: the bytes each end received and sent, the sentences and frames as the
// beacon took them, what the job logged and how it ended.
struct Transcript {
    QByteArray received;
    QByteArray sent;
    QByteArrayList sentences;
    QByteArrayList frames;
    QStringList log;
    QString end;
};

Transcript transcriptOf(const BeaconSimulator& beacon, const QStringList& log, const QString& end)
{
    Transcript transcript{beacon.received(), beacon.sent(), beacon.sentences(), {}, log, end};
    for (const BeaconSimulator::ReceivedFrame& frame : beacon.frames())
        transcript.frames.append(frame.keyword + ':' + QByteArray::number(frame.payload.size()));
    return transcript;
}

Transcript load(Cable kind)
{
    SessionBench<MmsiScan> bench(LineEnding::CrLf, cable(kind));
    BeaconSimulator::Ships ships;
    ships[0] = QStringLiteral("211220480");
    ships[2] = QStringLiteral("244690115");
    bench.beacon.setOwnMmsi(QStringLiteral("211538470"));
    bench.beacon.setShips(ships);
    if (!bench.open())
        qFatal("cannot open the beacon's port: %s", qPrintable(bench.port.failureReason()));
    if (kind == Cable::InProcess && !bench.port.isInProcess())
        qFatal("the port is not the line inside the program");

    QString end;
    QObject::connect(
        &bench.session, &MmsiScan::finished, &bench.session, [&](const ScanResult& result) {
            end = QStringLiteral("%1 %2 %3")
                      .arg(QVariant::fromValue(result.outcome).toString(), result.ownMmsi,
                           QStringList(result.ships.begin(), result.ships.end())
                               .join(QLatin1Char(',')));
        });
    bench.session.startLoad();
    if (!QTest::qWaitFor([&] { return !end.isEmpty(); }, 30000))
        return {};
    return transcriptOf(bench.beacon, bench.log, end);
}

Transcript update(Cable kind, const QString& file)
{
    SessionBench<BootloaderSession> bench(LineEnding::Lf, cable(kind));
    if (!bench.open())
        qFatal("cannot open the beacon's port: %s", qPrintable(bench.port.failureReason()));
    QString end;
    // As the update window does: the port closes once the last frame has left.
    QObject::connect(&bench.session, &BootloaderSession::finished, &bench.session,
                     [&](const UpdateResult& result) {
                         end = QVariant::fromValue(result.outcome).toString();
                         bench.port.closeWhenSent();
                     });
    if (bench.session.start(file) != BootloaderJob::Start::Started)
        return {};
    if (!QTest::qWaitFor([&] { return !end.isEmpty() && !bench.port.isOpen(); }, 60000))
        return {};
    return transcriptOf(bench.beacon, bench.log, end);
}

} // namespace

class TestInProcessJobs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadSameAsOverAPseudoTerminal();
    void firmwareUpdateSameAsOverAPseudoTerminal();
};

void TestInProcessJobs::loadSameAsOverAPseudoTerminal()
{
    const Transcript overPty = load(Cable::PseudoTerminal);
    const Transcript inProcess = load(Cable::InProcess);

    QCOMPARE(inProcess.end, QStringLiteral("Read 211538470 211220480,,244690115,,,,,"));
    QCOMPARE(inProcess.end, overPty.end);
    QCOMPARE(inProcess.sentences.size(), 9);
    QCOMPARE(inProcess.sentences, overPty.sentences);
    QCOMPARE(inProcess.received, overPty.received);
    QCOMPARE(inProcess.sent, overPty.sent);
    QCOMPARE(inProcess.log, overPty.log);
}

void TestInProcessJobs::firmwareUpdateSameAsOverAPseudoTerminal()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("short.qxy"));
    const QByteArray header = testHeader();
    const QByteArray image = testImage(2 * UpdateBlock + 300);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(updateFile(header, image)) > 0);
    file.close();

    const Transcript overPty = update(Cable::PseudoTerminal, path);
    const Transcript inProcess = update(Cable::InProcess, path);

    QCOMPARE(inProcess.end, QStringLiteral("Confirmed"));
    QCOMPARE(inProcess.end, overPty.end);
    // After its "Restarting" the beacon is asked which firmware it now runs.
    QCOMPARE(inProcess.received, updateOnTheWire(header, image) + FirmwareRequestLine);
    QCOMPARE(inProcess.received, overPty.received);
    QCOMPARE(inProcess.sent, overPty.sent);
    QCOMPARE(inProcess.frames,
             (QByteArrayList{"DataStart:32", "DataNext:1552", "DataNext:1552", "DataNext:300"}));
    QCOMPARE(inProcess.frames, overPty.frames);
    // The bootloader's "Restarting" takes its time on the wire back, as through a cable: the
    // session says that it waits for it, where over the pseudo-terminal it came at once.
    const QString waiting = QStringLiteral("Waiting for the beacon to restart.");
    QStringList logInProcess = inProcess.log;
    QStringList logOverPty = overPty.log;
    QVERIFY(logInProcess.removeAll(waiting) <= 1);
    QVERIFY(logOverPty.removeAll(waiting) <= 1);
    QCOMPARE(logInProcess, logOverPty);
}

QTEST_MAIN(TestInProcessJobs)
#include "tst_inprocessjobs.moc"
