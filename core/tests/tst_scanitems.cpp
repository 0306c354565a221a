// The items of a request scan: what each sends in both firmware dialects, their fixed
// ordinals, and the set that holds them as a 32-bit word.

#include "core/ScanItemSentences.h"
#include "core/ScanState.h"

#include <QTest>

class TestScanItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodies_data();
    void bodies();

    void setWords_data();
    void setWords();
    void setMembership();
    void ordinals();
};

// ---- What an item sends -------------------------------------------------------------------

void TestScanItems::bodies_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("indexedRequest");
    QTest::addColumn<QString>("olderRequest");
    QTest::addColumn<QString>("indexedWrite");
    QTest::addColumn<QString>("olderWrite");

    const QString getMmsi = QStringLiteral("PQXY,GET,MMSI");
    const QString setOwn = QStringLiteral("PQXY,SET,MMSI,972123456");
    QTest::newRow("own MMSI") << int(ScanItem::OwnMmsi) << getMmsi << getMmsi << setOwn << setOwn;
    QTest::newRow("DK read") << int(ScanItem::DkReadOwnMmsi) << getMmsi << getMmsi << ""
                             << "";
    QTest::newRow("DK write") << int(ScanItem::DkWriteOwnMmsi) << getMmsi << getMmsi << setOwn
                              << setOwn;
    QTest::newRow("slot 0") << int(ScanItem::ShipSlot0) << "PQXY,GET,NSHID,0"
                            << "PQXY,GET,NSHID"
                            << "PQXY,SET,NSHID,0,211000001"
                            << "PQXY,SET,NSHID,211000001";
    QTest::newRow("free slot 2") << int(ScanItem::ShipSlot2) << "PQXY,GET,NSHID,2"
                                 << "PQXY,GET,NSHID"
                                 << "PQXY,SET,NSHID,2,000000000"
                                 << "";
    QTest::newRow("slot 7") << int(ScanItem::ShipSlot7) << "PQXY,GET,NSHID,7"
                            << "PQXY,GET,NSHID"
                            << "PQXY,SET,NSHID,7,211000008"
                            << "PQXY,SET,NSHID,211000008";
    QTest::newRow("clear list") << int(ScanItem::ShipListClear) << ""
                                << "PQXY,SET,NSHID,0"
                                << ""
                                << "PQXY,SET,NSHID,0";
    QTest::newRow("never scanned") << int(ScanItem::Ver) << ""
                                   << ""
                                   << ""
                                   << "";
}

void TestScanItems::bodies()
{
    QFETCH(int, item);
    QFETCH(QString, indexedRequest);
    QFETCH(QString, olderRequest);
    QFETCH(QString, indexedWrite);
    QFETCH(QString, olderWrite);

    // The MMSIs must match those in the table's sentences. Only slots 0 and 7 are filled; the
    // others stay as free slots.
    BeaconIdentity identity;
    identity.ownMmsi = QStringLiteral("972123456");
    identity.ships[0] = QStringLiteral("211000001");
    identity.ships[7] = QStringLiteral("211000008");
    const auto scanItem = ScanItem(item);
    QCOMPARE(scanRequestBody(scanItem, ShipDialect::Indexed), indexedRequest);
    QCOMPARE(scanRequestBody(scanItem, ShipDialect::Older), olderRequest);
    QCOMPARE(scanWriteBody(scanItem, identity, ShipDialect::Indexed), indexedWrite);
    QCOMPARE(scanWriteBody(scanItem, identity, ShipDialect::Older), olderWrite);
}

// ---- The item set -------------------------------------------------------------------------

void TestScanItems::setWords_data()
{
    QTest::addColumn<quint32>("set");
    QTest::addColumn<quint32>("word");

    const auto word = [](ScanItemSet set) { return quint32(set.word()); };
    QTest::newRow("empty") << word({}) << quint32(0);
    QTest::newRow("OwnMmsi") << word({ScanItem::OwnMmsi}) << quint32(0x00000008);
    QTest::newRow("ShipSlot0") << word({ScanItem::ShipSlot0}) << quint32(0x00080000);
    QTest::newRow("ShipSlot7") << word({shipSlotItem(7)}) << quint32(0x04000000);
    QTest::newRow("DkReadOwnMmsi") << word({ScanItem::DkReadOwnMmsi}) << quint32(0x08000000);
    QTest::newRow("DkWriteOwnMmsi") << word({ScanItem::DkWriteOwnMmsi}) << quint32(0x10000000);
    QTest::newRow("ShipListClear") << word({ScanItem::ShipListClear}) << quint32(0x20000000);
    QTest::newRow("Load") << word({ScanItem::OwnMmsi, ScanItem::ShipSlot0, ScanItem::ShipSlot1,
                                   ScanItem::ShipSlot2, ScanItem::ShipSlot3, ScanItem::ShipSlot4,
                                   ScanItem::ShipSlot5, ScanItem::ShipSlot6, ScanItem::ShipSlot7})
                          << quint32(0x07F80008);
    QTest::newRow("NotStarted and NoneLeft")
        << word({ScanItem::NotStarted, ScanItem::NoneLeft}) << quint32(0x40000001);
}

void TestScanItems::setWords()
{
    QFETCH(quint32, set);
    QFETCH(quint32, word);
    QCOMPARE(set, word);
}

void TestScanItems::setMembership()
{
    ScanItemSet job = ScanItemSet::fromWord(0x07F80008);
    QVERIFY(job.contains(ScanItem::OwnMmsi));
    QVERIFY(job.contains(ScanItem::ShipSlot7));
    QVERIFY(!job.contains(ScanItem::DkReadOwnMmsi));

    job.exclude(ScanItem::OwnMmsi);
    job.exclude(ScanItem::OwnMmsi); // removing an absent member changes nothing
    for (int slot = 0; slot < 8; ++slot)
        job.exclude(shipSlotItem(slot));
    QVERIFY(job.isEmpty());

    job.include(ScanItem::NoneLeft);
    QCOMPARE(job, ScanItemSet({ScanItem::NoneLeft}));
    QVERIFY(job.contains(ScanItem::NoneLeft));
}

void TestScanItems::ordinals()
{
    QCOMPARE(int(ScanItem::NotStarted), 0);
    QCOMPARE(int(ScanItem::OwnMmsi), 3);
    QCOMPARE(int(ScanItem::Sil), 18);
    QCOMPARE(int(ScanItem::ShipSlot0), 19);
    QCOMPARE(int(shipSlotItem(7)), int(ScanItem::ShipSlot7));
    QCOMPARE(int(ScanItem::ShipSlot7), 26);
    QCOMPARE(int(ScanItem::ShipListClear), 29);
    QCOMPARE(int(ScanItem::NoneLeft), 30);
    QCOMPARE(sizeof(ScanItem), std::size_t(1));
    QCOMPARE(sizeof(ScanItemSet), std::size_t(4));
    QCOMPARE(ScanState().item, ScanItem::NotStarted);
}

// Runs without an application object. The moc include after it is needed because the Q_OBJECT
// class is defined in a source file.
QTEST_APPLESS_MAIN(TestScanItems)
#include "tst_scanitems.moc"
