// The beacon's device information and the production configuration write without a window: a
// ConfigSession against a simulated beacon, judged by the bytes the beacon received, what the
// session logged and what it told the user.
#include "jobs/ConfigSession.h"
#include "tests/support/SessionBench.h"
#include "tests/support/UpdateFiles.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <functional>

using State = ConfigSession::State;
using Start = BootloaderJob::Start;
using Outcome = ConfigSession::Outcome;

namespace {

// The worked example: hardware revision 2, serial 123456789, model 0042, date 010124.
const ConfigValues Example = {"2", "123456789", "0042", "010124"};
const QByteArray ExampleRecord =
    QByteArray::fromHex("0231323334353637383900303034320030313031323400008C56EF24");
const QString ExampleLogLine =
    QStringLiteral("-> Conf-String = 0231323334353637383900303034320030313031323400008C56EF24");
// A sent sentence is logged, then an empty line.
const QString ResetLogLine = QStringLiteral("-->$PQXY,SET,RESET*17");

// The session on the bench, which owns the port as the update window does: received lines go
// to the session while it writes the configuration or, after "Read Config", waits for the
// device information; a write that failed lets go of the port.
class ConfigBench : public SessionBench<ConfigSession> {
public:
    ConfigBench() : SessionBench(LineEnding::Lf)
    {
        QObject::connect(&session, &ConfigSession::finished, &session,
                         [this](const ConfigResult& result) {
                             outcomes.append(result.outcome);
                             results.append(result);
                             if (result.outcome == Outcome::Failed)
                                 port.closeWhenSent();
                         });
        QObject::connect(&session, &ConfigSession::recordBuilt, &session,
                         [this](const ConfigRecord& record) { crcTexts.append(record.crcText); });
        if (!open())
            qFatal("cannot open the simulator's port: %s", qPrintable(port.failureReason()));
    }

    QByteArray record() const { return session.configBlock().wireBytes(); }

    // "Write Config" with the timer left to the test.
    bool startByHand(const ConfigValues& values)
    {
        const bool started = session.startWrite(values) == Start::Started;
        session.timer().stop();
        return started;
    }

    // A tick whenever the state has something to do, a short wait while it waits for the
    // bootloader, until `done` comes true (false when it did not in time).
    bool drive(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        return driveJob(done, {State::AwaitingInitialized, State::AwaitingDeviceInformation},
                        timeoutMs);
    }
    bool driveToState(State state)
    {
        return drive([this, state] { return session.state() == state; });
    }

    QList<Outcome> outcomes;
    QList<ConfigResult> results;
    QStringList crcTexts;
};

} // namespace

Q_DECLARE_METATYPE(ConfigValues)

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
    void silentBeacon_data();
    void silentBeacon();
    void stopEndsAtOnce();
    void unexpectedLines_data();
    void unexpectedLines();
};

// ---- Writing the configuration ------------------------------------------------------------

void TestConfigSession::workedExampleReachesTheBeacon()
{
    ConfigBench bench;
    QCOMPARE(bench.session.startWrite(Example), Start::Started);
    QCOMPARE(bench.crcTexts, QStringList{"24EF568C"});
    QCOMPARE(bench.record(), ExampleRecord);
    QCOMPARE(bench.session.state(), State::Resetting);
    QVERIFY(bench.session.timer().isActive());
    QCOMPARE(bench.session.timer().interval(), 1000);
    bench.session.timer().stop();

    QVERIFY(bench.driveToState(State::SendingRecord));
    bench.session.tick();
    QCOMPARE(bench.session.state(), State::AwaitingRecordSent);
    QVERIFY(bench.prompts.seen().isEmpty());

    QVERIFY(bench.drive([&] { return !bench.outcomes.isEmpty(); }));
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Written});
    QCOMPARE(bench.results.first().crcText, QStringLiteral("24EF568C"));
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
    QVERIFY(log.indexOf(QStringLiteral("-->$PQXY,BOO,QXbootload*5B")) <
            log.indexOf(QStringLiteral("$PQXY,BOO,Initialized*0E")));
    QCOMPARE(log.mid(log.size() - 3), (QStringList{"Got init sequence.", "ConfigStart", ""}));
}

void TestConfigSession::writeWaitsForTheBootloaderAndIgnoresUpdateAnswers()
{
    ConfigBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.startByHand(Example));

    QVERIFY(bench.driveToState(State::AwaitingInitialized));
    bench.session.tick();
    for (const QByteArray body :
         {"PQXY,BOO,Next", "PQXY,BOO,Repeat", "PQXY,BOO,Error", "PQXY,BOO,Restarting"})
        bench.beacon.sendSentence(body);
    QTRY_VERIFY(bench.log.contains(QStringLiteral("$PQXY,BOO,Restarting*75")));
    bench.session.tick();
    QCOMPARE(bench.session.state(), State::AwaitingInitialized);
    QVERIFY(bench.prompts.seen().isEmpty());
    QCOMPARE(bench.beacon.received(), ResetLine + BootloadLine);

    bench.beacon.sendSentence("PQXY,BOO,Initialized");
    QTRY_COMPARE(bench.session.state(), State::SendingRecord);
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

    // One more, after the write: nobody holds the line any more, and it is dropped.
    bench.beacon.sendSentence("PQXY,BOO,Initialized");
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    QCOMPARE(bench.log.count(QStringLiteral("$PQXY,BOO,Initialized*0E")), 2);

    QCOMPARE(bench.log.count(QStringLiteral("Got init sequence.")), 1);
    QCOMPARE(bench.session.state(), State::Done);
    QCOMPARE(bench.beacon.frames().size(), 1);
    QCOMPARE(bench.beacon.configRecord(), ExampleRecord);
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Written});
    QCOMPARE(bench.prompts.lines(), QStringList{"Information: Config successfully finished."});
}

void TestConfigSession::writeConfigChecksTheGrid_data()
{
    QTest::addColumn<ConfigValues>("values");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QString>("prompt");    // "caption: text"; empty: none
    QTest::addColumn<QString>("firstByte"); // two hex digits; empty: nothing built

    // Nothing the record cannot hold as given is cut or wrapped to fit: it is refused, with the
    // field and its rule (every rule: tst_configblock).
    QTest::newRow("revision 255") << ConfigValues{"255", "123456789", "0042", "010124"} << true
                                  << ""
                                  << "FF";
    QTest::newRow("revision 256") << ConfigValues{"256", "123456789", "0042", "010124"} << true
                                  << "Error: Hardware-Revision must be a whole number from 0 to "
                                     "255; \"256\" is not."
                                  << "";
    QTest::newRow("revision -1") << ConfigValues{"-1", "123456789", "0042", "010124"} << true
                                 << "Error: Hardware-Revision must be a whole number from 0 to "
                                    "255; \"-1\" is not."
                                 << "";
    QTest::newRow("serial number too long")
        << ConfigValues{"2", "1234567890", "0042", "010124"} << true
        << "Error: Serial-Number must be exactly 9 characters long; \"1234567890\" has 10."
        << "";
    QTest::newRow("serial number too short")
        << ConfigValues{"2", "12345678", "0042", "010124"} << true
        << "Error: Serial-Number must be exactly 9 characters long; \"12345678\" has 8."
        << "";
    QTest::newRow("date that is no day") << ConfigValues{"2", "123456789", "0042", "310227"} << true
                                         << "Error: Date of production must be a real date as "
                                            "DDMMYY (day, month, year); \"310227\" is not."
                                         << "";
    // With the port closed the record is built and logged; what to press is the window's.
    QTest::newRow("port closed") << Example << false << ""
                                 << "02";
}

void TestConfigSession::writeConfigChecksTheGrid()
{
    QFETCH(ConfigValues, values);
    QFETCH(bool, portOpen);
    QFETCH(QString, prompt);
    QFETCH(QString, firstByte);

    ConfigBench bench;
    if (!portOpen)
        bench.port.close();

    const Start start = bench.session.startWrite(values);

    QCOMPARE(bench.prompts.lines(), prompt.isEmpty() ? QStringList() : QStringList{prompt});
    QCOMPARE(start, firstByte.isEmpty() ? Start::Refused
                    : portOpen          ? Start::Started
                                        : Start::PortClosed);
    if (firstByte.isEmpty()) {
        // Refused: nothing built, logged or sent.
        QCOMPARE(bench.record(), QByteArray(ConfigBlock::WireSize, '\0'));
        QVERIFY(bench.crcTexts.isEmpty());
        QVERIFY(bench.log.isEmpty());
        QCOMPARE(bench.session.state(), State::Idle);
        QVERIFY(!bench.session.timer().isActive());
        return;
    }
    const QByteArray record = bench.record();
    QCOMPARE(record.left(1).toHex().toUpper(), firstByte.toLatin1());
    // The fields hold the values as given.
    QCOMPARE(record.mid(1, 23),
             QByteArray::fromHex("3132333435363738390030303432003031303132340000"));
    QCOMPARE(bench.crcTexts.size(), 1);
    QCOMPARE(bench.crcTexts.first().size(), 8);
    QCOMPARE(bench.log.first(),
             QStringLiteral("-> Conf-String = ") + QString::fromLatin1(record.toHex().toUpper()));
    if (portOpen) {
        QCOMPARE(bench.log.last(), QStringLiteral("Sending Initstring."));
        QCOMPARE(bench.session.state(), State::Resetting);
        QVERIFY(bench.session.timer().isActive());
    } else {
        QCOMPARE(bench.log.size(), 1);
        QCOMPARE(bench.session.state(), State::Idle);
        QVERIFY(!bench.session.timer().isActive());
        QTest::qWait(20);
        QVERIFY(bench.beacon.received().isEmpty());
    }
}

void TestConfigSession::writeFailureStopsTheWrite_data()
{
    QTest::addColumn<State>("at"); // the write in this state fails
    QTest::addColumn<QByteArray>("received");

    QTest::newRow("the reset") << State::Resetting << QByteArray();
    QTest::newRow("the bootloader entry") << State::Entering << ResetLine;
    QTest::newRow("the record") << State::SendingRecord << ResetLine + BootloadLine;
}

void TestConfigSession::writeFailureStopsTheWrite()
{
    QFETCH(State, at);
    QFETCH(QByteArray, received);

    ConfigBench bench;
    QVERIFY(bench.startByHand(Example));
    if (at != State::Resetting)
        QVERIFY(bench.driveToState(at));
    QTest::qWait(20);

    QVERIFY(bench.breakWrites());
    bench.session.tick();

    const QString text = QStringLiteral("Writing to the beacon failed: ") + qt_error_string(ENOSPC);
    QCOMPARE(bench.prompts.lines(), QStringList{"ERROR: " + text});
    QCOMPARE(bench.prompts.seen().first().kind, RecordingPrompts::Kind::Error);
    QVERIFY(bench.log.contains(text));
    QTRY_VERIFY(!bench.port.isOpen());
    QCOMPARE(bench.session.state(), State::Done);
    QVERIFY(!bench.session.timer().isActive());
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Failed});

    // Nothing more goes out, and no success comes later.
    bench.session.tick();
    QTest::qWait(100);
    QCOMPARE(bench.prompts.seen().size(), 1);
    QCOMPARE(bench.outcomes.size(), 1);
    QVERIFY(!bench.log.contains(QStringLiteral("ConfigStart")));
    QCOMPARE(bench.beacon.received(), received);
    QVERIFY(bench.beacon.configRecord().isEmpty());
}

// ---- Device information -------------------------------------------------------------------

void TestConfigSession::deviceInformation_data()
{
    QTest::addColumn<BeaconSimulator::DeviceInfoForm>("form");
    QTest::addColumn<bool>("shortValues");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QStringList>("device"); // empty: not taken

    using Form = BeaconSimulator::DeviceInfoForm;
    QTest::newRow("complete")
        << Form::Complete << false
        << "$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124,SNR-123456789*14"
        << QStringList{"PN-0042-A", "HW-02", "1.4", "2.3", "DATE-010124", "SNR-123456789"};
    QTest::newRow("short values") << Form::Complete << true
                                  << "$PQXY,BOO,DEV,PN-0,HW-2,1,2,DATE,SNR-12*60"
                                  << QStringList{"PN-0", "HW-2", "1", "2", "DATE", "SNR-12"};
    // Without its "*" the serial number is no field: eight fields.
    QTest::newRow("serial without its *")
        << Form::WithoutChecksum << false
        << "$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124,SNR-123456789" << QStringList();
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
    bench.beacon.setDeviceInfoForm(form);
    if (shortValues)
        bench.beacon.setDeviceInfo({QStringLiteral("PN-0"), QStringLiteral("HW-2"),
                                    QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("DATE"), QStringLiteral("SNR-12")});
    bench.session.requestDeviceInformation();
    QCOMPARE(bench.log, (QStringList{ResetLogLine, ""}));
    QCOMPARE(bench.session.state(), State::AwaitingDeviceInformation);
    QTRY_COMPARE(bench.outcomes.size(), 1);

    // Only the reset went out; no step timer runs for reading.
    QCOMPARE(bench.beacon.received(), ResetLine);
    QVERIFY(!bench.session.timer().isActive());
    QCOMPARE(bench.log, (QStringList{ResetLogLine, "", logged}));
    QCOMPARE(bench.results.first().job, ConfigResult::Job::DeviceInformation);
    if (device.isEmpty()) {
        QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Incomplete});
        QVERIFY(bench.prompts.seen().isEmpty());
        QCOMPARE(bench.session.deviceInformation().serialNumber, QString());
        return;
    }
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Read});
    // Every value with its label.
    const QStringList labels{
        QStringLiteral("Part number: "),        QStringLiteral("Hardware revision: "),
        QStringLiteral("Bootloader version: "), QStringLiteral("Software version: "),
        QStringLiteral("Production date: "),    QStringLiteral("Serial number: ")};
    QStringList labelled;
    for (qsizetype index = 0; index < device.size(); ++index)
        labelled.append(labels.at(index) + device.at(index));
    QCOMPARE(bench.prompts.lines(), QStringList{QStringLiteral("Device-Information: ") +
                                                labelled.join(QLatin1Char('\n'))});
    for (const DeviceInformation& info :
         {bench.results.first().device, bench.session.deviceInformation()}) {
        QCOMPARE((QStringList{info.partNumber, info.hardwareRevision, info.bootloaderVersion,
                              info.softwareVersion, info.productionDate, info.serialNumber}),
                 device);
    }
}

void TestConfigSession::readConfigWithPortClosed()
{
    ConfigBench bench;
    bench.port.close();
    bench.session.setAnswerTimeout(200);

    bench.session.requestDeviceInformation();
    QCOMPARE(bench.log, (QStringList{ResetLogLine, ""}));
    QVERIFY(bench.prompts.seen().isEmpty());
    QVERIFY(!bench.session.timer().isActive());
    QTest::qWait(20);
    QVERIFY(bench.beacon.received().isEmpty());
    // Nothing can answer: the wait ends by its bound.
    QTRY_COMPARE(bench.outcomes, QList<Outcome>{Outcome::Silent});
}

void TestConfigSession::silentBeacon_data()
{
    QTest::addColumn<bool>("write"); // the configuration write; else the device information
    QTest::addColumn<QString>("warning");

    QTest::newRow("no device information")
        << false << QStringLiteral("The beacon did not send its device information.");
    QTest::newRow("no Initialized for the write")
        << true
        << QStringLiteral("The beacon's bootloader does not answer. Check the cable and the "
                          "beacon's power, then try again.");
}

void TestConfigSession::silentBeacon()
{
    QFETCH(bool, write);
    QFETCH(QString, warning);

    ConfigBench bench;
    bench.beacon.setSilent(true);
    bench.session.setAnswerTimeout(300);
    if (write) {
        QVERIFY(bench.startByHand(Example));
        QVERIFY(bench.driveToState(State::AwaitingInitialized));
    } else {
        bench.session.requestDeviceInformation();
    }
    // A line that is not the device information does not end the wait for it.
    bench.beacon.sendSentence("PQXY,ANS,MMSI,211234567,2.3");

    QTRY_COMPARE_WITH_TIMEOUT(bench.outcomes, QList<Outcome>{Outcome::Silent}, 3000);
    QCOMPARE(bench.prompts.lines(), QStringList{QStringLiteral("Warning: ") + warning});
    QCOMPARE(bench.results.first().reason.text(), warning);
    QCOMPARE(bench.log.last(), warning);
    QCOMPARE(bench.session.state(), State::Done);
    QVERIFY(!bench.link.lines().isHeld());
    QVERIFY(bench.beacon.configRecord().isEmpty());
}

void TestConfigSession::stopEndsAtOnce()
{
    ConfigBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.startByHand(Example));
    QVERIFY(bench.driveToState(State::AwaitingInitialized));
    const QByteArray received = bench.beacon.received();

    bench.session.stop();
    bench.session.stop();
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Stopped});
    QCOMPARE(bench.session.state(), State::Done);
    QVERIFY(!bench.session.timer().isActive());
    // A late "Initialized" finds nobody: nothing goes out.
    bench.beacon.sendSentence("PQXY,BOO,Initialized");
    bench.session.tick();
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    QCOMPARE(bench.beacon.received(), received);
    QVERIFY(bench.port.isOpen());
}

// Lines the state does not wait for are logged and ignored: the state stays, nothing goes out.
void TestConfigSession::unexpectedLines_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("Initialized before the reset")
        << State::Resetting << QByteArray("PQXY,BOO,Initialized");
    QTest::newRow("Initialized before the entry command")
        << State::Entering << QByteArray("PQXY,BOO,Initialized");
    QTest::newRow("a second Initialized when the record is due")
        << State::SendingRecord << QByteArray("PQXY,BOO,Initialized");
    QTest::newRow("the device information during the write")
        << State::AwaitingInitialized
        << QByteArray("PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124,SNR-123456789");
}

void TestConfigSession::unexpectedLines()
{
    QFETCH(State, state);
    QFETCH(QByteArray, line);

    ConfigBench bench;
    bench.beacon.setSilent(true);
    QVERIFY(bench.startByHand(Example));
    if (state == State::SendingRecord) {
        QVERIFY(bench.driveToState(State::AwaitingInitialized));
        bench.beacon.sendSentence("PQXY,BOO,Initialized");
    }
    if (state != State::Resetting)
        QVERIFY(bench.driveToState(state));
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    const QByteArray received = bench.beacon.received();

    bench.beacon.sendSentence(line);
    QTRY_VERIFY(bench.log.last().startsWith(QLatin1Char('$') + QString::fromLatin1(line)));
    QCOMPARE(bench.session.state(), state);
    QVERIFY(bench.outcomes.isEmpty());
    QVERIFY(bench.prompts.seen().isEmpty());
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    QCOMPARE(bench.beacon.received(), received);
}

QTEST_MAIN(TestConfigSession)
#include "tst_configsession.moc"
