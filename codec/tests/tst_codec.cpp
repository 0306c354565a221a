// The beacon's sentences: framing and checksum, splitting and classifying received lines, the
// own-MMSI and ship-ID parsers and builders of both firmware dialects, and the 8-bit code page.

#include "codec/CodePage.h"
#include "codec/Sentences.h"

#include <QTest>

#include <limits>
#include <optional>

namespace {

// A ship list with slot 0 and slot 7 taken and the slots between free.
ShipMmsis shipsWithGaps()
{
    // A default-constructed QString is empty, and the empty text means a free slot, so slots 1 to
    // 6 need no assignment.
    ShipMmsis ships;
    ships[0] = QStringLiteral("211000001");
    ships[7] = QStringLiteral("211000008");
    return ships;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them one after another. They
// share no members, so each works on its own literals and none depends on the order.
class TestCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // Qt Test pairs a test with its table by name: frame_data() fills the rows first, then frame()
    // runs once per row. Renaming one without the other leaves QFETCH with no data to read.
    void frame_data();
    void frame();
    void wireLineOfOwnMmsiRequest();

    void classify_data();
    void classify();
    void classifyEveryWord_data();
    void classifyEveryWord();

    void parseOwnMmsi_data();
    void parseOwnMmsi();
    void parseOwnMmsiWithoutMmsiThrows_data();
    void parseOwnMmsiWithoutMmsiThrows();

    void parseShipId_data();
    void parseShipId();
    void parseShipIdOlderWithoutMmsiThrows();
    void dialectFollowsLastOwnMmsiAnswer();

    void buildOwnMmsiWrite_data();
    void buildOwnMmsiWrite();
    void buildShipWrite_data();
    void buildShipWrite();
    void buildShipListClear();

    void codePageKeepsEveryByte();
    void codePageKeepsLowBitsAboveLatin1();

    void parseInt32_data();
    void parseInt32();
};

// ---- Framing ----------------------------------------------------------------------------

void TestCodec::frame_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("framed");

    // "PQXY" cancels itself out, because 0x50 ^ 0x51 and 0x58 ^ 0x59 both give 1. The checksum 4C
    // therefore comes from ",GET,MMSI" alone.
    QTest::newRow("own MMSI request") << "PQXY,GET,MMSI"
                                      << "$PQXY,GET,MMSI*4C";
    // With no character to fold in, the checksum stays 0 and must still be written as two digits.
    QTest::newRow("empty body") << ""
                                << "$*00";
    QTest::newRow("checksum below 0x10 keeps its zero") << "PQXY,SET,NSHID,0"
                                                        << "$PQXY,SET,NSHID,0*06";
    QTest::newRow("bootloader Next") << "PQXY,BOO,Next"
                                     << "$PQXY,BOO,Next*65";
    // The nine zeros are an odd number of equal characters, so together they count as one 0x30:
    // 0x28 from the text before them, ^ 0x30, gives 0x18.
    QTest::newRow("indexed free slot 2") << "PQXY,SET,NSHID,2,000000000"
                                         << "$PQXY,SET,NSHID,2,000000000*18";
    QTest::newRow("upper-case hex letter") << "J"
                                           << "$J*4A";
    // 0xAB gives A for the high digit and B for the low one, so both halves of the split go past
    // 9. The framed text is built from UTF-16 so that the source encoding plays no part.
    QTest::newRow("both digits letters")
        << QString(QChar(0xAB)) << QString::fromUtf16(u"$\u00AB*AB");
    // Only the low eight bits of a code unit count: U+0141 weighs like 0x41.
    QTest::newRow("character above 0xFF")
        << QString::fromUtf16(u"X\u0141") << QString::fromUtf16(u"$X\u0141*19");
}

void TestCodec::frame()
{
    QFETCH(QString, body);
    QFETCH(QString, framed);
    QCOMPARE(frameSentence(body), framed);
}

void TestCodec::wireLineOfOwnMmsiRequest()
{
    // frameSentence() adds no line end, so CR and LF are appended here, after the conversion to
    // bytes. They lie outside the checksum.
    const QByteArray wire = toCodePage(frameSentence(QStringLiteral("PQXY,GET,MMSI"))) + "\r\n";
    QCOMPARE(wire, QByteArray::fromHex("24 50 51 58 59 2C 47 45 54 2C 4D 4D 53 49 2A 34 43 0D 0A"));
    // One "$", 13 body characters, "*", two checksum digits, CR and LF make 19 bytes.
    QCOMPARE(wire.size(), 19);
}

// ---- Classification -----------------------------------------------------------------------

void TestCodec::classify_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("fields");

    // Unknown covers three outcomes below: a rejected first character, fewer than three fields,
    // and a full walk through the table without a match. The expected field list tells them apart.
    const int none = int(SentenceKind::Unknown);

    QTest::newRow("empty line") << "" << none << QStringList();
    // The "$" passes the first-character check, but as the last character it is never walked, so
    // no field is closed.
    QTest::newRow("single dollar") << "$" << none << QStringList();
    // Nothing is trimmed: a line whose first character is not "!" or "$" is refused before
    // splitting, so even a well-formed rest yields no fields. The "00" in these rows is a mere
    // filler, since classifySentence() does not check the checksum.
    QTest::newRow("leading blank") << " $PQXY,1,MMSI,2*00" << none << QStringList();
    QTest::newRow("leading CR") << "\r$PQXY,1,MMSI,2*00" << none << QStringList();
    QTest::newRow("no address mark") << "PQXY,1,MMSI,2*00" << none << QStringList();

    // An Unknown kind does not mean an empty list. The line is split in full before the table is
    // tried, so a caller can still read the fields of a line that has no kind of its own.
    QTest::newRow("device line with CR, nine fields")
        << "$PQXY,BOO,DEV,1,2,3,4,5,6*00\r" << none
        << QStringList{"$PQXY", "BOO", "DEV", "1", "2", "3", "4", "5", "6"};
    // Three commas close three fields, and the "3" after the last comma is dropped. Three fields
    // are just enough for the table to be tried.
    QTest::newRow("no star loses the last field")
        << "$GPZDA,1,2,3" << int(SentenceKind::Zda) << QStringList{"$GPZDA", "1", "2"};
    // One comma fewer leaves two fields. The table reads field 2, so such a line is turned away
    // first, although its field 0 would match.
    QTest::newRow("no star, two fields left") << "$GPZDA,1,2" << none << QStringList{"$GPZDA", "1"};
    QTest::newRow("known field 0 but too few fields")
        << "$GPRMC,1*00" << none << QStringList{"$GPRMC", "1"};
    // The last character is never looked at, even when it is a separator.
    QTest::newRow("trailing star is not a separator")
        << "$PQXY,1,MMSI,123*" << int(SentenceKind::Mmsi) << QStringList{"$PQXY", "1", "MMSI"};
    // The final comma is not looked at, so "NSHID" is never closed and only two fields remain.
    QTest::newRow("trailing comma is not a separator")
        << "$PQXY,1,NSHID," << none << QStringList{"$PQXY", "1"};
    // Each separator closes a field even when nothing was collected: four commas and a star give
    // five fields, three of them empty. Later fields thus keep their positions.
    QTest::newRow("consecutive separators give empty fields")
        << "$PQXY,,NSHID,,*00" << int(SentenceKind::ShipId)
        << QStringList{"$PQXY", "", "NSHID", "", ""};
    QTest::newRow("star inside the sentence splits")
        << "$PQXY,1*NSHID,2*00" << int(SentenceKind::ShipId)
        << QStringList{"$PQXY", "1", "NSHID", "2"};

    // Order of the tests.
    QTest::newRow("LED wins over RMC")
        << "$GPRMC,1,LED,2*00" << int(SentenceKind::Led) << QStringList{"$GPRMC", "1", "LED", "2"};
    // The counterpart of the LED row: the MMSI word is tested after "$GPRMC", so here field 0
    // decides. Together the two rows pin the table order from both sides.
    QTest::newRow("RMC wins over MMSI") << "$GPRMC,1,MMSI,2*00" << int(SentenceKind::Rmc)
                                        << QStringList{"$GPRMC", "1", "MMSI", "2"};
    QTest::newRow("ADC wins over ALR")
        << "$AIALR,1,ADC*00" << int(SentenceKind::Adc) << QStringList{"$AIALR", "1", "ADC"};
    // "$AITXT" is the last field-0 test in the table, directly before the MMSI word, so this row
    // guards that boundary.
    QTest::newRow("TXT wins over MMSI") << "$AITXT,1,MMSI,2*00" << int(SentenceKind::Txt)
                                        << QStringList{"$AITXT", "1", "MMSI", "2"};
    // The word tests ignore field 0, so any address that starts with "!" or "$" will do.
    QTest::newRow("MMSI with any field 0")
        << "!XYZ,1,MMSI*00" << int(SentenceKind::Mmsi) << QStringList{"!XYZ", "1", "MMSI"};

    // Whole fields, exactly, case-sensitively; field 1 is never examined.
    QTest::newRow("word in field 1 only")
        << "$PQXY,MMSI,x,2*00" << none << QStringList{"$PQXY", "MMSI", "x", "2"};
    QTest::newRow("lower-case word")
        << "$PQXY,1,mmsi,2*00" << none << QStringList{"$PQXY", "1", "mmsi", "2"};
    // Fields are compared untrimmed, and the blank also stays in the returned list.
    QTest::newRow("word with leading blank")
        << "$PQXY,1, MMSI,2*00" << none << QStringList{"$PQXY", "1", " MMSI", "2"};
    QTest::newRow("word as prefix only")
        << "$PQXY,1,MMSIX,2*00" << none << QStringList{"$PQXY", "1", "MMSIX", "2"};
    QTest::newRow("lower-case field 0")
        << "$gprmc,1,2*00" << none << QStringList{"$gprmc", "1", "2"};

    // The CR is the last character and the "00" follows the last separator, so both vanish. The
    // star closes "1.0", which keeps the version available as field 4.
    QTest::newRow("own MMSI answer captured up to LF")
        << "$PQXY,1,MMSI,123456789,1.0*00\r" << int(SentenceKind::Mmsi)
        << QStringList{"$PQXY", "1", "MMSI", "123456789", "1.0"};
}

void TestCodec::classify()
{
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(QStringList, fields);

    // The list starts out filled to prove that classifySentence() empties it, also on the early
    // return for a refused line. Callers may reuse one list for many lines.
    QStringList got{"left over from the previous line"};
    QCOMPARE(int(classifySentence(line, got)), kind);
    QCOMPARE(got, fields);
}

// Every word of the table with the ordinal it must come back as. Together the rows show that
// the ordinals 1, 2, 9 and 29 are never produced.
void TestCodec::classifyEveryWord_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("ordinal");

    // Each row lets one field decide: "x" matches no word in field 2, and "$PQXY" matches no
    // field-0 test. The last row combines both and so falls through to 31. A new table entry needs
    // a row here as well.
    const struct {
        const char* field0;
        const char* field2;
        int ordinal;
    } rows[] = {
        {"!AIVDM", "x", 0},       {"!AIVDO", "x", 3},       {"$GPRMC", "x", 4},
        {"$GPGGA", "x", 5},       {"$GPGLL", "x", 6},       {"$GPGSV", "x", 7},
        {"$GPZDA", "x", 8},       {"$AISSD", "x", 10},      {"$AIVSD", "x", 11},
        {"$PQXY", "MMSI", 12},    {"$PQXY", "NMEASPD", 13}, {"$PQXY", "ANCHOR", 14},
        {"$AIVER", "x", 15},      {"$PQXY", "SWITCH", 16},  {"$PQXY", "MUX", 17},
        {"$PQXY", "ALM", 18},     {"$PQXY", "VSWR", 19},    {"$AIALR", "x", 20},
        {"$AITXT", "x", 21},      {"$PQXY", "DFILT", 22},   {"$PQXY", "CPA", 23},
        {"$PQXY", "GPSCONF", 24}, {"$PQXY", "ADC", 25},     {"$PQXY", "LED", 26},
        {"$PQXY", "SD", 27},      {"$PQXY", "SM", 28},      {"$PQXY", "NSHID", 30},
        {"$PQXY", "x", 31},
    };
    for (const auto& row : rows) {
        const QString line = QStringLiteral("%1,1,%2,3*00").arg(row.field0, row.field2);
        // The line doubles as the row name, so a failure shows directly which word came back with
        // the wrong ordinal.
        QTest::newRow(qPrintable(line)) << line << row.ordinal;
    }
}

void TestCodec::classifyEveryWord()
{
    QFETCH(QString, line);
    QFETCH(int, ordinal);
    QStringList fields;
    QCOMPARE(int(classifySentence(line, fields)), ordinal);
}

// ---- Own-MMSI answers ---------------------------------------------------------------------

void TestCodec::parseOwnMmsi_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("mmsi");
    QTest::addColumn<bool>("newFirmware");

    QTest::newRow("older firmware, four fields")
        << QStringList{"$PQXY", "1", "MMSI", "123456789"} << "123456789" << false;
    QTest::newRow("with version") << QStringList{"$PQXY", "1", "MMSI", "123456789", "1.0"}
                                  << "123456789" << true;
    // A field 4 that is present but empty counts as no version, so the older dialect applies just
    // as with four fields.
    QTest::newRow("empty version")
        << QStringList{"$PQXY", "1", "MMSI", "123456789", ""} << "123456789" << false;
    QTest::newRow("letter in MMSI")
        << QStringList{"$PQXY", "1", "MMSI", "12345678A"} << "12345678A" << false;
    // The parser hands the text on without converting it. 9999999999 exceeds the 32-bit maximum of
    // 2147483647 and still comes back unchanged, with its version.
    QTest::newRow("beyond 32 bits")
        << QStringList{"$PQXY", "1", "MMSI", "9999999999", "2.1"} << "9999999999" << true;
    // Only the number of fields is checked. An empty field 3 is a valid answer with an empty MMSI
    // and does not throw.
    QTest::newRow("empty MMSI") << QStringList{"$PQXY", "1", "MMSI", ""} << "" << false;
    QTest::newRow("leading zeros kept in text")
        << QStringList{"$PQXY", "1", "MMSI", "002111234"} << "002111234" << false;
}

void TestCodec::parseOwnMmsi()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, mmsi);
    QFETCH(bool, newFirmware);

    const OwnMmsiAnswer answer = parseOwnMmsiAnswer(fields);
    QCOMPARE(answer.mmsi, mmsi);
    // A reported software version marks the indexed dialect.
    QCOMPARE(!answer.softwareVersion.isEmpty(), newFirmware);
}

void TestCodec::parseOwnMmsiWithoutMmsiThrows_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("no fields") << QStringList();
    // One field short of the minimum of four, the nearest case that must throw.
    QTest::newRow("three fields") << QStringList{"$PQXY", "1", "MMSI"};
}

void TestCodec::parseOwnMmsiWithoutMmsiThrows()
{
    QFETCH(QStringList, fields);

    // The try block is written out because the error's text is checked as well as its type. If
    // nothing is thrown, QFAIL ends the test as failed.
    try {
        parseOwnMmsiAnswer(fields);
        QFAIL("no error raised");
    } catch (const SentenceParseError& error) {
        // The message ends up in the error dialog: it must say what went wrong.
        QVERIFY(QString::fromUtf8(error.what()).contains(u"MMSI"));
    }
}

// ---- Ship-ID answers ----------------------------------------------------------------------

void TestCodec::parseShipId_data()
{
    QTest::addColumn<bool>("newFirmware");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("mmsi");

    QTest::newRow("indexed slot 3")
        << true << QStringList{"$PQXY", "1", "NSHID", "3", "123456789"} << 3 << "123456789";
    // The nine zeros of a free slot come back as they are, not as the empty text that ShipMmsis
    // uses. Whoever compares the two has to treat them as equal.
    QTest::newRow("indexed free slot")
        << true << QStringList{"$PQXY", "1", "NSHID", "0", "000000000"} << 0 << "000000000";
    QTest::newRow("indexed index passed on unchecked")
        << true << QStringList{"$PQXY", "1", "NSHID", "9", "123456789"} << 9 << "123456789";
    // An unreadable slot number gives the default answer, index -1 and no text, even though an
    // MMSI was present.
    QTest::newRow("indexed index not a number")
        << true << QStringList{"$PQXY", "1", "NSHID", "x", "123456789"} << -1 << "";
    QTest::newRow("indexed four fields")
        << true << QStringList{"$PQXY", "1", "NSHID", "3"} << -1 << "";
    // Extra fields are ignored. This is the older layout read as indexed, so "4" is taken for the
    // MMSI, which is why the dialect must be known before a ship answer is parsed.
    QTest::newRow("indexed reads fields 3 and 4 of a long answer")
        << true << QStringList{"$PQXY", "1", "NSHID", "3", "4", "123456789"} << 3 << "4";

    // The older layout has one more field: field 3 is skipped, whatever it holds, field 4 counts
    // slots from 1, and field 5 is the MMSI. Slot 1 becomes index 0.
    QTest::newRow("older slot 1") << false
                                  << QStringList{"$PQXY", "1", "NSHID", "x", "1", "123456789"} << 0
                                  << "123456789";
    QTest::newRow("older slot 8") << false
                                  << QStringList{"$PQXY", "1", "NSHID", "x", "8", "123456789"} << 7
                                  << "123456789";
    // 0 - 1 gives the same -1 as an unreadable answer, but here the MMSI is filled in. Callers
    // must therefore judge by the index, not by whether there is text.
    QTest::newRow("older slot 0 gives -1 with text")
        << false << QStringList{"$PQXY", "1", "NSHID", "x", "0", "123456789"} << -1 << "123456789";
    QTest::newRow("older slot not a number")
        << false << QStringList{"$PQXY", "1", "NSHID", "x", "y", "123456789"} << -1 << "";
    // The slot number is converted before the missing field 5 is noticed, so five fields with an
    // unreadable number give -1 and do not throw.
    QTest::newRow("older five fields, slot not a number")
        << false << QStringList{"$PQXY", "1", "NSHID", "x", "y"} << -1 << "";
    QTest::newRow("older four fields")
        << false << QStringList{"$PQXY", "1", "NSHID", "1"} << -1 << "";
    QTest::newRow("older empty MMSI")
        << false << QStringList{"$PQXY", "1", "NSHID", "x", "2", ""} << 1 << "";
    // Subtracting 1 from -2147483648 would overflow a signed integer, which is undefined. The
    // unsigned detour wraps to 2147483647, still outside 0..7.
    QTest::newRow("older lowest number stays out of range")
        << false << QStringList{"$PQXY", "1", "NSHID", "x", "-2147483648", "123456789"}
        << std::numeric_limits<int>::max() << "123456789";
}

void TestCodec::parseShipId()
{
    QFETCH(bool, newFirmware);
    QFETCH(QStringList, fields);
    QFETCH(int, index);
    QFETCH(QString, mmsi);

    const ShipIdAnswer answer =
        parseShipIdAnswer(fields, newFirmware ? ShipDialect::Indexed : ShipDialect::Older);
    QCOMPARE(answer.index, index);
    QCOMPARE(answer.mmsi, mmsi);
}

void TestCodec::parseShipIdOlderWithoutMmsiThrows()
{
    // The one combination that throws: the older dialect, exactly five fields, and a slot number
    // that converts. One field more or an unreadable number returns an answer instead.
    const QStringList fields{"$PQXY", "1", "NSHID", "x", "1"};
    try {
        parseShipIdAnswer(fields, ShipDialect::Older);
        QFAIL("no error raised");
    } catch (const SentenceParseError& error) {
        // The search is case-sensitive and relies on the English source text, which translate()
        // returns as long as no translator is installed.
        QVERIFY(QString::fromUtf8(error.what()).contains(u"ship"));
    }
}

void TestCodec::dialectFollowsLastOwnMmsiAnswer()
{
    // The same ship answer, read through the real sequence of received lines.
    QStringList shipFields;
    // The ship line is split once and its fields are parsed twice below, so only the dialect can
    // cause a different result.
    QCOMPARE(classifySentence(QStringLiteral("$PQXY,1,NSHID,2,3,123456789*00"), shipFields),
             SentenceKind::ShipId);
    QStringList mmsiFields;
    // The rule a caller has to apply: a non-empty software version selects the indexed dialect.
    // The parsers take the dialect as an argument and remember nothing between calls.
    auto dialectOf = [](const QString& version) {
        return version.isEmpty() ? ShipDialect::Older : ShipDialect::Indexed;
    };

    QCOMPARE(classifySentence(QStringLiteral("$PQXY,1,MMSI,211000001,1.2*00"), mmsiFields),
             SentenceKind::Mmsi);
    ShipDialect dialect = dialectOf(parseOwnMmsiAnswer(mmsiFields).softwareVersion);
    // Indexed reading: field 3 gives index 2 and field 4, "3", passes for the MMSI.
    ShipIdAnswer answer = parseShipIdAnswer(shipFields, dialect);
    QCOMPARE(answer.index, 2);
    QCOMPARE(answer.mmsi, QStringLiteral("3"));
    QCOMPARE(shipListClearBody(dialect), QString());

    // The same list is used again. Since it is emptied first, the "1.2" of the previous answer
    // cannot linger in field 4 and keep the indexed dialect alive.
    QCOMPARE(classifySentence(QStringLiteral("$PQXY,1,MMSI,211000001*00"), mmsiFields),
             SentenceKind::Mmsi);
    dialect = dialectOf(parseOwnMmsiAnswer(mmsiFields).softwareVersion);
    // Older reading: field 4 gives 3 - 1 = 2 and field 5 is the MMSI. The index equals that of the
    // first reading, so only the MMSI reveals which dialect was used.
    answer = parseShipIdAnswer(shipFields, dialect);
    QCOMPARE(answer.index, 2);
    QCOMPARE(answer.mmsi, QStringLiteral("123456789"));
    QCOMPARE(shipListClearBody(dialect), QStringLiteral("PQXY,SET,NSHID,0"));
}

// ---- Builders -----------------------------------------------------------------------------

void TestCodec::buildOwnMmsiWrite_data()
{
    QTest::addColumn<QString>("mmsi");
    QTest::addColumn<QString>("body");

    QTest::newRow("nine digits") << "972123456"
                                 << "PQXY,SET,MMSI,972123456";
    QTest::newRow("empty ends in comma") << ""
                                         << "PQXY,SET,MMSI,";
    // The builder does not validate or trim, so the caller is responsible for what reaches the
    // beacon.
    QTest::newRow("appended unchanged") << "12 x"
                                        << "PQXY,SET,MMSI,12 x";
}

void TestCodec::buildOwnMmsiWrite()
{
    QFETCH(QString, mmsi);
    QFETCH(QString, body);

    QCOMPARE(ownMmsiWriteBody(mmsi), body);
}

void TestCodec::buildShipWrite_data()
{
    QTest::addColumn<bool>("newFirmware");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("body");

    QTest::newRow("indexed slot 0") << true << 0 << "PQXY,SET,NSHID,0,211000001";
    // A free slot must still be written in the indexed dialect, otherwise the beacon would keep
    // the slot's previous MMSI.
    QTest::newRow("indexed free slot 2") << true << 2 << "PQXY,SET,NSHID,2,000000000";
    QTest::newRow("indexed slot 7") << true << 7 << "PQXY,SET,NSHID,7,211000008";
    // The slot only selects the entry here. Its number is not part of the older sentence, unlike
    // the "0" in the indexed row for the same slot.
    QTest::newRow("older slot 0") << false << 0 << "PQXY,SET,NSHID,211000001";
    QTest::newRow("older free slot 2 sends nothing") << false << 2 << "";
    QTest::newRow("older slot 7") << false << 7 << "PQXY,SET,NSHID,211000008";
}

void TestCodec::buildShipWrite()
{
    QFETCH(bool, newFirmware);
    QFETCH(int, slot);
    QFETCH(QString, body);

    const QString built = shipWriteBody(shipsWithGaps(), slot,
                                        newFirmware ? ShipDialect::Indexed : ShipDialect::Older);
    QCOMPARE(built, body);
}

void TestCodec::buildShipListClear()
{
    QCOMPARE(shipListClearBody(ShipDialect::Older), QStringLiteral("PQXY,SET,NSHID,0"));
    QCOMPARE(frameSentence(shipListClearBody(ShipDialect::Older)),
             QStringLiteral("$PQXY,SET,NSHID,0*06"));
    QVERIFY(shipListClearBody(ShipDialect::Indexed).isEmpty());
}

// ---- Code page ----------------------------------------------------------------------------

void TestCodec::codePageKeepsEveryByte()
{
    // All 256 values are covered, including 0, which must not end the text early, and those from
    // 0x80 on, where char may be negative.
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));

    const QString text = fromCodePage(bytes);
    // The size is checked before the loop below indexes the text up to 255.
    QCOMPARE(text.size(), 256);
    for (int value = 0; value < 256; ++value)
        QCOMPARE(int(text.at(value).unicode()), value);
    QCOMPARE(toCodePage(text), bytes);
}

void TestCodec::codePageKeepsLowBitsAboveLatin1()
{
    // The wire byte of a character above 0xFF is the byte the checksum counted.
    const QString body = QString::fromUtf16(u"X\u0141\u20AC");
    // U+0141 becomes 0x41 and U+20AC becomes 0xAC: the high byte is dropped rather than replaced
    // by "?". A substitute would make the sent bytes disagree with the checksum.
    QCOMPARE(toCodePage(body), QByteArray("X\x41\xAC"));
    const QString framed = frameSentence(body);
    const QByteArray wire = toCodePage(framed);
    QCOMPARE(wire.right(3), QByteArray("*B5")); // 0x58 ^ 0x41 ^ 0xAC
}

// ---- Integer conversion -------------------------------------------------------------------

void TestCodec::parseInt32_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("value");

    QTest::newRow("highest") << "2147483647" << true << std::numeric_limits<int>::max();
    QTest::newRow("lowest") << "-2147483648" << true << std::numeric_limits<int>::min();
    // Just past either end the conversion must fail instead of wrapping or clamping. The 0 in the
    // value column of failing rows is a filler that is not compared.
    QTest::newRow("one above highest") << "2147483648" << false << 0;
    QTest::newRow("one below lowest") << "-2147483649" << false << 0;
    QTest::newRow("ten digits") << "9999999999" << false << 0;
    // 4294967296 is 2 to the power 32, whose low 32 bits are all zero. A conversion that merely
    // cut off the high bits would report a plausible 0.
    QTest::newRow("wraps to zero in 32 bits") << "4294967296" << false << 0;
    QTest::newRow("plus sign") << "+5" << true << 5;
    QTest::newRow("minus zero") << "-0" << true << 0;
    // Fifteen characters, more than any 32-bit number needs: the value is limited, not the length
    // of the text.
    QTest::newRow("leading zeros") << "000000000000123" << true << 123;
    QTest::newRow("leading blank") << " 5" << false << 0;
    QTest::newRow("trailing blank") << "5 " << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("two signs") << "+-5" << false << 0;
    QTest::newRow("letter at the end") << "12345678A" << false << 0;
    QTest::newRow("hex prefix") << "0x10" << false << 0;
    QTest::newRow("dollar hex") << "$10" << false << 0;
    QTest::newRow("decimal point") << "1.0" << false << 0;
    // These are digits to Unicode, but only "0" to "9" may convert.
    QTest::newRow("full-width digits") << QString::fromUtf16(u"\uFF11\uFF12") << false << 0;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf16(u"\u0661\u0662") << false << 0;
}

void TestCodec::parseInt32()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(int, value);

    // The leading "::" is needed because the test slot of the same name hides the free function
    // inside the class.
    const std::optional<std::int32_t> result = ::parseInt32(text);
    QCOMPARE(result.has_value(), converts);
    // An empty optional must not be dereferenced, so the value is compared only for rows that
    // convert.
    if (converts)
        QCOMPARE(*result, value);
}

// This main creates no application object. The tests run without an event loop, and translate()
// works without one too.
QTEST_APPLESS_MAIN(TestCodec)
#include "tst_codec.moc"
