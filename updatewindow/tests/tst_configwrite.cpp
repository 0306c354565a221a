// The "Config" page against a simulated beacon: the grid filled from the device information,
// the CRC shown for the record that is written, the prompts as message boxes, and the
// configuration write taking the line over from a firmware update.
#include "updatewindow/tests/UpdateWindowBench.h"

#include <QLabel>
#include <QTableWidget>

using UpdateState = BootloaderSession::State;
using ConfigState = ConfigSession::State;

namespace {

// The worked example: hardware revision 2, serial 123456789, model 0042, date 010124.
const QStringList Example = {"2", "123456789", "0042", "010124"};
const QByteArray ExampleRecord =
    QByteArray::fromHex("0231323334353637383900303034320030313031323400008C56EF24");

class ConfigBench : public UpdateWindowBench {
public:
    ConfigBench() { grid = child<QTableWidget>("StringGrid_Config"); }

    void fillGrid(const QStringList& values)
    {
        for (int row = 0; row < values.size(); ++row)
            grid->item(row, 1)->setText(values[row]);
    }
    QStringList gridValues() const
    {
        QStringList values;
        for (int row = 0; row < grid->rowCount(); ++row)
            values.append(grid->item(row, 1)->text());
        return values;
    }
    // The labelled device information: part number, hardware revision, bootloader and
    // software version, production date, serial number.
    QStringList deviceForm()
    {
        QStringList values;
        for (const char* name :
             {"Label_PartNumber", "Label_HardwareRevision", "Label_BootloaderVersion",
              "Label_SoftwareVersion", "Label_ProductionDate", "Label_SerialNumber"})
            values.append(child<QLabel>(name)->text());
        return values;
    }
    // "caption: text" of every dialog so far.
    QStringList boxes() const
    {
        QStringList seen;
        for (const ModalAnswerer::Seen& dialog : dialogs.seen())
            seen.append(dialog.caption + QStringLiteral(": ") + dialog.text);
        return seen;
    }

    QTableWidget* grid = nullptr;
};

} // namespace

class TestConfigWrite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writeConfigShowsTheCrcAndTheOutcome();
    void writeConfigRefusals_data();
    void writeConfigRefusals();
    void writeConfigTakesTheLineFromAnUpdate();
    void refusedWriteConfigLeavesTheUpdateAlone();
    void refusedStartUpdateLeavesTheConfigWriteAlone();
    void readConfigFillsTheGrid_data();
    void readConfigFillsTheGrid();
};

void TestConfigWrite::writeConfigShowsTheCrcAndTheOutcome()
{
    ConfigBench bench;
    QVERIFY(bench.show(true));
    bench.fillGrid(Example);
    // The rows below the date never reach the record.
    bench.grid->item(4, 1)->setText(QStringLiteral("xyz 1234"));
    bench.grid->item(5, 1)->setText(QStringLiteral("old"));

    bench.writeConfigByHand();
    QCOMPARE(bench.grid->item(5, 1)->text(), QStringLiteral("24EF568C"));
    QCOMPARE(bench.window.config().state(), ConfigState::Resetting);

    QVERIFY(bench.drive([&] { return bench.window.config().state() == ConfigState::Done; }));
    QCOMPARE(bench.boxes(), QStringList{"Information: Config successfully finished."});
    QVERIFY(bench.window.port().isOpen());
    QCOMPARE(bench.beacon.configRecord(), ExampleRecord);
    const QStringList log = bench.log();
    QCOMPARE(log.first(), QStringLiteral("-> Conf-String = ") +
                              QString::fromLatin1(ExampleRecord.toHex().toUpper()));
    QCOMPARE(log.mid(log.size() - 2), (QStringList{"ConfigStart", ""}));

    // Later lines find nobody waiting for them.
    bench.beacon.sendSentence("PQXY,BOO,Next");
    QTest::qWait(20);
    QCOMPARE(bench.log(), log);
}

void TestConfigWrite::writeConfigRefusals_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("crc"); // grid row 5 afterwards

    QTest::newRow("revision not an integer") << QStringList{"2a", "123456789", "0042", "010124"}
                                             << true << "Error: '2a' is not a valid integer value"
                                             << "";
    QTest::newRow("date empty") << QStringList{"2", "123456789", "0042", ""} << true
                                << "Error: Date of production must be at least 6 characters long."
                                << "";
    // The record is built and shown before the port is looked at.
    QTest::newRow("port closed")
        << Example << false
        << "Warning: Close this window and press \"Open COM\" in the main window first."
        << "24EF568C";
}

void TestConfigWrite::writeConfigRefusals()
{
    QFETCH(QStringList, values);
    QFETCH(bool, portOpen);
    QFETCH(QString, box);
    QFETCH(QString, crc);

    ConfigBench bench;
    QVERIFY(bench.show(true));
    bench.fillGrid(values);
    if (!portOpen)
        bench.window.port().close();

    bench.window.writeConfiguration();

    QCOMPARE(bench.boxes(), QStringList{box});
    QCOMPARE(bench.grid->item(5, 1)->text(), crc);
    if (!portOpen)
        QCOMPARE(bench.log().last(),
                 QStringLiteral("Please press \"Open COM\" in the main window first."));
    QCOMPARE(bench.window.config().state(), ConfigState::Idle);
    QVERIFY(!bench.window.config().timer().isActive());
    QTest::qWait(20);
    QVERIFY(bench.beacon.received().isEmpty());
}

void TestConfigWrite::writeConfigTakesTheLineFromAnUpdate()
{
    ConfigBench bench;
    QVERIFY(bench.show(true));
    const QString path =
        bench.writeFile("fw.qxy", updateFile(testHeader(), testImage(3 * UpdateBlock)));
    bench.chooseFile(path);
    bench.startByHand();
    QVERIFY(bench.drive([&] { return bench.beacon.frames().size() == 2; }));
    // The beacon's "Next" for the first block is on its way.
    bench.fillGrid(Example);
    bench.beacon.clearTranscript();

    bench.writeConfigByHand();
    QCOMPARE(bench.window.config().state(), ConfigState::Resetting);
    // The update gives way before its next frame: it lets go of its file, but the port stays.
    QTRY_COMPARE(bench.window.update().state(), UpdateState::Done);
    QVERIFY(!bench.window.update().timer().isActive());
    QVERIFY(!bench.window.update().updateFileOpen());
    QVERIFY(bench.window.port().isOpen());

    QVERIFY(bench.drive([&] { return bench.window.config().state() == ConfigState::Done; }));
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    // No more blocks: only the way into the bootloader and the record.
    QCOMPARE(bench.beacon.received(), ResetLine + BootloadLine + "ConfigStart" + ExampleRecord);
    QCOMPARE(bench.boxes(), QStringList{"Information: Config successfully finished."});
    QCOMPARE(bench.window.update().state(), UpdateState::Done);
}

void TestConfigWrite::refusedWriteConfigLeavesTheUpdateAlone()
{
    // A typing error in the grid during a firmware update: the record is refused, and the
    // update must go on, or the beacon is left in its bootloader with half an image.
    ConfigBench bench;
    QVERIFY(bench.show(true));
    const QByteArray data = testImage(2 * UpdateBlock + 100);
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), data)));
    bench.startByHand();
    QVERIFY(bench.drive([&] { return bench.beacon.frames().size() == 2; }));
    bench.fillGrid({"2a", "123456789", "0042", "010124"});

    bench.window.writeConfiguration();
    QCOMPARE(bench.boxes(), QStringList{"Error: '2a' is not a valid integer value"});
    QVERIFY(bench.window.update().isRunning());
    QVERIFY(bench.window.update().updateFileOpen());
    QVERIFY(bench.driveToEnd());
    QCOMPARE(bench.beacon.image(), data);
}

void TestConfigWrite::refusedStartUpdateLeavesTheConfigWriteAlone()
{
    // "Start Update" without an update file during a configuration write: refused, and the
    // write goes on.
    ConfigBench bench;
    QVERIFY(bench.show(true));
    bench.fillGrid(Example);
    bench.beacon.setSilent(true);
    bench.writeConfigByHand();
    QVERIFY(bench.driveConfigTo(ConfigState::AwaitingInitialized));

    bench.window.startUpdate();
    QCOMPARE(bench.boxes(), QStringList{"Warning: Please choose \"Update file\" first."});
    QCOMPARE(bench.window.config().state(), ConfigState::AwaitingInitialized);
    bench.beacon.sendSentence("PQXY,BOO,Initialized");
    QVERIFY(bench.drive([&] { return bench.window.config().state() == ConfigState::Done; }));
    QCOMPARE(bench.beacon.configRecord(), ExampleRecord);
}

void TestConfigWrite::readConfigFillsTheGrid_data()
{
    QTest::addColumn<BeaconSimulator::DeviceInfoForm>("form");
    QTest::addColumn<bool>("shortValues");
    QTest::addColumn<QStringList>("grid"); // rows 4 and 5 were "cp" and "crc"
    QTest::addColumn<QString>("box");      // empty: none
    // The device information as labelled on the page, as the beacon sent it.
    QTest::addColumn<QStringList>("labelled");

    using Form = BeaconSimulator::DeviceInfoForm;
    QTest::newRow("complete") << Form::Complete << false
                              << QStringList{"02", "123456789", "0042", "010124", "cp", "crc"}
                              << "Device-Information: Part number: PN-0042-A\nHardware revision: "
                                 "HW-02\nBootloader version: 1.4\nSoftware version: 2.3\n"
                                 "Production date: DATE-010124\nSerial number: SNR-123456789"
                              << QStringList{"PN-0042-A", "HW-02",       "1.4",
                                             "2.3",       "DATE-010124", "SNR-123456789"};
    // Values shorter than the ranges the grid takes give shorter cells, and no error.
    QTest::newRow("short values") << Form::Complete << true
                                  << QStringList{"2", "12", "0", "", "cp", "crc"}
                                  << "Device-Information: Part number: PN-0\nHardware revision: "
                                     "HW-2\nBootloader version: 1\nSoftware version: 2\n"
                                     "Production date: DATE\nSerial number: SNR-12"
                                  << QStringList{"PN-0", "HW-2", "1", "2", "DATE", "SNR-12"};
    QTest::newRow("serial missing")
        << Form::WithoutSerial << false << QStringList{"7", "", "", "010199", "cp", "crc"} << ""
        << QStringList(6);
}

void TestConfigWrite::readConfigFillsTheGrid()
{
    QFETCH(BeaconSimulator::DeviceInfoForm, form);
    QFETCH(bool, shortValues);
    QFETCH(QStringList, grid);
    QFETCH(QString, box);
    QFETCH(QStringList, labelled);

    ConfigBench bench;
    QVERIFY(bench.show(true));
    bench.fillGrid({"7", "", "", "010199", "cp", "crc"});
    bench.beacon.setDeviceInfoForm(form);
    if (shortValues)
        bench.beacon.setDeviceInfo({QStringLiteral("PN-0"), QStringLiteral("HW-2"),
                                    QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("DATE"), QStringLiteral("SNR-12")});
    bench.beacon.setSilent(true);

    bench.window.readDeviceInformation();
    QCOMPARE(bench.window.config().state(), ConfigState::AwaitingDeviceInformation);
    QCOMPARE(bench.log(), (QStringList{"-->$PQXY,SET,RESET*17", ""}));
    QTRY_COMPARE(bench.beacon.received(), ResetLine);

    // While the window waits for the beacon to announce itself, other lines leave no trace.
    bench.beacon.sendRaw("$PQXY,BOO,Next*65\r\n$PQXY,ANS,MMSI,211234567*00\r\n");
    QTest::qWait(30);
    QCOMPARE(bench.log().size(), 2);
    QCOMPARE(bench.window.config().state(), ConfigState::AwaitingDeviceInformation);

    bench.beacon.setSilent(false);
    bench.window.readDeviceInformation();
    QTRY_COMPARE(bench.window.config().state(), ConfigState::Done);
    QCOMPARE(bench.log().size(), 5);
    QVERIFY(bench.log().last().startsWith(QLatin1String("$PQXY,BOO,DEV,")));
    QCOMPARE(bench.boxes(), box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(bench.gridValues(), grid);
    QCOMPARE(bench.deviceForm(), labelled);

    // Once it has been read, further lines are dropped unlogged.
    bench.window.config().sendSentence(QStringLiteral("PQXY,SET,RESET"));
    QTRY_COMPARE(bench.beacon.sentences().size(), 3);
    QTest::qWait(30);
    QCOMPARE(bench.log().size(), 7);
    QCOMPARE(bench.dialogs.seen().size(), box.isEmpty() ? 0 : 1);

    // The next showing starts without the beacon of this one.
    bench.window.reject();
    QVERIFY(bench.show(true));
    QCOMPARE(bench.deviceForm(), QStringList(6));
}

QTEST_MAIN(TestConfigWrite)
#include "tst_configwrite.moc"
