// DK-Update as one job, without a window: the conversion on the beacon, then the firmware update
// in the session the caller brings, on the same line as the command line does it. Every state
// of the job, and what it does with what it does not wait for.
#include "jobs/BootloaderSession.h"
#include "jobs/DkUpdate.h"
#include "jobs/MmsiScan.h"
#include "sim/BeaconSentence.h"
#include "tests/support/SessionBench.h"
#include "tests/support/UpdateFiles.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using State = DkUpdate::State;
using Outcome = DkResult::Outcome;

namespace {

// The scan and the firmware update on one line (LF, as the command line chooses it), and the
// job over both.
class DkBench : public SessionBench<MmsiScan> {
public:
    DkBench() : SessionBench(LineEnding::Lf), update(link, prompts), job(session)
    {
        session.setPauseAfterWrite(0);
        QObject::connect(&job, &DkUpdate::finished, &job,
                         [this](const DkResult& result) { results.append(result); });
        QObject::connect(&job, &DkUpdate::readyForFirmwareUpdate, &job,
                         [this](const QString& mmsi) { converted.append(mmsi); });
        if (!open())
            qFatal("cannot open the simulator's port: %s", qPrintable(port.failureReason()));
        const QString path = folder.filePath(QStringLiteral("fw.qxy"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(updateFile(testHeader(), image)) != updateFile(testHeader(), image).size())
            qFatal("cannot write %s", qPrintable(path));
        updatePath = path;
    }

    bool convert()
    {
        job.start();
        return QTest::qWaitFor([this] { return job.state() != DkUpdate::State::Converting; },
                               10000);
    }

    QTemporaryDir folder;
    const QByteArray image = testImage(UpdateBlock + 100);
    QString updatePath;
    BootloaderSession update;
    DkUpdate job;
    QList<DkResult> results;
    QStringList converted;
};

} // namespace

class TestDkUpdate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void convertsThenUpdates_data();
    void convertsThenUpdates();
    void conversionThatFails_data();
    void conversionThatFails();
    void abandonInEveryState_data();
    void abandonInEveryState();
    void whatTheJobDoesNotWaitFor();
};

void TestDkUpdate::convertsThenUpdates_data()
{
    QTest::addColumn<bool>("confirms");
    QTest::newRow("the bootloader confirms") << true;
    QTest::newRow("no confirmation") << false;
}

void TestDkUpdate::convertsThenUpdates()
{
    QFETCH(bool, confirms);

    DkBench bench;
    bench.beacon.setRestartSilent(!confirms);
    bench.update.setRestartTimeout(200);
    QCOMPARE(bench.job.state(), State::Idle);

    QVERIFY(bench.convert());
    QCOMPARE(bench.job.state(), State::AwaitingFirmwareUpdate);
    QCOMPARE(bench.converted, QStringList{QStringLiteral("972234567")});
    QVERIFY(bench.results.isEmpty());

    QCOMPARE(bench.job.startFirmwareUpdate(bench.update, bench.updatePath),
             BootloaderJob::Start::Started);
    QCOMPARE(bench.job.state(), State::Updating);
    QTRY_COMPARE_WITH_TIMEOUT(bench.results.size(), 1, 15000);

    // The wire: the conversion, verified, then straight on into the bootloader; once the
    // update is confirmed, the restarted beacon is asked what it runs.
    QByteArrayList wire;
    for (const QByteArray body : {"PQXY,GET,MMSI", "PQXY,SET,MMSI,972234567", "PQXY,GET,MMSI",
                                  "PQXY,SET,RESET", "PQXY,BOO,QXbootload"})
        wire.append(frameBeaconLine(body).chopped(2));
    if (confirms)
        wire.append(frameBeaconLine("PQXY,GET,MMSI").chopped(2));
    QCOMPARE(bench.beacon.sentences(), wire);
    QCOMPARE(bench.beacon.image(), bench.image);
    const DkResult& result = bench.results.first();
    QCOMPARE(result.outcome, confirms ? Outcome::Updated : Outcome::NotConfirmed);
    QCOMPARE(result.convertedMmsi, QStringLiteral("972234567"));
    QCOMPARE(result.conversion.outcome, ScanResult::Outcome::DkConverted);
    QVERIFY(result.update.has_value());
    QCOMPARE(result.update->confirmed(), confirms);
    QCOMPARE(result.update->firmwareAfter, confirms ? QStringLiteral("2.3") : QString());
    QCOMPARE(result.reason.text(),
             confirms ? QString() : QStringLiteral("Bootload not confirmed."));
    QCOMPARE(bench.job.state(), State::Done);
}

void TestDkUpdate::conversionThatFails_data()
{
    QTest::addColumn<QString>("beacon");
    QTest::addColumn<ScanResult::Outcome>("conversion");

    QTest::newRow("no beacon") << "silent" << ScanResult::Outcome::NoAnswer;
    QTest::newRow("not nine digits") << "12345" << ScanResult::Outcome::DkRefused;
}

void TestDkUpdate::conversionThatFails()
{
    QFETCH(QString, beacon);
    QFETCH(ScanResult::Outcome, conversion);

    DkBench bench;
    if (beacon == QLatin1String("silent"))
        bench.beacon.setSilent(true);
    else
        bench.beacon.setOwnMmsi(beacon);
    bench.job.start();
    QTRY_COMPARE_WITH_TIMEOUT(bench.results.size(), 1, 10000);

    QCOMPARE(bench.results.first().outcome, Outcome::ConversionFailed);
    QCOMPARE(bench.results.first().conversion.outcome, conversion);
    QVERIFY(!bench.results.first().update);
    QVERIFY(bench.converted.isEmpty());
    QCOMPARE(bench.job.state(), State::Done);
    // Nothing went into the bootloader.
    for (const QByteArray& sentence : bench.beacon.sentences())
        QVERIFY(!sentence.startsWith("$PQXY,SET,RESET"));
}

void TestDkUpdate::abandonInEveryState_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("Idle") << State::Idle << false << Outcome::ConversionFailed;
    QTest::newRow("Converting") << State::Converting << true << Outcome::ConversionFailed;
    QTest::newRow("AwaitingFirmwareUpdate")
        << State::AwaitingFirmwareUpdate << true << Outcome::NotConfirmed;
    QTest::newRow("Updating") << State::Updating << true << Outcome::NotConfirmed;
    QTest::newRow("Done") << State::Done << false << Outcome::ConversionFailed;
}

void TestDkUpdate::abandonInEveryState()
{
    QFETCH(State, state);
    QFETCH(bool, ends);
    QFETCH(Outcome, outcome);

    DkBench bench;
    bench.beacon.setRestartSilent(true);
    switch (state) {
    case State::Idle:
        break;
    case State::Converting:
        bench.beacon.setSilent(true);
        bench.job.start();
        break;
    case State::AwaitingFirmwareUpdate:
        QVERIFY(bench.convert());
        break;
    case State::Updating:
        QVERIFY(bench.convert());
        bench.job.startFirmwareUpdate(bench.update, bench.updatePath);
        break;
    case State::Done:
        bench.beacon.setSilent(true);
        bench.job.start();
        bench.job.abandon();
        bench.results.clear();
        break;
    }
    QCOMPARE(bench.job.state(), state);

    bench.job.abandon();
    // An update is stopped before its next frame: the job ends with it.
    QTRY_COMPARE(bench.results.size(), ends ? 1 : 0);
    if (ends) {
        QCOMPARE(bench.results.first().outcome, outcome);
        QCOMPARE(bench.job.state(), State::Done);
    } else {
        QCOMPARE(bench.job.state(), state);
    }
    // Once, whatever comes after.
    bench.job.abandon();
    QTest::qWait(150);
    QCOMPARE(bench.results.size(), ends ? 1 : 0);
    QVERIFY(!bench.update.isRunning());
}

void TestDkUpdate::whatTheJobDoesNotWaitFor()
{
    DkBench bench;
    // A Load of the same scan is none of the job's business.
    bench.session.startLoad();
    QTRY_COMPARE(bench.session.state(), MmsiScan::State::Done);
    QCOMPARE(bench.job.state(), State::Idle);
    QVERIFY(bench.results.isEmpty());
    // A firmware update asked for before the conversion is refused, and nothing is sent.
    QCOMPARE(bench.job.startFirmwareUpdate(bench.update, bench.updatePath),
             BootloaderJob::Start::Refused);
    QVERIFY(!bench.update.isRunning());

    // The update's own end is the job's only while it waits for it.
    QVERIFY(bench.convert());
    QCOMPARE(bench.job.startFirmwareUpdate(bench.update, bench.updatePath),
             BootloaderJob::Start::Started);
    QCOMPARE(bench.job.startFirmwareUpdate(bench.update, bench.updatePath),
             BootloaderJob::Start::Refused);
    QTRY_COMPARE_WITH_TIMEOUT(bench.results.size(), 1, 15000);
    QCOMPARE(bench.results.first().outcome, Outcome::Updated);
    // A second update in the same session later is not the job's.
    QVERIFY(bench.port.isOpen());
    QCOMPARE(bench.update.start(bench.updatePath), BootloaderJob::Start::Started);
    bench.update.stop();
    QTRY_COMPARE(bench.update.state(), BootloaderSession::State::Done);
    QCOMPARE(bench.results.size(), 1);
}

QTEST_MAIN(TestDkUpdate)
#include "tst_dkupdate.moc"
