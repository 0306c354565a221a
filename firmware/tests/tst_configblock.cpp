/*
 * Tests how the production configuration record is built from four texts: hardware revision,
 * serial number, model number and production date. Accepted values are built into a record that is
 * then checked position by position; refused ones must give the same field and message from
 * checkConfigValues() and from buildConfigRecord(). The CRC is recomputed here with the Crc
 * engine, so the record and the engine have to agree on it. The last pair of slots checks the date
 * text made from a QDate.
 */
#include "firmware/ConfigBlock.h"
#include "firmware/Crc.h"

#include <QTest>

namespace {

// Hardware revision 2, serial 123456789, model 0042, produced 1 January 2024.
const QByteArray ExampleBytes =
    QByteArray::fromHex("0231323334353637383900303034320030313031323400008C56EF24");

// Builds a record that the calling test needs to go on. QVERIFY leaves its function with a plain
// return, which a function returning a record cannot do, so a refusal ends the whole run through
// qFatal, with the refusal's text in the output.
ConfigRecord build(const QString& revision, const QString& serial, const QString& model,
                   const QString& date)
{
    const ConfigBuildResult result = buildConfigRecord({revision, serial, model, date});
    if (!result.ok())
        qFatal("unexpected refusal: %s", qPrintable(result.error));
    return *result.record;
}

} // namespace

// Qt Test runs the private slots by name and pairs a slot with the one that adds _data to its
// name, calling it once per row of that table. Renaming one of a pair without the other leaves the
// test without its rows.
class TestConfigBlock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workedExample();
    void acceptedValues_data();
    void acceptedValues();
    void refusedValues_data();
    void refusedValues();
    void productionDate_data();
    void productionDate();
};

void TestConfigBlock::workedExample()
{
    // These four values give the 28 bytes of ExampleBytes: 02, nine serial digits, 00, four model
    // digits, 00, six date digits, 00 00 and the four CRC bytes.
    const ConfigRecord record = build("2", "123456789", "0042", "010124");

    QCOMPARE(record.bytes, ExampleBytes);
    // The record goes to the beacon from the block's wire bytes.
    QCOMPARE(record.block.wireBytes(), ExampleBytes);
    // The CRC is stored low byte first, so 0x24EF568C ends the record as 8C 56 EF 24, while its
    // text form has the high digits first.
    QCOMPARE(record.crc, 0x24EF568Cu);
    QCOMPARE(record.crcText, QStringLiteral("24EF568C"));
    QCOMPARE(record.logLine,
             QStringLiteral("-> Conf-String = "
                            "0231323334353637383900303034320030313031323400008C56EF24"));
}

// The revision has two expected columns because its text is not kept as typed: one for the byte in
// the record, one for the text read back from that byte.
void TestConfigBlock::acceptedValues_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("revisionByte");
    QTest::addColumn<QString>("writtenRevision");
    QTest::newRow("revision 0") << "0"
                                << "123456789"
                                << "0042"
                                << "010124" << 0 << "0";
    // The largest value one byte holds; with revision 0 above, both ends of the range are covered.
    QTest::newRow("revision 255") << "255"
                                  << "123456789"
                                  << "0042"
                                  << "010124" << 255 << "255";
    // Three characters go in, the byte 7 is stored, and "7" comes back: the leading zeros are
    // lost.
    QTest::newRow("revision with leading zeros") << "007"
                                                 << "123456789"
                                                 << "0042"
                                                 << "010124" << 7 << "7";
    // The exclamation mark (0x21) and the tilde (0x7E) are the first and last printable ASCII
    // characters after the blank, so this serial touches both ends of what is allowed.
    QTest::newRow("punctuation and letters") << "2"
                                             << "SN-12/a~!"
                                             << "M0_2"
                                             << "010124" << 2 << "2";
    QTest::newRow("29 February of a leap year") << "2"
                                                << "123456789"
                                                << "0042"
                                                << "290224" << 2 << "2";
    // Year 00 has to be read as 2000, a leap year. Read as 1900, which was none, this day would
    // not exist and the row would fail.
    QTest::newRow("29 February 2000") << "2"
                                      << "123456789"
                                      << "0042"
                                      << "290200" << 2 << "2";
    // Day 31 and month 12 are the highest there are, and the day exists whichever century 99 is
    // put in.
    QTest::newRow("31 December") << "2"
                                 << "123456789"
                                 << "0042"
                                 << "311299" << 2 << "2";
}

// What passes the check goes into the record byte for byte, and the record's values read back
// from its bytes are what the history keeps.
void TestConfigBlock::acceptedValues()
{
    QFETCH(QString, revision);
    QFETCH(QString, serial);
    QFETCH(QString, model);
    QFETCH(QString, date);
    QFETCH(int, revisionByte);
    QFETCH(QString, writtenRevision);
    // The check returns a problem or nothing, so an empty result means the values are accepted.
    QVERIFY(!checkConfigValues({revision, serial, model, date}));
    const ConfigRecord record = build(revision, serial, model, date);

    // A plain char may be signed; without the cast, revision 255 could compare as -1.
    QCOMPARE(static_cast<unsigned char>(record.bytes.at(0)), revisionByte);
    // Serial, model and date start at bytes 1, 11 and 16. The zero bytes at 10, 15, 22 and 23 are
    // compared as well, so a field that ran over its end would be noticed.
    QCOMPARE(record.bytes.mid(1, 9), serial.toLatin1());
    QCOMPARE(record.bytes.at(10), '\0');
    QCOMPARE(record.bytes.mid(11, 4), model.toLatin1());
    QCOMPARE(record.bytes.at(15), '\0');
    QCOMPARE(record.bytes.mid(16, 6), date.toLatin1());
    QCOMPARE(record.bytes.mid(22, 2), QByteArray(2, '\0'));
    std::optional<Crc> crc32 = Crc::forModel(Crc32Model);
    QVERIFY(crc32);
    // Only the 24 bytes before the stored CRC are covered by it. The result of update() is already
    // the finished value, so final() is not needed.
    const std::uint32_t crc = crc32->update(record.bytes.constData(), 24);
    QCOMPARE(record.crc, crc);
    // The expected revision is the written form, not the typed one: "007" has to come back as "7".
    QCOMPARE(record.written, (ConfigValues{writtenRevision, serial, model, date}));
    QCOMPARE(configValuesOf(record.block), record.written);
}

// Each row spoils one rule and names the field and the full message expected. Values outside the
// spoiled field are valid, except in the last row, which breaks two fields to test their order.
void TestConfigBlock::refusedValues_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("error");
    // The field passes through the table as an int, which is how refusedValues() compares it.
    const int revision = int(ConfigField::HardwareRevision);
    const int serial = int(ConfigField::SerialNumber);
    const int model = int(ConfigField::ModelNumber);
    const int date = int(ConfigField::ProductionDate);
    const QString range =
        QStringLiteral("Hardware-Revision must be a whole number from 0 to 255; \"%1\" is not.");
    // The second placeholder takes a visible character in quotes, but the code of one that could
    // not be seen, such as U+0020 for a blank.
    const QString ascii = QStringLiteral("%1 may hold printable ASCII characters only (letters, "
                                         "digits and punctuation, no spaces); %2 is not one.");
    // The placeholders are the field's label, the required length, the text as entered and its
    // actual length.
    const QString length = QStringLiteral("%1 must be exactly %2 characters long; \"%3\" has %4.");
    const QString badDate = QStringLiteral(
        "Date of production must be a real date as DDMMYY (day, month, year); \"%1\" is not.");

    // The hardware revision is one byte: nothing it cannot hold is cut to fit.
    QTest::newRow("revision 256") << "256"
                                  << "123456789"
                                  << "0042"
                                  << "010124" << revision << range.arg("256");
    // 65536 is 0x10000, so its low 8 bits and its low 16 bits are all zero; cut to either size it
    // would pass as revision 0.
    QTest::newRow("revision 65536") << "65536"
                                    << "123456789"
                                    << "0042"
                                    << "010124" << revision << range.arg("65536");
    // Stored in an unsigned byte, -1 would turn into the valid revision 255.
    QTest::newRow("revision -1") << "-1"
                                 << "123456789"
                                 << "0042"
                                 << "010124" << revision << range.arg("-1");
    // QString::toInt() accepts a leading plus, and 2 is in range, so the refusal has to come from
    // the form of the text, not from its value.
    QTest::newRow("revision +2") << "+2"
                                 << "123456789"
                                 << "0042"
                                 << "010124" << revision << range.arg("+2");
    QTest::newRow("revision empty") << ""
                                    << "123456789"
                                    << "0042"
                                    << "010124" << revision << range.arg("");
    QTest::newRow("revision letters") << "abc"
                                      << "123456789"
                                      << "0042"
                                      << "010124" << revision << range.arg("abc");
    QTest::newRow("revision 2.5") << "2.5"
                                  << "123456789"
                                  << "0042"
                                  << "010124" << revision << range.arg("2.5");
    // The blank is also something QString::toInt() skips over. The message quotes the text with
    // its blank, so the entry is not trimmed before it is reported.
    QTest::newRow("revision with a blank") << " 2"
                                           << "123456789"
                                           << "0042"
                                           << "010124" << revision << range.arg(" 2");
    // The texts fill their fields exactly: longer ones are not cut, shorter ones not padded.
    QTest::newRow("serial 10 characters")
        << "2"
        << "SNR1234567"
        << "0042"
        << "010124" << serial << length.arg("Serial-Number").arg(9).arg("SNR1234567").arg(10);
    QTest::newRow("serial 8 characters")
        << "2"
        << "12345678"
        << "0042"
        << "010124" << serial << length.arg("Serial-Number").arg(9).arg("12345678").arg(8);
    // An empty serial gets the ordinary length message with a count of 0, not one of its own.
    QTest::newRow("serial empty") << "2"
                                  << ""
                                  << "0042"
                                  << "010124" << serial
                                  << length.arg("Serial-Number").arg(9).arg("").arg(0);
    QTest::newRow("model 5 characters")
        << "2"
        << "123456789"
        << "M0012"
        << "010124" << model << length.arg("Model-Number").arg(4).arg("M0012").arg(5);
    // Filling "042" up with a zero would give the valid model 0042, so the row shows that this is
    // not done.
    QTest::newRow("model 3 characters")
        << "2"
        << "123456789"
        << "042"
        << "010124" << model << length.arg("Model-Number").arg(4).arg("042").arg(3);
    // Printable ASCII only: nothing loses its upper bits on the way into a byte.
    QTest::newRow("serial with a Chinese character")
        << "2" << QStringLiteral("\u674E23456789") << "0042"
        << "010124" << serial << ascii.arg("Serial-Number", QStringLiteral("\"\u674E\""));
    // This letter would fit into one byte as Latin-1, yet it is beyond ASCII and refused. Like the
    // row before, the serial has nine characters, so the length rule cannot be what stops it.
    QTest::newRow("serial with a Latin-1 letter")
        << "2" << QStringLiteral("12345678\u00E9") << "0042"
        << "010124" << serial << ascii.arg("Serial-Number", QStringLiteral("\"\u00E9\""));
    // The blank counts as one of nine characters, which leaves the character rule as the only one
    // broken.
    QTest::newRow("serial with a blank")
        << "2"
        << "1234 5678"
        << "0042"
        << "010124" << serial << ascii.arg("Serial-Number", "U+0020");
    QTest::newRow("model with a tab") << "2"
                                      << "123456789"
                                      << "00\t2"
                                      << "010124" << model << ascii.arg("Model-Number", "U+0009");
    // DEL is 0x7F, directly after the tilde, so this row marks the upper edge of the allowed
    // range.
    QTest::newRow("model with DEL") << "2"
                                    << "123456789" << QStringLiteral("004\x7F") << "010124" << model
                                    << ascii.arg("Model-Number", "U+007F");
    // The date is a day that exists.
    QTest::newRow("31 February") << "2"
                                 << "123456789"
                                 << "0042"
                                 << "310227" << date << badDate.arg("310227");
    // 2023 is no leap year; the same day in 2024 is among the accepted rows.
    QTest::newRow("29 February of a common year") << "2"
                                                  << "123456789"
                                                  << "0042"
                                                  << "290223" << date << badDate.arg("290223");
    // Read with the month first, 011324 would be 13 January, so the row also fixes the order as
    // day before month.
    QTest::newRow("month 13") << "2"
                              << "123456789"
                              << "0042"
                              << "011324" << date << badDate.arg("011324");
    QTest::newRow("day 00") << "2"
                            << "123456789"
                            << "0042"
                            << "000124" << date << badDate.arg("000124");
    // The first six digits are a valid date, so cutting the text to fit would let it through. A
    // wrong length gets the date message here, not the length message of the serial and model.
    QTest::newRow("date 7 digits") << "2"
                                   << "123456789"
                                   << "0042"
                                   << "0101245" << date << badDate.arg("0101245");
    QTest::newRow("date 5 digits") << "2"
                                   << "123456789"
                                   << "0042"
                                   << "01012" << date << badDate.arg("01012");
    // Six printable characters, so neither a count nor the ASCII rule would catch it; the month
    // has to be read as a number.
    QTest::newRow("date with letters") << "2"
                                       << "123456789"
                                       << "0042"
                                       << "01JA24" << date << badDate.arg("01JA24");
    // The first problem in record order is the one told.
    QTest::newRow("revision before serial") << "300"
                                            << "1"
                                            << "0042"
                                            << "010124" << revision << range.arg("300");
}

// Each refusal names the field and its rule, and nothing is built.
void TestConfigBlock::refusedValues()
{
    QFETCH(QString, revision);
    QFETCH(QString, serial);
    QFETCH(QString, model);
    QFETCH(QString, date);
    QFETCH(int, field);
    QFETCH(QString, error);
    const ConfigValues values{revision, serial, model, date};

    const std::optional<ConfigProblem> found = checkConfigValues(values);
    // A failed QVERIFY leaves the slot, so the lines below may dereference the optional.
    QVERIFY(found);
    QCOMPARE(int(found->field), field);
    QCOMPARE(found->text, error);

    // Building is tried without regard to the check's result: buildConfigRecord() has to refuse
    // these values by itself, with the same field and text.
    const ConfigBuildResult result = buildConfigRecord(values);
    QVERIFY(!result.ok());
    QCOMPARE(result.error, error);
    QVERIFY(result.field);
    QCOMPARE(int(*result.field), field);
}

void TestConfigBlock::productionDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // Both day and month have one digit and need a zero in front: 5 January gives 0501.
    QTest::newRow("leading zeros") << QDate(2024, 1, 5) << "050124";
    // Only the last two digits of the year are written, so 1999 becomes 99.
    QTest::newRow("end of century") << QDate(1999, 12, 31) << "311299";
    // The year part is 00, two digits even though its value is zero.
    QTest::newRow("year 2000") << QDate(2000, 2, 29) << "290200";
}

void TestConfigBlock::productionDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(productionDateText(date), text);
}

// The main function made here creates no application object, as these tests need no event loop.
// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestConfigBlock)
#include "tst_configblock.moc"
