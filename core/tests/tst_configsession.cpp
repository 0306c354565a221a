// The beacon's device information and the production configuration write without a window: a
// ConfigSession against a simulated beacon, judged by the bytes the beacon received, what the
// session logged and what it told the user.
#include "core/ConfigSession.h"
#include "tests/support/SessionBench.h"
#include "tests/support/UpdateFiles.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <functional>

using Step = BootloaderJob::Step;
using Outcome = ConfigSession::Outcome;

namespace {

// The worked example: hardware revision 2, serial 123456789, model 0042, date 010124.
const QStringList Example = {"2", "123456789", "0042", "010124"};
const QByteArray ExampleRecord =
    QByteArray::fromHex("0231323334353637383900303034320030313031323400008C56EF24");
const QString ExampleLogLine =
    QStringLiteral("-> Conf-String = 0231323334353637383900303034320030313031323400008C56EF24");
const QString ResetLogLine = QStringLiteral("-->$PQXY,SET,RESET*17\r\n");

// The session on the bench. Received lines go where the update window would send them while
// it writes the configuration (takeLine) or, after "Read Config", waits for the
// device information (takeDeviceInformation).
class ConfigBench : public SessionBench<ConfigSession> {
public:
    enum class Route { Config, DeviceInfo };

    ConfigBench() : SessionBench(QByteArrayLiteral("\n"))
    {
        capture.setHandler([this](const QByteArray& line) {
            const QString text = QString::fromLatin1(line);
            if (route == Route::Config)
                session.takeLine(text);
            else
                deviceInfoTaken.append(session.takeDeviceInformation(text));
        });
        QObject::connect(&session, &ConfigSession::finished, &session,
                         [this](Outcome outcome) { outcomes.append(outcome); });
        QObject::connect(&session, &ConfigSession::recordBuilt, &session,
                         [this](const ConfigRecord& record) { crcTexts.append(record.crcText); });
        if (!open())
            qFatal("cannot open the simulator's port: %s", qPrintable(port.failureReason()));
    }

    // Reads the session's block afresh on each call. Until a write has been accepted it holds
    // nothing but zero bytes, which is how the tests recognise that nothing was built.
    QByteArray record() const { return session.configBlock().wireBytes(); }

    // "Write Config" with the timer left to the test.
    bool startByHand(const QStringList& grid)
    {
        const bool started = session.startWrite(grid);
        session.timer().stop();
        return started;
    }

    // A tick whenever the step has something to do, a short wait while it waits for the
    // bootloader, until `done` comes true (false when it did not in time).
    bool drive(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        return driveJob(done, {Step::ConfigWaitInit}, timeoutMs);
    }
    bool driveToStep(Step step)
    {
        return drive([this, step] { return session.step() == step; });
    }

    Route route = Route::Config;
    QList<Outcome> outcomes;
    QStringList crcTexts;
    QList<bool> deviceInfoTaken;
};

} // namespace

class TestConfigSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workedExampleReachesTheBeacon();
    void writeWaitsForTheBootloaderAndIgnoresUpdateAnswers();
    void secondInitializedSendsNothing();
    void writeConfigChecksTheGrid_data();
    void writeConfigChecksTheGrid();
    void writeFailureStopsTheWrite_data();
    void writeFailureStopsTheWrite();
    void deviceInformation_data();
    void deviceInformation();
    void readConfigWithPortClosed();
};

// ---- Writing the configuration ------------------------------------------------------------

void TestConfigSession::workedExampleReachesTheBeacon()
{
    ConfigBench bench;
    QVERIFY(bench.session.startWrite(Example));
    QCOMPARE(bench.crcTexts, QStringList{"24EF568C"});
    QCOMPARE(bench.record(), ExampleRecord);
    QCOMPARE(bench.session.step(), Step::ConfigSendReset);
    QVERIFY(bench.session.timer().isActive());
    QCOMPARE(bench.session.timer().interval(), 1000);
    bench.session.timer().stop();

    QVERIFY(bench.driveToStep(Step::ConfigSendRecord));
    bench.session.tick();
    QCOMPARE(bench.session.step(), Step::ConfigReport);
    QVERIFY(bench.prompts.seen().isEmpty());

    QVERIFY(bench.drive([&] { return !bench.outcomes.isEmpty(); }));
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Written});
    QCOMPARE(bench.prompts.lines(), QStringList{"Information: Config successfully finished."});
    QCOMPARE(bench.prompts.seen().first().icon, Prompts::Icon::Information);
    QVERIFY(!bench.session.timer().isActive());
    // The line stays open: the window decides what comes next.
    QVERIFY(bench.port.isOpen());

    QCOMPARE(bench.beacon.received(), ResetLine + BootloadLine + "ConfigStart" + ExampleRecord);
    QCOMPARE(bench.beacon.configRecord(), ExampleRecord);
    QVERIFY(bench.beacon.sent().contains("$PQXY,BOO,Initialized*0E\r\n"));
    const QStringList& log = bench.log;
    QCOMPARE(log.mid(0, 3), (QStringList{ExampleLogLine, "Sending Initstring.", ResetLogLine}));
    QVERIFY(log.indexOf(QStringLiteral("-->$PQXY,BOO,QXbootload*5B\r\n")) <
            log.indexOf(QStringLiteral("$PQXY,BOO,Initialized*0E")));
    QCOMPARE(log.mid(log.size() - 2), (QStringList{"Got init sequence.", "ConfigStart\r\n"}));
}

void TestConfigSession::writeWaitsForTheBootloaderAndIgnoresUpdateAnswers()
{
    ConfigBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.startByHand(Example));

    QVERIFY(bench.driveToStep(Step::ConfigWaitInit));
    bench.session.tick();
    for (const QByteArray body :
         {"PQXY,BOO,Next", "PQXY,BOO,Repeat", "PQXY,BOO,Error", "PQXY,BOO,Restarting"})
        bench.beacon.sendSentence(body);
    QTRY_VERIFY(bench.log.contains(QStringLiteral("$PQXY,BOO,Restarting*75")));
    bench.session.tick();
    QCOMPARE(bench.session.step(), Step::ConfigWaitInit);
    QVERIFY(bench.prompts.seen().isEmpty());
    QCOMPARE(bench.beacon.received(), ResetLine + BootloadLine);

    bench.beacon.sendSentence("PQXY,BOO,Initialized");
    QTRY_COMPARE(bench.session.step(), Step::ConfigSendRecord);
    QCOMPARE(bench.log.last(), QStringLiteral("Got init sequence."));
}

void TestConfigSession::secondInitializedSendsNothing()
{
    // A bootloader that announces itself twice: the second "Initialized" must neither send the
    // record again nor push the write past its end.
    ConfigBench bench;
    QObject::connect(&bench.beacon, &BeaconSimulator::sentenceReceived, &bench.beacon,
                     [&bench](const QByteArray& sentence) {
                         if (sentence.startsWith("$PQXY,BOO,QXbootload"))
                             bench.beacon.sendSentence("PQXY,BOO,Initialized");
                     });
    QVERIFY(bench.startByHand(Example));
    QVERIFY(bench.drive([&] { return !bench.outcomes.isEmpty(); }));
    QTRY_COMPARE(bench.log.count(QStringLiteral("$PQXY,BOO,Initialized*0E")), 2);

    // One more, after the write.
    bench.beacon.sendSentence("PQXY,BOO,Initialized");
    QTRY_COMPARE(bench.log.count(QStringLiteral("$PQXY,BOO,Initialized*0E")), 3);
    QTest::qWait(2 * BeaconSimulator::QuietMs);

    QCOMPARE(bench.log.count(QStringLiteral("Got init sequence.")), 1);
    QCOMPARE(bench.session.step(), Step::ConfigReport);
    QCOMPARE(bench.beacon.frames().size(), 1);
    QCOMPARE(bench.beacon.configRecord(), ExampleRecord);
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Written});
    QCOMPARE(bench.prompts.lines(), QStringList{"Information: Config successfully finished."});
}

void TestConfigSession::writeConfigChecksTheGrid_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QString>("prompt");    // "caption: text"; empty: none
    QTest::addColumn<QString>("firstByte"); // two hex digits; empty: nothing built

    QTest::newRow("revision 256 keeps its low byte")
        << QStringList{"256", "123456789", "0042", "010124"} << true << ""
        << "00";
    QTest::newRow("revision -1") << QStringList{"-1", "123456789", "0042", "010124"} << true << ""
                                 << "FF";
    QTest::newRow("long values are cut")
        << QStringList{"2", "1234567890", "00421", "0101245"} << true << ""
        << "02";
    QTest::newRow("rows beyond the date are not read")
        << QStringList{"2", "123456789", "0042", "010124", "whatever", "crc"} << true << ""
        << "02";
    QTest::newRow("revision not an integer") << QStringList{"2a", "123456789", "0042", "010124"}
                                             << true << "Error: '2a' is not a valid integer value"
                                             << "";
    QTest::newRow("serial number too short")
        << QStringList{"2", "12345678", "0042", "010124"} << true
        << "Error: Serial-Number must be at least 9 characters long."
        << "";
    QTest::newRow("date empty") << QStringList{"2", "123456789", "0042", ""} << true
                                << "Error: Date of production must be at least 6 characters long."
                                << "";
    QTest::newRow("date missing") << QStringList{"2", "123456789", "0042"} << true
                                  << "Error: Date of production must be at least 6 characters long."
                                  << "";
    QTest::newRow("port closed")
        << Example << false << "Warning: Close this window and then \"Connect\" to COM-Port first."
        << "02";
}

void TestConfigSession::writeConfigChecksTheGrid()
{
    QFETCH(QStringList, values);
    QFETCH(bool, portOpen);
    QFETCH(QString, prompt);
    QFETCH(QString, firstByte);

    ConfigBench bench;
    if (!portOpen)
        bench.port.finishAndClose();

    const bool started = bench.session.startWrite(values);

    QCOMPARE(bench.prompts.lines(), prompt.isEmpty() ? QStringList() : QStringList{prompt});
    QCOMPARE(started, portOpen && !firstByte.isEmpty());
    if (firstByte.isEmpty()) {
        // Refused: nothing built, logged or sent.
        QCOMPARE(bench.record(), QByteArray(ConfigBlock::WireSize, '\0'));
        QVERIFY(bench.crcTexts.isEmpty());
        QVERIFY(bench.log.isEmpty());
        QCOMPARE(bench.session.step(), Step::Idle);
        QVERIFY(!bench.session.timer().isActive());
        return;
    }
    const QByteArray record = bench.record();
    QCOMPARE(record.left(1).toHex().toUpper(), firstByte.toLatin1());
    // The fields take the first characters.
    QCOMPARE(record.mid(1, 23),
             QByteArray::fromHex("3132333435363738390030303432003031303132340000"));
    QCOMPARE(bench.crcTexts.size(), 1);
    QCOMPARE(bench.crcTexts.first().size(), 8);
    QCOMPARE(bench.log.first(),
             QStringLiteral("-> Conf-String = ") + QString::fromLatin1(record.toHex().toUpper()));
    if (portOpen) {
        QCOMPARE(bench.log.last(), QStringLiteral("Sending Initstring."));
        QCOMPARE(bench.session.step(), Step::ConfigSendReset);
        QVERIFY(bench.session.timer().isActive());
    } else {
        QCOMPARE(bench.log.last(), QStringLiteral("Please press \"Connect\" to COM-Port first."));
        QCOMPARE(bench.session.step(), Step::Idle);
        QVERIFY(!bench.session.timer().isActive());
        QTest::qWait(20);
        QVERIFY(bench.beacon.received().isEmpty());
    }
}

void TestConfigSession::writeFailureStopsTheWrite_data()
{
    QTest::addColumn<Step>("at"); // the write at this step fails
    QTest::addColumn<QByteArray>("received");

    QTest::newRow("the reset") << Step::ConfigSendReset << QByteArray();
    QTest::newRow("the bootloader entry") << Step::ConfigSendBootloaderEntry << ResetLine;
    QTest::newRow("the record") << Step::ConfigSendRecord << ResetLine + BootloadLine;
}

void TestConfigSession::writeFailureStopsTheWrite()
{
    QFETCH(Step, at);
    QFETCH(QByteArray, received);

    ConfigBench bench;
    QVERIFY(bench.startByHand(Example));
    QVERIFY(bench.driveToStep(at));
    QTest::qWait(20);

    QVERIFY(bench.breakWrites());
    bench.session.tick();

    const QString text = QStringLiteral("Writing to the beacon failed: ") + qt_error_string(ENOSPC);
    QCOMPARE(bench.prompts.lines(), QStringList{"ERROR: " + text});
    QCOMPARE(bench.prompts.seen().first().kind, RecordingPrompts::Kind::Error);
    QVERIFY(bench.log.contains(text));
    QVERIFY(!bench.port.isOpen());
    QCOMPARE(bench.session.step(), Step::Idle);
    QVERIFY(!bench.session.timer().isActive());
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Failed});

    // Nothing more goes out, and no success comes later.
    bench.session.tick();
    QTest::qWait(100);
    QCOMPARE(bench.prompts.seen().size(), 1);
    QCOMPARE(bench.outcomes.size(), 1);
    QVERIFY(!bench.log.contains(QStringLiteral("ConfigStart\r\n")));
    QCOMPARE(bench.beacon.received(), received);
    QVERIFY(bench.beacon.configRecord().isEmpty());
}

// ---- Device information -------------------------------------------------------------------

void TestConfigSession::deviceInformation_data()
{
    QTest::addColumn<BeaconSimulator::DeviceInfoForm>("form");
    QTest::addColumn<bool>("shortValues");
    QTest::addColumn<QString>("logged");
    // A row with values expects exactly these six in this order, which is also the order of the
    // labels in the test.
    QTest::addColumn<QStringList>("device"); // empty: not taken

    using Form = BeaconSimulator::DeviceInfoForm;
    QTest::newRow("complete")
        << Form::Complete << false
        << "$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124,SNR-123456789*14"
        << QStringList{"PN-0042-A", "HW-02", "1.4", "2.3", "DATE-010124", "SNR-123456789"};
    // The values are much shorter than in the first row, "PN-0" against "PN-0042-A", so the
    // sentence has to be split at its commas and not at fixed positions.
    QTest::newRow("short values") << Form::Complete << true
                                  << "$PQXY,BOO,DEV,PN-0,HW-2,1,2,DATE,SNR-12*60"
                                  << QStringList{"PN-0", "HW-2", "1", "2", "DATE", "SNR-12"};
    // Without its "*" the serial number is no field: eight fields.
    QTest::newRow("serial without its *")
        << Form::WithoutChecksum << false
        << "$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124,SNR-123456789" << QStringList();
    // The sentence ends properly with a checksum but carries five values instead of six. It is
    // logged and ends the wait, yet no device information is taken from it.
    QTest::newRow("serial missing")
        << Form::WithoutSerial << false << "$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124*6B"
        << QStringList();
}

void TestConfigSession::deviceInformation()
{
    QFETCH(BeaconSimulator::DeviceInfoForm, form);
    QFETCH(bool, shortValues);
    QFETCH(QString, logged);
    QFETCH(QStringList, device);

    ConfigBench bench;
    bench.route = ConfigBench::Route::DeviceInfo;
    bench.beacon.setDeviceInfoForm(form);
    if (shortValues)
        bench.beacon.setDeviceInfo({QStringLiteral("PN-0"), QStringLiteral("HW-2"),
                                    QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("DATE"), QStringLiteral("SNR-12")});
    QList<DeviceInformation> reported;
    QObject::connect(&bench.session, &ConfigSession::deviceInformationRead, &bench.session,
                     [&reported](const DeviceInformation& info) { reported.append(info); });

    bench.session.requestDeviceInformation();
    QCOMPARE(bench.log, QStringList{ResetLogLine});
    QTRY_COMPARE(bench.deviceInfoTaken.size(), 1);

    // Only the reset went out; no timer runs for reading.
    QCOMPARE(bench.beacon.received(), ResetLine);
    QVERIFY(!bench.session.timer().isActive());
    QCOMPARE(bench.log, (QStringList{ResetLogLine, logged}));
    QCOMPARE(bench.deviceInfoTaken.first(), !device.isEmpty());
    if (device.isEmpty()) {
        QVERIFY(bench.prompts.seen().isEmpty());
        QVERIFY(reported.isEmpty());
        QCOMPARE(bench.session.deviceInformation().serialNumber, QString());
        return;
    }
    QCOMPARE(bench.prompts.lines(),
             QStringList{QStringLiteral("Device-Information: ") + device.join(QLatin1Char('\n'))});
    QCOMPARE(reported.size(), 1);
    for (const DeviceInformation& info : {reported.first(), bench.session.deviceInformation()}) {
        QCOMPARE((QStringList{info.partNumber, info.hardwareRevision, info.bootloaderVersion,
                              info.softwareVersion, info.productionDate, info.serialNumber}),
                 device);
    }
}

void TestConfigSession::readConfigWithPortClosed()
{
    ConfigBench bench;
    bench.port.finishAndClose();

    bench.session.requestDeviceInformation();
    QCOMPARE(bench.log, QStringList{ResetLogLine});
    QVERIFY(bench.prompts.seen().isEmpty());
    QVERIFY(!bench.session.timer().isActive());
    QTest::qWait(20);
    QVERIFY(bench.beacon.received().isEmpty());
}

// Supplies main with the application object that the timers and the waiting macros need. The class
// with Q_OBJECT is defined in a source file, so its moc output has to be included below it.
QTEST_MAIN(TestConfigSession)
#include "tst_configsession.moc"
