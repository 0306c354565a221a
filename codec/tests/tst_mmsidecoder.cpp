// The MMSI decoder: the kind of station from the leading digits, the MID and its country, the
// one-line summary, and the MID table built into the library from its data file.

#include "codec/MmsiDecoder.h"

#include <QSet>
#include <QTest>

namespace {

// One row of decode_data().
void row(const char* name, const QString& mmsi, MmsiKind kind, const QString& mid,
         const QString& country, const QString& summary)
{
    QTest::newRow(name) << mmsi << kind << mid << country << summary;
}

} // namespace

class TestMmsiDecoder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decode_data();
    void decode();

    void midCountry_data();
    void midCountry();
    void tableIsWellFormed();
};

void TestMmsiDecoder::decode_data()
{
    QTest::addColumn<QString>("mmsi");
    QTest::addColumn<MmsiKind>("kind");
    QTest::addColumn<QString>("mid");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("summary");

    const QString none;
    const QString germany = QStringLiteral("Germany");

    // One row per kind of station, all with MID 211 where the kind has one, so a MID read
    // from the wrong digits shows as a wrong or unknown country.
    row("ship station", "211234567", MmsiKind::ShipStation, "211", germany,
        "ship station, Germany");
    row("coast station", "002111234", MmsiKind::CoastStation, "211", germany,
        "coast station, Germany");
    row("group of ships", "021112345", MmsiKind::GroupOfShips, "211", germany,
        "group of ships, Germany");
    row("SAR aircraft", "111211123", MmsiKind::SarAircraft, "211", germany,
        "search-and-rescue aircraft, Germany");
    row("handheld VHF", "821112345", MmsiKind::HandheldVhf, "211", germany,
        "handheld VHF, Germany");
    row("craft of a parent ship", "982111234", MmsiKind::CraftOfParentShip, "211", germany,
        "craft of a parent ship, Germany");
    row("aid to navigation", "992111234", MmsiKind::AidToNavigation, "211", germany,
        "aid to navigation, Germany");
    row("AIS-SART", "970123456", MmsiKind::AisSart, none, none, "AIS-SART");
    row("man-overboard device", "972123456", MmsiKind::ManOverboard, none, none,
        "man-overboard device");
    row("EPIRB-AIS", "974123456", MmsiKind::EpirbAis, none, none, "EPIRB-AIS");

    // Ship stations across the first digits 2..7, and a name that is not plain ASCII (the
    // data file is UTF-8 and must reach the window unchanged).
    row("ship station, first digit 3", "366999999", MmsiKind::ShipStation, "366",
        "United States of America", "ship station, United States of America");
    row("ship station, first digit 7", "775000001", MmsiKind::ShipStation, "775", "Venezuela",
        "ship station, Venezuela");
    row("ship station, UTF-8 name", "619000001", MmsiKind::ShipStation, "619",
        QString::fromUtf8("C\xc3\xb4te d'Ivoire"),
        QString::fromUtf8("ship station, C\xc3\xb4te d'Ivoire"));

    // MIDs that no country holds: the kind stays, the summary names the MID.
    row("ship station, MID 200", "200000000", MmsiKind::ShipStation, "200", none,
        "ship station, MID 200 unknown");
    row("ship station, MID 799", "799999999", MmsiKind::ShipStation, "799", none,
        "ship station, MID 799 unknown");
    row("ship station, MID 217 (gap)", "217000000", MmsiKind::ShipStation, "217", none,
        "ship station, MID 217 unknown");
    row("coast station, all zeros", "000000000", MmsiKind::CoastStation, "000", none,
        "coast station, MID 000 unknown");
    row("group of ships, MID 999", "099912345", MmsiKind::GroupOfShips, "999", none,
        "group of ships, MID 999 unknown");
    row("SAR aircraft, MID 100", "111100000", MmsiKind::SarAircraft, "100", none,
        "search-and-rescue aircraft, MID 100 unknown");
    row("aid to navigation, MID 880", "998801234", MmsiKind::AidToNavigation, "880", none,
        "aid to navigation, MID 880 unknown");

    // Nine digits that no kind of station begins with; 1111 is still an aircraft.
    const QString unassigned = QStringLiteral("unassigned number");
    row("1, not 111", "123456789", MmsiKind::Unassigned, none, none, unassigned);
    row("11, not 111", "110999999", MmsiKind::Unassigned, none, none, unassigned);
    row("1111", "111111111", MmsiKind::SarAircraft, "111", none,
        "search-and-rescue aircraft, MID 111 unknown");
    row("971", "971123456", MmsiKind::Unassigned, none, none, unassigned);
    row("973", "973123456", MmsiKind::Unassigned, none, none, unassigned);
    row("979", "979123456", MmsiKind::Unassigned, none, none, unassigned);
    row("90", "900000000", MmsiKind::Unassigned, none, none, unassigned);
    row("96", "961234567", MmsiKind::Unassigned, none, none, unassigned);

    // Not nine ASCII digits.
    const QString notAnMmsi = QStringLiteral("not an MMSI");
    row("empty", "", MmsiKind::NotAnMmsi, none, none, notAnMmsi);
    row("8 digits", "21123456", MmsiKind::NotAnMmsi, none, none, notAnMmsi);
    row("10 digits", "2112345678", MmsiKind::NotAnMmsi, none, none, notAnMmsi);
    row("letter", "21123456a", MmsiKind::NotAnMmsi, none, none, notAnMmsi);
    row("sign", "+21123456", MmsiKind::NotAnMmsi, none, none, notAnMmsi);
    row("leading blank", " 21123456", MmsiKind::NotAnMmsi, none, none, notAnMmsi);
    row("trailing blank", "211234567 ", MmsiKind::NotAnMmsi, none, none, notAnMmsi);
    // A decimal digit of another script (Arabic-Indic seven) is a digit, but not ASCII.
    row("non-ASCII digit", QStringLiteral("21123456") + QChar(0x0667), MmsiKind::NotAnMmsi, none,
        none, notAnMmsi);
}

void TestMmsiDecoder::decode()
{
    QFETCH(QString, mmsi);
    QFETCH(MmsiKind, kind);
    QFETCH(QString, mid);
    QFETCH(QString, country);
    QFETCH(QString, summary);

    const MmsiInfo info = decodeMmsi(mmsi);
    QCOMPARE(info.kind, kind);
    QCOMPARE(info.mid, mid);
    QCOMPARE(info.country, country);
    QCOMPARE(info.knownCountry(), !country.isEmpty());
    QCOMPARE(info.summary(), summary);
}

void TestMmsiDecoder::midCountry_data()
{
    QTest::addColumn<QString>("mid");
    QTest::addColumn<QString>("country");

    // Countries with one MID and countries with several.
    QTest::newRow("211") << "211"
                         << "Germany";
    QTest::newRow("218") << "218"
                         << "Germany";
    QTest::newRow("219") << "219"
                         << "Denmark";
    QTest::newRow("220") << "220"
                         << "Denmark";
    QTest::newRow("232") << "232"
                         << "United Kingdom";
    QTest::newRow("235") << "235"
                         << "United Kingdom";
    QTest::newRow("257") << "257"
                         << "Norway";
    QTest::newRow("259") << "259"
                         << "Norway";
    QTest::newRow("338") << "338"
                         << "United States of America";
    QTest::newRow("366") << "366"
                         << "United States of America";
    QTest::newRow("369") << "369"
                         << "United States of America";
    QTest::newRow("351") << "351"
                         << "Panama";
    QTest::newRow("373") << "373"
                         << "Panama";
    QTest::newRow("215") << "215"
                         << "Malta";
    QTest::newRow("256") << "256"
                         << "Malta";
    QTest::newRow("636") << "636"
                         << "Liberia";
    QTest::newRow("637") << "637"
                         << "Liberia";
    QTest::newRow("503") << "503"
                         << "Australia";

    // Nobody's: unallocated codes, and texts that are no MID at all.
    QTest::newRow("200") << "200"
                         << "";
    QTest::newRow("217") << "217"
                         << "";
    QTest::newRow("776") << "776"
                         << "";
    QTest::newRow("799") << "799"
                         << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("two digits") << "21"
                                << "";
    QTest::newRow("four digits") << "2111"
                                 << "";
    QTest::newRow("comment marker") << "#"
                                    << "";
}

void TestMmsiDecoder::midCountry()
{
    QFETCH(QString, mid);
    QFETCH(QString, country);

    QCOMPARE(::midCountry(mid), country);
}

void TestMmsiDecoder::tableIsWellFormed()
{
    const QList<MidEntry>& table = midTable();
    QVERIFY(!table.isEmpty());
    // The whole file arrived: its first and last lines.
    QCOMPARE(table.first().mid, QStringLiteral("201"));
    QCOMPARE(table.first().country, QStringLiteral("Albania"));
    QCOMPARE(table.last().mid, QStringLiteral("775"));
    QCOMPARE(table.last().country, QStringLiteral("Venezuela"));

    QSet<QString> seen;
    QString previous;
    for (const MidEntry& entry : table) {
        const QByteArray where = entry.mid.toUtf8() + '\t' + entry.country.toUtf8();
        QVERIFY2(entry.mid.size() == 3, where.constData());
        for (const QChar c : entry.mid)
            QVERIFY2(c >= u'0' && c <= u'9', where.constData());
        QVERIFY2(entry.mid >= QStringLiteral("201") && entry.mid <= QStringLiteral("775"),
                 where.constData());
        QVERIFY2(!seen.contains(entry.mid), ("twice: " + where).constData());
        seen.insert(entry.mid);
        // In ascending order, so a reader of the file finds a MID where they look for it.
        QVERIFY2(entry.mid > previous, ("out of order: " + where).constData());
        previous = entry.mid;
        QVERIFY2(!entry.country.isEmpty(), where.constData());
        QVERIFY2(entry.country == entry.country.trimmed(), where.constData());
        QCOMPARE(::midCountry(entry.mid), entry.country);
    }
}

QTEST_GUILESS_MAIN(TestMmsiDecoder)
#include "tst_mmsidecoder.moc"
