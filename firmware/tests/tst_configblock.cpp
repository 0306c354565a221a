#include "firmware/ConfigBlock.h"
#include "firmware/Crc.h"

#include <QTest>

namespace {

// Hardware revision 2, serial 123456789, model 0042, produced 1 January 2024.
const QByteArray ExampleBytes =
    QByteArray::fromHex("0231323334353637383900303034320030313031323400008C56EF24");

ConfigRecord build(const QString& revision, const QString& serial, const QString& model,
                   const QString& date)
{
    const ConfigBuildResult result = buildConfigRecord({revision, serial, model, date});
    if (!result.ok())
        qFatal("unexpected refusal: %s", qPrintable(result.error));
    return *result.record;
}

} // namespace

class TestConfigBlock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workedExample();
    void hardwareRevisionKeepsLowByte_data();
    void hardwareRevisionKeepsLowByte();
    void revisionNotAnInteger_data();
    void revisionNotAnInteger();
    void longValuesAreCut();
    void charactersKeepTheirLowByte();
    void shortValuesAreRefused_data();
    void shortValuesAreRefused();
    void productionDate_data();
    void productionDate();
};

void TestConfigBlock::workedExample()
{
    const ConfigRecord record = build("2", "123456789", "0042", "010124");

    QCOMPARE(record.bytes, ExampleBytes);
    // The record goes to the beacon from the block's wire bytes.
    QCOMPARE(record.block.wireBytes(), ExampleBytes);
    QCOMPARE(record.crc, 0x24EF568Cu);
    QCOMPARE(record.crcText, QStringLiteral("24EF568C"));
    QCOMPARE(record.logLine,
             QStringLiteral("-> Conf-String = "
                            "0231323334353637383900303034320030313031323400008C56EF24"));
}

void TestConfigBlock::hardwareRevisionKeepsLowByte_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<int>("byte");
    QTest::newRow("255") << "255" << 0xFF;
    QTest::newRow("256 wraps to 0") << "256" << 0x00;
    QTest::newRow("-1") << "-1" << 0xFF;
    QTest::newRow("257") << "257" << 0x01;
}

// Only the byte changes; the CRC follows it and is stored least significant byte first.
void TestConfigBlock::hardwareRevisionKeepsLowByte()
{
    QFETCH(QString, revision);
    QFETCH(int, byte);
    const ConfigRecord record = build(revision, "123456789", "0042", "010124");

    QByteArray expected = ExampleBytes.left(24);
    expected[0] = static_cast<char>(byte);
    std::optional<Crc> crc32 = Crc::forModel(Crc32Model);
    QVERIFY(crc32);
    const std::uint32_t crc = crc32->update(expected.constData(), 24);
    for (int shift = 0; shift < 32; shift += 8)
        expected.append(static_cast<char>(crc >> shift));

    QCOMPARE(record.bytes, expected);
    QCOMPARE(record.crc, crc);
}

void TestConfigBlock::revisionNotAnInteger_data()
{
    QTest::addColumn<QString>("revision");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("decimal point") << "2.5";
    QTest::newRow("beyond 32 bits") << "4294967296";
}

void TestConfigBlock::revisionNotAnInteger()
{
    QFETCH(QString, revision);
    const ConfigBuildResult result = buildConfigRecord({revision, "123456789", "0042", "010124"});
    QVERIFY(!result.ok());
    QCOMPARE(result.error, QStringLiteral("'%1' is not a valid integer value").arg(revision));
}

void TestConfigBlock::longValuesAreCut()
{
    const ConfigRecord record = build("2", "123456789XYZ", "004299", "01012499");
    QCOMPARE(record.bytes, ExampleBytes);
}

void TestConfigBlock::charactersKeepTheirLowByte()
{
    // U+0141 keeps 0x41, U+20AC keeps 0xAC, U+00E9 is its own byte.
    const QString serial = QStringLiteral("12345678") + QChar(0x0141);
    const QString model = QString(QChar(0x20AC)) + QStringLiteral("042");
    const QString date = QString(QChar(0x00E9)) + QStringLiteral("10124");
    const ConfigRecord record = build("2", serial, model, date);

    QCOMPARE(record.bytes.mid(1, 9), QByteArray("12345678A"));
    QCOMPARE(record.bytes.mid(11, 4), QByteArray("\xAC"
                                                 "042"));
    QCOMPARE(record.bytes.mid(16, 6), QByteArray("\xE9"
                                                 "10124"));
    QCOMPARE(record.bytes.at(10), '\0');
    QCOMPARE(record.bytes.at(15), '\0');
}

void TestConfigBlock::shortValuesAreRefused_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("error");
    QTest::newRow("serial 8 characters") << "12345678"
                                         << "0042"
                                         << "010124"
                                         << "Serial-Number must be at least 9 characters long.";
    QTest::newRow("serial empty") << ""
                                  << "0042"
                                  << "010124"
                                  << "Serial-Number must be at least 9 characters long.";
    QTest::newRow("model 3 characters") << "123456789"
                                        << "042"
                                        << "010124"
                                        << "Model-Number must be at least 4 characters long.";
    QTest::newRow("date 5 characters") << "123456789"
                                       << "0042"
                                       << "01012"
                                       << "Date of production must be at least 6 characters long.";
}

void TestConfigBlock::shortValuesAreRefused()
{
    QFETCH(QString, serial);
    QFETCH(QString, model);
    QFETCH(QString, date);
    QFETCH(QString, error);
    const ConfigBuildResult result = buildConfigRecord({"2", serial, model, date});
    QVERIFY(!result.ok());
    QCOMPARE(result.error, error);
}

void TestConfigBlock::productionDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("leading zeros") << QDate(2024, 1, 5) << "050124";
    QTest::newRow("end of century") << QDate(1999, 12, 31) << "311299";
    QTest::newRow("year 2000") << QDate(2000, 2, 29) << "290200";
}

void TestConfigBlock::productionDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(productionDateText(date), text);
}

QTEST_APPLESS_MAIN(TestConfigBlock)
#include "tst_configblock.moc"
