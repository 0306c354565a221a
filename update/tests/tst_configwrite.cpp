// The "Config" page against a simulated beacon: reading the device information and writing
// the production configuration record through the bootloader.
#include "update/tests/UpdateWindowBench.h"

#include <QTableWidget>

namespace {

// The worked example: hardware revision 2, serial 123456789, model 0042, date 010124.
const QByteArray ExampleRecord =
    QByteArray::fromHex("0231323334353637383900303034320030313031323400008C56EF24");
// The same 28 bytes as ExampleRecord in upper-case hex: one revision byte, then serial number,
// model and date as ASCII with zero bytes after them, then four CRC bytes.
const QString ExampleLogLine =
    QStringLiteral("-> Conf-String = 0231323334353637383900303034320030313031323400008C56EF24");

// Adds access to the configuration grid and to the built record, so that a test can compare what
// the technician typed with the exact bytes made from it.
class ConfigBench : public UpdateWindowBench {
public:
    // The base class has built the window by now, so the lookup can succeed; a missing grid aborts
    // the run in child().
    ConfigBench() { grid = child<QTableWidget>("StringGrid_Config"); }

    // Fills the value column from row 0 downwards. Rows past the end of the list keep their text,
    // and the list must not be longer than the grid, because each row's item is used unchecked.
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
    // Takes the block as it lies in memory, since configStep() writes exactly these bytes to the
    // port. Layout, zero bytes and CRC are thus compared along with the values.
    QByteArray record() const
    {
        return QByteArray(reinterpret_cast<const char*>(&window.configBlock()),
                          sizeof(TConfigBlock));
    }

    // Belongs to the window; valid as long as the bench lives.
    QTableWidget* grid = nullptr;
};

// Rows 0 to 3 in grid order. The revision becomes the single byte 02, while the other three go
// into the record as characters. Rows 4 and 5, CP and CRC, are left alone.
const QStringList Example = {"2", "123456789", "0042", "010124"};

} // namespace

// Each test builds its own bench, so no step, status or log carries over. A slot ending in _data
// supplies the rows for the test of the same name.
class TestConfigWrite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workedExampleReachesTheBeacon();
    void writeWaitsForTheBootloaderAndIgnoresUpdateAnswers();
    void writeConfigChecksTheGrid_data();
    void writeConfigChecksTheGrid();
    void readConfigFillsTheGrid();
    void incompleteDeviceInformationIsIgnored_data();
    void incompleteDeviceInformationIsIgnored();
    void readConfigWithPortClosed();
};

void TestConfigWrite::workedExampleReachesTheBeacon()
{
    ConfigBench bench;
    QVERIFY(bench.show(true));
    bench.fillGrid(Example);

    bench.window.BitBtn_SendConfigClick();
    // The CRC cell shows the number with its high byte first, while the record holds it low byte
    // first: 24EF568C in the grid is 8C 56 EF 24 at the end of ExampleRecord.
    QCOMPARE(bench.grid->item(5, 1)->text(), QStringLiteral("24EF568C"));
    QCOMPARE(bench.record(), ExampleRecord);
    QCOMPARE(bench.window.status(), BL_DO_CONFIG);
    QCOMPARE(bench.window.step(), 50);
    QVERIFY(bench.window.bootTimer().isActive());
    QCOMPARE(bench.window.bootTimer().interval(), 1000);
    // From here the test ticks by hand. The later setInterval() calls in steps 50 and 51 do not
    // restart a stopped timer.
    bench.window.bootTimer().stop();

    // Two ticks send the reset and the bootload sentence (50 to 51 to 52); the beacon's
    // "Initialized" then moves the step to 53. drive() checks its condition before ticking, so the
    // record has not been written yet.
    QVERIFY(bench.driveToStep(53));
    bench.window.Timer_BootLTimer();
    QCOMPARE(bench.window.step(), 54);
    // Writing alone is not success: the message belongs to step 54, once the port reports
    // everything sent.
    QVERIFY(bench.dialogs.seen().isEmpty());

    // The status is the end mark here, because a finished configuration write stays at step 54 and
    // leaves the port open. driveToEnd() would run into its timeout.
    QVERIFY(bench.drive([&] { return bench.window.status() == BL_NONE; }));
    QCOMPARE(bench.dialogs.texts(), QStringList{"Config successfully finished."});
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Information"));
    QCOMPARE(bench.window.step(), 54);
    QVERIFY(bench.window.port().isOpen());

    // Keyword and record follow each other without separator, length or line end.
    QCOMPARE(bench.beacon.received(), ResetLine + BootloadLine + "ConfigStart" + ExampleRecord);
    QCOMPARE(bench.beacon.configRecord(), ExampleRecord);
    QVERIFY(bench.beacon.sent().contains("$PQXY,BOO,Initialized*0E\r\n"));
    const QStringList log = bench.log();
    QCOMPARE(log.mid(0, 2), (QStringList{ExampleLogLine, "Sending Initstring."}));
    QVERIFY(log.contains(QStringLiteral("Got init sequence.")));
    // The keyword is logged with its own CR LF, which leaves an empty line after it.
    QCOMPARE(log.mid(log.size() - 2), (QStringList{"ConfigStart", ""}));

    // Later lines find nobody waiting for them.
    bench.beacon.sendSentence("PQXY,BOO,Next");
    QTest::qWait(20);
    QCOMPARE(bench.log(), log);
}

void TestConfigWrite::writeWaitsForTheBootloaderAndIgnoresUpdateAnswers()
{
    ConfigBench bench;
    // The simulator now answers nothing by itself, so the write stays at step 52 until the test
    // sends a line.
    bench.beacon.setSilent(true);
    QVERIFY(bench.show(true));
    bench.fillGrid(Example);
    bench.window.BitBtn_SendConfigClick();
    bench.window.bootTimer().stop();

    QVERIFY(bench.driveToStep(52));
    // drive() does not tick while the step is 52, so this tick is made directly: it must neither
    // send nor advance.
    bench.window.Timer_BootLTimer();
    // In a firmware update these answers would set the step to 7, 8 or 9 or end the transfer.
    // "Restarting" goes last, so its line in the log shows that the earlier ones have been handled
    // too.
    for (const QByteArray body :
         {"PQXY,BOO,Next", "PQXY,BOO,Repeat", "PQXY,BOO,Error", "PQXY,BOO,Restarting"})
        bench.beacon.sendSentence(body);
    QTRY_VERIFY(bench.log().contains(QStringLiteral("$PQXY,BOO,Restarting*75")));
    QCOMPARE(bench.window.step(), 52);
    QVERIFY(bench.dialogs.seen().isEmpty());
    QCOMPARE(bench.beacon.received(), ResetLine + BootloadLine);

    bench.beacon.sendSentence("PQXY,BOO,Initialized");
    // The answer advances the step by one and sends nothing itself; with the timer stopped, the
    // step stays at 53.
    QTRY_COMPARE(bench.window.step(), 53);
    QCOMPARE(bench.log().last(), QStringLiteral("Got init sequence."));
}

void TestConfigWrite::writeConfigChecksTheGrid_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QString>("box");       // "caption: text"; empty: none
    QTest::addColumn<QString>("firstByte"); // two hex digits; empty: nothing built

    // Only the low byte of the revision is stored: 256 is 0x100 and gives 00, and -1 in the next
    // row gives FF.
    QTest::newRow("revision 256 keeps its low byte")
        << QStringList{"256", "123456789", "0042", "010124"} << true << ""
        << "00";
    QTest::newRow("revision -1") << QStringList{"-1", "123456789", "0042", "010124"} << true << ""
                                 << "FF";
    // Ten, five and seven characters are cut to nine, four and six, which leaves the same 23 bytes
    // after the revision as in the worked example.
    QTest::newRow("long values are cut")
        << QStringList{"2", "1234567890", "00421", "0101245"} << true << ""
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
    // The record is built before the port is checked, so the first byte is 02 although nothing is
    // sent.
    QTest::newRow("port closed")
        << Example << false << "Warning: Close this window and then \"Connect\" to COM-Port first."
        << "02";
}

void TestConfigWrite::writeConfigChecksTheGrid()
{
    QFETCH(QStringList, values);
    QFETCH(bool, portOpen);
    QFETCH(QString, box);
    QFETCH(QString, firstByte);

    ConfigBench bench;
    QVERIFY(bench.show(true));
    bench.fillGrid(values);
    bench.grid->item(4, 1)->setText(QStringLiteral("whatever"));
    // Only after show(), which opens the port.
    if (!portOpen)
        bench.window.port().finishAndClose();

    bench.window.BitBtn_SendConfigClick();

    QStringList seen;
    for (const ModalAnswerer::Seen& dialog : bench.dialogs.seen())
        seen.append(dialog.caption + QStringLiteral(": ") + dialog.text);
    QCOMPARE(seen, box.isEmpty() ? QStringList() : QStringList{box});
    const QStringList log = bench.log();
    // An empty firstByte marks the rows whose grid is refused. The handler returns before it
    // touches block, CRC cell, log, step or status, so all of them must still have their starting
    // values.
    if (firstByte.isEmpty()) {
        // Refused: nothing built, logged or sent.
        QCOMPARE(bench.record(), QByteArray(sizeof(TConfigBlock), '\0'));
        QCOMPARE(bench.grid->item(5, 1)->text(), QString());
        QVERIFY(log.isEmpty());
        QCOMPARE(bench.window.step(), 0);
        QCOMPARE(bench.window.status(), BL_DO_BOOTLOAD);
        return;
    }
    const QByteArray record = bench.record();
    QCOMPARE(record.left(1).toHex().toUpper(), firstByte.toLatin1());
    // The CP row never reaches the record; the fields take the first characters.
    QCOMPARE(record.mid(1, 23),
             QByteArray::fromHex("3132333435363738390030303432003031303132340000"));
    // The CRC differs from row to row, so only its eight digits are counted here.
    QCOMPARE(bench.grid->item(5, 1)->text().size(), 8);
    QCOMPARE(log.first(),
             QStringLiteral("-> Conf-String = ") + QString::fromLatin1(record.toHex().toUpper()));
    // No events have been processed since the click, so the first tick cannot have come yet and
    // the step is still 50.
    if (portOpen) {
        QCOMPARE(log.last(), QStringLiteral("Sending Initstring."));
        QCOMPARE(bench.window.step(), 50);
    } else {
        QCOMPARE(log.last(), QStringLiteral("Please press \"Connect\" to COM-Port first."));
        QCOMPARE(bench.window.step(), 0);
        QVERIFY(!bench.window.bootTimer().isActive());
        QCOMPARE(bench.window.status(), BL_DO_BOOTLOAD);
        // Gives stray bytes time to arrive before their absence is checked.
        QTest::qWait(20);
        QVERIFY(bench.beacon.received().isEmpty());
    }
}

void TestConfigWrite::readConfigFillsTheGrid()
{
    ConfigBench bench;
    QVERIFY(bench.show(true));
    // Markers in the two rows that device information does not fill; they must survive the read.
    bench.grid->item(4, 1)->setText(QStringLiteral("cp"));
    bench.grid->item(5, 1)->setText(QStringLiteral("crc"));
    // Holds back the announcement, so that the waiting state can be looked at first.
    bench.beacon.setSilent(true);

    bench.window.BitBtn_ReadConfClick();
    QCOMPARE(bench.window.status(), BL_REQ_SYSTEM);
    QCOMPARE(bench.log(), (QStringList{"-->$PQXY,SET,RESET*17", ""}));
    QTRY_COMPARE(bench.beacon.received(), ResetLine);

    // While the window waits for the beacon to announce itself, other lines leave no trace.
    bench.beacon.sendRaw("$PQXY,BOO,Next*65\r\n$PQXY,ANS,MMSI,211234567*00\r\n");
    QTest::qWait(30);
    QCOMPARE(bench.log().size(), 2);
    QCOMPARE(bench.window.status(), BL_REQ_SYSTEM);

    bench.beacon.setSilent(false);
    bench.window.BitBtn_ReadConfClick();
    QTRY_COMPARE(bench.window.status(), BL_NONE);
    const QString sentence =
        QStringLiteral("$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124,SNR-123456789*14");
    // Each of the two clicks logged its sentence and an empty line, so the beacon's answer is the
    // fifth entry.
    QCOMPARE(bench.log().mid(4), QStringList{sentence});
    QCOMPARE(bench.dialogs.texts(),
             QStringList{"PN-0042-A\nHW-02\n1.4\n2.3\nDATE-010124\nSNR-123456789"});
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Device-Information"));
    // The cells are cut out by position: "HW-02" from 3 gives "02", "SNR-123456789" from 4 gives
    // nine digits, "PN-0042-A" from 3 gives "0042", "DATE-010124" from 5 gives "010124".
    QCOMPARE(bench.gridValues(), (QStringList{"02", "123456789", "0042", "010124", "cp", "crc"}));
    const TDevice& device = bench.window.Device();
    QCOMPARE(device.PartNo, QStringLiteral("PN-0042-A"));
    QCOMPARE(device.SNR, QStringLiteral("SNR-123456789"));

    // Once it has been read, further lines are dropped unlogged.
    bench.window.SendSentence(QStringLiteral("PQXY,SET,RESET"));
    // Three resets: two clicks and the sentence just sent.
    QTRY_COMPARE(bench.beacon.sentences().size(), 3);
    QTest::qWait(30);
    // Five entries so far plus two for the sent sentence; a logged announcement would make eight.
    QCOMPARE(bench.log().size(), 7);
    QCOMPARE(bench.dialogs.seen().size(), 1);
}

void TestConfigWrite::incompleteDeviceInformationIsIgnored_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QStringList>("grid");

    // The first four cells are those the test fills in; "0" and the empty CRC cell are what the
    // window starts with.
    const QStringList unchanged = {"7", "", "", "010199", "0", ""};
    QTest::newRow("serial without its *: eight fields")
        << int(BeaconSimulator::DeviceInfoForm::WithoutChecksum)
        << "$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124,SNR-123456789" << unchanged;
    QTest::newRow("serial missing")
        << int(BeaconSimulator::DeviceInfoForm::WithoutSerial)
        << "$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124*6B" << unchanged;
    // Values shorter than the ranges the grid takes give shorter cells, and no error.
    QTest::newRow("short values") << int(BeaconSimulator::DeviceInfoForm::Complete)
                                  << "$PQXY,BOO,DEV,PN-0,HW-2,1,2,DATE,SNR-12*60"
                                  << QStringList{"2", "12", "0", "", "0", ""};
}

void TestConfigWrite::incompleteDeviceInformationIsIgnored()
{
    QFETCH(int, form);
    QFETCH(QString, logged);
    QFETCH(QStringList, grid);

    ConfigBench bench;
    QVERIFY(bench.show(true));
    bench.fillGrid({"7", "", "", "010199"});
    bench.beacon.setDeviceInfoForm(BeaconSimulator::DeviceInfoForm(form));
    if (form == int(BeaconSimulator::DeviceInfoForm::Complete))
        bench.beacon.setDeviceInfo({QStringLiteral("PN-0"), QStringLiteral("HW-2"),
                                    QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("DATE"), QStringLiteral("SNR-12")});

    bench.window.BitBtn_ReadConfClick();
    // The request ends with the sentence even when it is incomplete; the window does not go on
    // waiting for a better one.
    QTRY_COMPARE(bench.window.status(), BL_NONE);
    QCOMPARE(bench.log().mid(2), QStringList{logged});
    // The comparison counts as 1 or 0: one box for complete information, none otherwise.
    QCOMPARE(bench.dialogs.seen().size(), form == int(BeaconSimulator::DeviceInfoForm::Complete));
    // With short values, "HW-2" gives "2" and "PN-0" gives "0"; "DATE" ends before position 5 and
    // empties its cell.
    QCOMPARE(bench.gridValues(), grid);
}

// Unlike the configuration write, reading does not check the port: the sentence is logged and the
// status set, with no message box, but nothing reaches the beacon.
void TestConfigWrite::readConfigWithPortClosed()
{
    ConfigBench bench;
    QVERIFY(bench.show(true));
    bench.window.port().finishAndClose();

    bench.window.BitBtn_ReadConfClick();
    QCOMPARE(bench.log(), (QStringList{"-->$PQXY,SET,RESET*17", ""}));
    QCOMPARE(bench.window.status(), BL_REQ_SYSTEM);
    QVERIFY(bench.dialogs.seen().isEmpty());
    QTest::qWait(20);
    QVERIFY(bench.beacon.received().isEmpty());
}

QTEST_MAIN(TestConfigWrite)
#include "tst_configwrite.moc"
