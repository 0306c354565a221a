// Who answers on a line, asked once: the probe's requests on the wire, its answer, its bound,
// and how it gives way to a job.
#include "jobs/BeaconProbe.h"
#include "tests/support/SessionBench.h"

#include <QTest>

using Outcome = BeaconProbe::Outcome;

namespace {

// The probe has no prompts and no log of its own beyond logLine: the bench's session is a
// stand-in with the same constructor.
class ProbeOnLink : public BeaconProbe {
public:
    using State = BeaconProbe::State;
    ProbeOnLink(BeaconLink& link, Prompts&) : BeaconProbe(link) {}
    void tick() {}
};

class ProbeBench : public SessionBench<ProbeOnLink> {
public:
    ProbeBench() : SessionBench(LineEnding::CrLf)
    {
        QObject::connect(&session, &BeaconProbe::finished, &session,
                         [this](const BeaconProbe::Result& result) { results.append(result); });
        if (!open())
            qFatal("cannot open the simulator's port: %s", qPrintable(port.failureReason()));
    }
    QList<BeaconProbe::Result> results;
};

} // namespace

class TestBeaconProbe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whoAnswers_data();
    void whoAnswers();
    void givesWay();
};

void TestBeaconProbe::whoAnswers_data()
{
    QTest::addColumn<QString>("beacon");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("requests");

    QTest::newRow("indexed firmware") << "indexed" << int(Outcome::Answered) << "2.3" << 1;
    QTest::newRow("older firmware") << "older" << int(Outcome::Answered) << "" << 1;
    // Three requests, 400 ms apart, and 400 ms after the last: 1.2 s.
    QTest::newRow("nobody") << "silent" << int(Outcome::NoAnswer) << "" << 3;
}

void TestBeaconProbe::whoAnswers()
{
    QFETCH(QString, beacon);
    QFETCH(int, outcome);
    QFETCH(QString, version);
    QFETCH(int, requests);

    ProbeBench bench;
    if (beacon == QLatin1String("older"))
        bench.beacon.setGeneration(BeaconSimulator::Generation::Older);
    bench.beacon.setSilent(beacon == QLatin1String("silent"));
    // A line the probe does not wait for changes nothing.
    bench.beacon.sendSentence("PQXY,ANS,NSHID,0,211000001");
    QTest::qWait(2 * BeaconSimulator::QuietMs);

    bench.beacon.clearTranscript();
    bench.session.start();
    QCOMPARE(bench.session.state(), BeaconProbe::State::AwaitingAnswer);
    QVERIFY(bench.link.lines().isHeldBy(&bench.session));
    QTRY_COMPARE_WITH_TIMEOUT(bench.results.size(), 1, 3000);

    const BeaconProbe::Result& result = bench.results.first();
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.firmwareVersion, version);
    QCOMPARE(result.ownMmsi,
             outcome == int(Outcome::Answered) ? QStringLiteral("211234567") : QString());
    QCOMPARE(bench.beacon.sentences(), QByteArrayList(requests, "$PQXY,GET,MMSI*4C"));
    // Asked again only after the scan's 400 ms, as the beacon's clock saw it (Qt's coarse timers
    // may fire a few per cent early).
    const QList<BeaconSimulator::ReceivedSentence> asked = bench.beacon.sentenceLog();
    for (qsizetype i = 1; i < asked.size(); ++i)
        QVERIFY2(asked.at(i).atMs - asked.at(i - 1).atMs >= BeaconProbe::AskEveryMs * 9 / 10,
                 qPrintable(QString::number(asked.at(i).atMs - asked.at(i - 1).atMs)));
    QCOMPARE(bench.session.state(), BeaconProbe::State::Done);
    QVERIFY(!bench.link.lines().isHeld());
    QVERIFY(!bench.session.timer().isActive());
}

void TestBeaconProbe::givesWay()
{
    ProbeBench bench;
    bench.beacon.setSilent(true);
    bench.session.start();
    bench.session.stop();
    bench.session.stop();
    QCOMPARE(bench.results.size(), 1);
    QCOMPARE(bench.results.first().outcome, Outcome::Stopped);
    QVERIFY(!bench.link.lines().isHeld());
    // The answer to its request comes later and belongs to nobody; no further request goes.
    bench.beacon.setSilent(false);
    bench.beacon.sendSentence("PQXY,ANS,MMSI,211234567,2.3");
    QTest::qWait(BeaconProbe::AskEveryMs + 100);
    QCOMPARE(bench.results.size(), 1);
    QCOMPARE(bench.beacon.sentences().size(), 1);
}

QTEST_MAIN(TestBeaconProbe)
#include "tst_beaconprobe.moc"
