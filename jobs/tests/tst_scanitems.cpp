// The items of a request scan: what each sends in both firmware dialects, the ship slot each
// stands for, and the plans a scan is built from.

#include "jobs/ScanItemSentences.h"
#include "jobs/ScanPlan.h"

#include <QTest>

class TestScanItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodies_data();
    void bodies();

    void shipSlots();
    void plans_data();
    void plans();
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
}

void TestScanItems::bodies()
{
    QFETCH(int, item);
    QFETCH(QString, indexedRequest);
    QFETCH(QString, olderRequest);
    QFETCH(QString, indexedWrite);
    QFETCH(QString, olderWrite);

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

// ---- Slots and plans -----------------------------------------------------------------------

void TestScanItems::shipSlots()
{
    for (int slot = 0; slot < 8; ++slot)
        QCOMPARE(shipSlotOf(ShipSlotItems.at(std::size_t(slot))), std::optional<int>(slot));
    for (const ScanItem item : {ScanItem::OwnMmsi, ScanItem::DkReadOwnMmsi,
                                ScanItem::DkWriteOwnMmsi, ScanItem::ShipListClear})
        QCOMPARE(shipSlotOf(item), std::optional<int>());
}

void TestScanItems::plans_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("version"); // the firmware's; empty for older firmware
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QList<int>>("pending");

    const auto items = [](std::initializer_list<ScanItem> list) {
        QList<int> numbers;
        for (const ScanItem item : list)
            numbers.append(int(item));
        return numbers;
    };
    const QList<int> ownAndShips =
        items({ScanItem::OwnMmsi, ScanItem::ShipSlot0, ScanItem::ShipSlot1, ScanItem::ShipSlot2,
               ScanItem::ShipSlot3, ScanItem::ShipSlot4, ScanItem::ShipSlot5, ScanItem::ShipSlot6,
               ScanItem::ShipSlot7});
    QTest::newRow("Load") << "Load"
                          << "" << ownAndShips << ownAndShips;
    QTest::newRow("Save, indexed") << "Save"
                                   << "2.3" << ownAndShips << ownAndShips;
    // The older list is emptied first; its slots follow, one per step, once it is.
    QTest::newRow("Save, older") << "Save"
                                 << ""
                                 << items({ScanItem::OwnMmsi, ScanItem::ShipListClear,
                                           ScanItem::ShipSlot0, ScanItem::ShipSlot1,
                                           ScanItem::ShipSlot2, ScanItem::ShipSlot3,
                                           ScanItem::ShipSlot4, ScanItem::ShipSlot5,
                                           ScanItem::ShipSlot6, ScanItem::ShipSlot7})
                                 << items({ScanItem::OwnMmsi, ScanItem::ShipListClear});
    QTest::newRow("DK conversion")
        << "DK"
        << "2.3" << items({ScanItem::DkReadOwnMmsi, ScanItem::DkWriteOwnMmsi})
        << items({ScanItem::DkReadOwnMmsi});
}

void TestScanItems::plans()
{
    QFETCH(QString, command);
    QFETCH(QString, version);
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, pending);

    const Dialect dialect = Dialect::fromVersion(version);
    const ScanPlan plan = command == QLatin1String("Load")   ? ScanPlan::load()
                          : command == QLatin1String("Save") ? ScanPlan::save(dialect)
                                                             : ScanPlan::dkConversion();
    QList<int> planned;
    for (const ScanItem item : plan.order())
        planned.append(int(item));
    QCOMPARE(planned, order);
    QList<int> atStart;
    for (const ScanItem item : plan.pendingAtStart())
        atStart.append(int(item));
    QCOMPARE(atStart, pending);
    for (qsizetype at = 0; at < plan.order().size(); ++at)
        QCOMPARE(plan.positionOf(plan.order().at(at)), at);
}

QTEST_APPLESS_MAIN(TestScanItems)
#include "tst_scanitems.moc"
