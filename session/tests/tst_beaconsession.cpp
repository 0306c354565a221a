// One session on one port, without a window: every job on its link, one at a time, each ended
// job recorded as a history entry with the technician's name, and what the beacon holds as the
// session knows it. Against the simulator on a pseudo-terminal; the wire is its transcript.
#include "session/BeaconSession.h"
#include "sim/BeaconSentence.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/UpdateFiles.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The session on a simulated beacon, as a window or a command opens it.
class Bench {
public:
    explicit Bench(LineEnding ending = LineEnding::CrLf) : session(ending)
    {
        if (!beacon.start())
            qFatal("beacon simulator: %s", qPrintable(beacon.errorString()));
        session.setTechnicianSource([] { return QStringLiteral("Jana Riis"); });
        session.scan().setPauseAfterWrite(0);
        QObject::connect(&session, &BeaconSession::jobEnded, &session,
                         [this](const HistoryEntry& entry) { ended.append(entry); });
        PortSettings settings;
        settings.portName = beacon.portName();
        if (!session.open(settings))
            qFatal("cannot open the simulator's port: %s",
                   qPrintable(session.port().failureReason()));
    }

    QString writeUpdateFile()
    {
        const QString path = folder.filePath(QStringLiteral("fw-2.4.qxy"));
        QFile file(path);
        const QByteArray bytes = updateFile(testHeader(), testImage(UpdateBlock + 100));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    BeaconSimulator beacon;
    RecordingPrompts prompts;
    BeaconSession session;
    QTemporaryDir folder;
    QList<HistoryEntry> ended;
};

QByteArrayList sentences(std::initializer_list<const char*> bodies)
{
    QByteArrayList wire;
    for (const char* body : bodies)
        wire.append(frameBeaconLine(body).chopped(2));
    return wire;
}

} // namespace

class TestBeaconSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveIsRecordedWithTheTechnician();
    void secondJobIsRefused_data();
    void secondJobIsRefused();
    void dkUpdateIsOneJob();
    void crewRowIsRecordedWithTheTechnician();
    void updateEntryKeepsWhatTheBeaconReports_data();
    void updateEntryKeepsWhatTheBeaconReports();
};

void TestBeaconSession::saveIsRecordedWithTheTechnician()
{
    Bench bench;
    QVERIFY(bench.session.startLoad(bench.prompts));
    QTRY_COMPARE_WITH_TIMEOUT(bench.ended.size(), 1, 10000);
    QCOMPARE(bench.session.ownMmsi(), QStringLiteral("211234567"));
    QCOMPARE(bench.session.firmware(), QStringLiteral("2.3"));

    ShipMmsis cells = bench.session.scan().ships();
    cells[3] = QStringLiteral("366000007");
    const qsizetype sentBefore = bench.beacon.sentences().size();
    QVERIFY(bench.session.startSave(bench.prompts, QStringLiteral("211234567"), cells));
    QCOMPARE(bench.session.runningJob(), BeaconSession::Job::Save);
    QTRY_COMPARE_WITH_TIMEOUT(bench.ended.size(), 2, 10000);
    QCOMPARE(bench.session.runningJob(), BeaconSession::Job::None);

    const HistoryEntry& save = bench.ended.last();
    QCOMPARE(save.job, HistoryEntry::Job::Save);
    QCOMPARE(save.result, HistoryEntry::Result::Ok);
    QCOMPARE(save.technician, QStringLiteral("Jana Riis"));
    QCOMPARE(save.port, bench.beacon.portName());
    QVERIFY(save.shipsAfter.has_value());
    QCOMPARE(save.shipsAfter->at(3), QStringLiteral("366000007"));
    QCOMPARE(bench.session.entries().size(), 2);
    QCOMPARE(bench.session.entries().last().id, save.id);
    // What the beacon holds now is what the Save verified.
    QVERIFY(bench.session.ships().has_value());
    QCOMPARE(bench.session.ships()->at(3), QStringLiteral("366000007"));
    QCOMPARE(bench.beacon.ships().at(3), QStringLiteral("366000007"));
    // The slot went out and was read back, among the nine writes.
    QVERIFY(bench.beacon.sentences()
                .mid(sentBefore)
                .contains(frameBeaconLine("PQXY,SET,NSHID,3,366000007").chopped(2)));
}

void TestBeaconSession::secondJobIsRefused_data()
{
    QTest::addColumn<int>("second");
    QTest::newRow("a Load") << int(BeaconSession::Job::Load);
    QTest::newRow("a DK-Update") << int(BeaconSession::Job::DkUpdate);
    QTest::newRow("a firmware update") << int(BeaconSession::Job::FirmwareUpdate);
    QTest::newRow("a configuration write") << int(BeaconSession::Job::ConfigurationWrite);
}

void TestBeaconSession::secondJobIsRefused()
{
    QFETCH(int, second);

    Bench bench(LineEnding::Lf);
    const QString path = bench.writeUpdateFile();
    QVERIFY(bench.session.startLoad(bench.prompts));
    QTRY_COMPARE_WITH_TIMEOUT(bench.ended.size(), 1, 10000);
    const qsizetype sentBefore = bench.beacon.sentences().size();

    // A Save holds the session from its first write to its last read-back.
    QVERIFY(bench.session.startSave(bench.prompts, QStringLiteral("211234567"),
                                    bench.session.scan().ships()));
    RecordingPrompts other;
    bool refused = false;
    switch (BeaconSession::Job(second)) {
    case BeaconSession::Job::Load:
        refused = !bench.session.startLoad(other);
        break;
    case BeaconSession::Job::DkUpdate:
        refused = !bench.session.startDkUpdate(other);
        break;
    case BeaconSession::Job::FirmwareUpdate:
        refused = bench.session.startFirmwareUpdate(other, path, QStringLiteral("2.4")) ==
                  BootloaderJob::Start::Refused;
        break;
    default:
        refused = bench.session.startConfigurationWrite(
                      other, ConfigValues{QStringLiteral("2"), QStringLiteral("123456789"),
                                          QStringLiteral("0042"), QStringLiteral("010124")}) ==
                  BootloaderJob::Start::Refused;
        break;
    }
    QVERIFY(refused);
    QCOMPARE(other.seen().size(), 1);
    QCOMPARE(other.seen().first().kind, RecordingPrompts::Kind::Warn);
    QVERIFY2(other.seen().first().text.startsWith(QStringLiteral("Save is running on this port")),
             qPrintable(other.seen().first().text));
    QCOMPARE(bench.session.runningJob(), BeaconSession::Job::Save);

    // The Save goes on untouched, and nothing of the refused job reached the wire.
    QTRY_COMPARE_WITH_TIMEOUT(bench.ended.size(), 2, 10000);
    QCOMPARE(bench.ended.last().result, HistoryEntry::Result::Ok);
    const QByteArrayList wire = bench.beacon.sentences().mid(sentBefore);
    QVERIFY(!wire.isEmpty());
    for (const QByteArray& sentence : wire)
        QVERIFY2(sentence.startsWith("$PQXY,SET,NSHID") || sentence.startsWith("$PQXY,SET,MMSI") ||
                     sentence.startsWith("$PQXY,GET,NSHID") ||
                     sentence.startsWith("$PQXY,GET,MMSI"),
                 sentence.constData());
    QVERIFY(!wire.contains(frameBeaconLine("PQXY,SET,RESET").chopped(2)));
}

void TestBeaconSession::dkUpdateIsOneJob()
{
    Bench bench(LineEnding::CrLf);
    const QString path = bench.writeUpdateFile();
    bench.session.update().setRestartTimeout(200);
    QVERIFY(bench.session.startDkUpdate(bench.prompts));
    QTRY_VERIFY_WITH_TIMEOUT(bench.session.dkUpdate().awaitsFirmwareUpdate(), 10000);
    // The conversion alone is no job of its own.
    QVERIFY(bench.ended.isEmpty());
    QCOMPARE(bench.session.startFirmwareUpdate(bench.prompts, path, QStringLiteral("2.4")),
             BootloaderJob::Start::Started);
    QCOMPARE(bench.session.capture().lineEnding(), LineEnding::Lf);
    QTRY_COMPARE_WITH_TIMEOUT(bench.ended.size(), 1, 20000);

    QCOMPARE(bench.beacon.sentences(),
             sentences({"PQXY,GET,MMSI", "PQXY,SET,MMSI,972234567", "PQXY,GET,MMSI",
                        "PQXY,SET,RESET", "PQXY,BOO,QXbootload", "PQXY,GET,MMSI"}));
    const HistoryEntry& dk = bench.ended.first();
    QCOMPARE(dk.job, HistoryEntry::Job::DkUpdate);
    QCOMPARE(dk.result, HistoryEntry::Result::Ok);
    QCOMPARE(dk.technician, QStringLiteral("Jana Riis"));
    QCOMPARE(dk.ownMmsiBefore, QStringLiteral("211234567"));
    QCOMPARE(dk.ownMmsiAfter, QStringLiteral("972234567"));
    QCOMPARE(dk.updateFileName, QStringLiteral("fw-2.4.qxy"));
    QCOMPARE(dk.updateFileVersion, QStringLiteral("2.4"));
    // The session knows the beacon by its new number, and the MMSI sentences are back on the
    // port's own line ending.
    QCOMPARE(bench.session.ownMmsi(), QStringLiteral("972234567"));
    QCOMPARE(bench.session.capture().lineEnding(), LineEnding::CrLf);
    QCOMPARE(bench.session.runningJob(), BeaconSession::Job::None);
}

void TestBeaconSession::crewRowIsRecordedWithTheTechnician()
{
    // A crew lane makes one entry of a beacon's jobs: the session records it as its job.
    Bench bench(LineEnding::Lf);
    HistoryEntry row = HistoryEntry::forJob(HistoryEntry::Job::CrewRow);
    row.port = QStringLiteral("/dev/ttyUSB0");
    row.ownMmsiBefore = row.ownMmsiAfter = QStringLiteral("211234567");
    row.result = HistoryEntry::Result::Ok;
    const HistoryEntry entry = bench.session.recordEntry(row);
    QCOMPARE(entry.job, HistoryEntry::Job::CrewRow);
    QCOMPARE(entry.technician, QStringLiteral("Jana Riis"));
    QCOMPARE(bench.ended.size(), 1);
    QCOMPARE(bench.session.entries().size(), 1);
}

void TestBeaconSession::updateEntryKeepsWhatTheBeaconReports_data()
{
    // What a confirmed update's result holds as the restarted beacon's report (the bootloader
    // session's tests check it on the wire).
    QTest::addColumn<QString>("after");
    QTest::newRow("indexed firmware reports its version") << "2.4.7";
    QTest::newRow("older firmware reports none, or the beacon keeps silent") << "";
}

// The update file claims 9.9; what the update leaves is what the restarted beacon says.
void TestBeaconSession::updateEntryKeepsWhatTheBeaconReports()
{
    QFETCH(QString, after);
    UpdateResult result;
    result.outcome = UpdateResult::Outcome::Confirmed;
    result.firmwareAfter = after;

    JobHistory history;
    history.beaconAnswered(QStringLiteral("211234567"), QStringLiteral("2.3"));
    history.setUpdateFile(QStringLiteral("fw.qxy"), QStringLiteral("9.9"));
    const HistoryEntry entry = history.recordUpdate(result, QStringLiteral("P"));
    QCOMPARE(entry.firmwareBefore, QStringLiteral("2.3"));
    QCOMPARE(entry.firmwareAfter, after);
    QCOMPARE(entry.updateFileVersion, QStringLiteral("9.9"));
    QCOMPARE(history.known().firmware, after);
}

QTEST_GUILESS_MAIN(TestBeaconSession)
#include "tst_beaconsession.moc"
