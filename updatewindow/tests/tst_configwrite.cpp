// The "Config" page against a simulated beacon: the grid filled from the device information,
// the CRC shown for the record that is written, the prompts as message boxes, and the
// configuration write taking the line over from a firmware update.
#include "updatewindow/tests/UpdateWindowBench.h"

#include "session/JobHistory.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

using UpdateState = BootloaderSession::State;
using ConfigState = ConfigSession::State;

namespace {

// The worked example: hardware revision 2, serial 123456789, model 0042, date 010124.
const QStringList Example = {"2", "123456789", "0042", "010124"};
const QByteArray ExampleRecord =
    QByteArray::fromHex("0231323334353637383900303034320030313031323400008C56EF24");
// What the window says of a firmware update that gave way after its header had gone out.
const QString StoppedUpdateState = QStringLiteral(
    "The update was stopped: the beacon stays in its bootloader without working firmware until "
    "an update completes. Run the update again before the beacon goes back into service.");
// The question before the example is written, as the box shows it.
const QString ExampleQuestion =
    QStringLiteral("Orvalo: Write this production configuration into the beacon?\n\n"
                   "Hardware-Revision: 2\nSerial-Number: 123456789\nModel-Number: 0042\n"
                   "Date of production: 010124");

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
    void writeConfigAsksFirst_data();
    void writeConfigAsksFirst();
    void writeConfigWaitsForAnUpdate();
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
    QCOMPARE(bench.boxes(),
             (QStringList{ExampleQuestion, "Information: Config successfully finished."}));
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
    QTest::addColumn<int>("row"); // the cell the refusal points at
    QTest::addColumn<QString>("box");

    // Every value as the record holds it, or nothing is built, asked or sent; the box names
    // the field and its rule.
    QTest::newRow("revision not a number")
        << QStringList{"2a", "123456789", "0042", "010124"} << 0
        << "Error: Hardware-Revision must be a whole number from 0 to 255; \"2a\" is not.";
    QTest::newRow("revision 256") << QStringList{"256", "123456789", "0042", "010124"} << 0
                                  << "Error: Hardware-Revision must be a whole number from 0 to "
                                     "255; \"256\" is not.";
    QTest::newRow("serial of 10 characters")
        << QStringList{"2", "SNR1234567", "0042", "010124"} << 1
        << "Error: Serial-Number must be exactly 9 characters long; \"SNR1234567\" has 10.";
    QTest::newRow("serial beyond ASCII")
        << QStringList{"2", QStringLiteral("\u674E23456789"), "0042", "010124"} << 1
        << QStringLiteral("Error: Serial-Number may hold printable ASCII characters only "
                          "(letters, digits and punctuation, no spaces); \"\u674E\" is not one.");
    QTest::newRow("model of 5 characters")
        << QStringList{"2", "123456789", "M0012", "010124"} << 2
        << "Error: Model-Number must be exactly 4 characters long; \"M0012\" has 5.";
    QTest::newRow("31 February") << QStringList{"2", "123456789", "0042", "310227"} << 3
                                 << "Error: Date of production must be a real date as DDMMYY "
                                    "(day, month, year); \"310227\" is not.";
    QTest::newRow("date empty") << QStringList{"2", "123456789", "0042", ""} << 3
                                << "Error: Date of production must be a real date as DDMMYY "
                                   "(day, month, year); \"\" is not.";
}

void TestConfigWrite::writeConfigRefusals()
{
    QFETCH(QStringList, values);
    QFETCH(int, row);
    QFETCH(QString, box);

    ConfigBench bench;
    QVERIFY(bench.show(true));
    bench.fillGrid(values);

    bench.child<QPushButton>("BitBtn_SendConfig")->click();

    QCOMPARE(bench.boxes(), QStringList{box});
    QCOMPARE(bench.dialogs.seen().first().className, QStringLiteral("QMessageBox"));
    QCOMPARE(bench.grid->currentRow(), row);
    QCOMPARE(bench.grid->item(5, 1)->text(), QString());
    QVERIFY(bench.log().isEmpty());
    QCOMPARE(bench.window.config().state(), ConfigState::Idle);
    QVERIFY(!bench.window.config().timer().isActive());
    // Nothing reached the wire, and a refusal is no job.
    QTest::qWait(1200);
    QVERIFY(bench.beacon.received().isEmpty());
    QVERIFY(bench.session.entries().isEmpty());
}

void TestConfigWrite::writeConfigAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No: nothing is written") << false;
    QTest::newRow("Yes: the record goes out") << true;
}

// The question names every value once more; only Yes sends anything, and the history keeps
// what the beacon got.
void TestConfigWrite::writeConfigAsksFirst()
{
    QFETCH(bool, yes);

    ConfigBench bench;
    QSignalSpy ends(&bench.window.config(), &ConfigSession::finished);
    QVERIFY(ends.isValid());
    QVERIFY(bench.show(true));
    bench.fillGrid({"002", "123456789", "0042", "010124"});
    bench.beacon.clearTranscript();

    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bench.dialogs.enqueue([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        defaultButton = box->standardButton(box->defaultButton());
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    bench.child<QPushButton>("BitBtn_SendConfig")->click();
    QString question = ExampleQuestion;
    question.replace(QStringLiteral("Hardware-Revision: 2"),
                     QStringLiteral("Hardware-Revision: 002"));
    QCOMPARE(bench.boxes(), QStringList{question});
    QTRY_COMPARE(defaultButton, QMessageBox::No);

    if (!yes) {
        QTest::qWait(1500);
        QCOMPARE(bench.window.config().state(), ConfigState::Idle);
        QVERIFY(bench.beacon.received().isEmpty());
        QCOMPARE(bench.dialogs.seen().size(), 1);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(bench.window.config().state(), ConfigState::Done, 10000);
    QCOMPARE(bench.beacon.configRecord(), ExampleRecord);
    QCOMPARE(bench.beacon.received(), ResetLine + BootloadLine + "ConfigStart" + ExampleRecord);
    // The history keeps the record's values as the beacon got them: revision 2, not "002".
    QCOMPARE(ends.size(), 1);
    const auto result = ends.first().first().value<ConfigResult>();
    const HistoryEntry entry = JobHistory().entryFor(result, bench.beacon.portName());
    QVERIFY(entry.configuration);
    QCOMPARE(*entry.configuration,
             (HistoryEntry::Configuration{"2", "123456789", "0042", "010124", "24EF568C"}));
}

void TestConfigWrite::writeConfigWaitsForAnUpdate()
{
    // One job at a time: a configuration write asked for during a firmware update is refused
    // with the reason, and the update goes on to its end, every block on the wire.
    ConfigBench bench;
    QVERIFY(bench.show(true));
    const QByteArray data = testImage(3 * UpdateBlock);
    bench.chooseFile(bench.writeFile("fw.qxy", updateFile(testHeader(), data)));
    bench.startByHand();
    QVERIFY(bench.drive([&] { return bench.beacon.frames().size() == 2; }));
    bench.fillGrid(Example);

    bench.answerNext(QMessageBox::Yes);
    bench.window.writeConfiguration();
    QTRY_COMPARE(bench.boxes().size(), 2);
    QCOMPARE(bench.boxes(),
             (QStringList{ExampleQuestion, "Warning: Firmware update is running on this port: "
                                           "Configuration write can start once it has ended."}));
    QCOMPARE(bench.window.config().state(), ConfigState::Idle);
    QVERIFY(bench.window.update().isTransferring());
    QVERIFY(bench.driveToEnd());
    QCOMPARE(bench.beacon.image(), data);
    QVERIFY(bench.beacon.configRecord().isEmpty());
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
    QCOMPARE(bench.boxes(),
             QStringList{"Error: Hardware-Revision must be a whole number from 0 to 255; "
                         "\"2a\" is not."});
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
    QCOMPARE(bench.boxes(),
             (QStringList{ExampleQuestion, "Warning: Configuration write is running on this port: "
                                           "Firmware update can start once it has ended."}));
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
