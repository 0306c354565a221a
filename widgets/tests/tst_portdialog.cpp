// The port dialog's list following ports plugged in and pulled out (a fake list), and "Find
// beacon" asking simulated beacons on every listed port at once.
#include "sim/BeaconSimulator.h"
#include "tests/support/TestSettings.h"
#include "widgets/PortDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QStringList listed(QComboBox* box)
{
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names.append(box->itemText(i));
    return names;
}

QList<PortEntry> entries(const QStringList& names)
{
    QList<PortEntry> list;
    for (const QString& name : names)
        list.append({name, QStringLiteral("USB serial"), QStringLiteral("0403:6001")});
    return list;
}

} // namespace

class TestPortDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWithFreshSettings(); }
    void cleanup() { PortList::setDefaultSource({}); }
    void followsPortsPluggedInAndOut();
    void findBeacon_data();
    void findBeacon();
};

void TestPortDialog::followsPortsPluggedInAndOut()
{
    QStringList machine{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")};
    PortList::setDefaultSource([&machine] { return entries(machine); });
    PortSettings current;
    current.portName = QStringLiteral("/dev/ttyUSB1");
    PortDialog dialog(current);
    auto* box = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox_Port"));
    QCOMPARE(listed(box), machine);
    QCOMPARE(box->currentText(), QStringLiteral("/dev/ttyUSB1"));
    QVERIFY(dialog.portList().timer().isActive());

    // An adapter plugged in shows up; the chosen port stays chosen.
    machine.append(QStringLiteral("/dev/ttyUSB2"));
    dialog.portList().refresh(); // what the timer does every second
    QCOMPARE(listed(box), machine);
    QCOMPARE(box->currentText(), QStringLiteral("/dev/ttyUSB1"));

    // The chosen adapter pulled out: it leaves the list and another is chosen.
    machine.removeAt(1);
    dialog.portList().refresh(); // what the timer does every second
    QCOMPARE(listed(box), machine);
    QCOMPARE(box->currentText(), QStringLiteral("/dev/ttyUSB0"));

    // A typed device path is the technician's and stays.
    box->setEditText(QStringLiteral("/dev/ttyACM7"));
    machine.append(QStringLiteral("/dev/ttyUSB3"));
    dialog.portList().refresh(); // what the timer does every second
    QCOMPARE(box->currentText(), QStringLiteral("/dev/ttyACM7"));
}

void TestPortDialog::findBeacon_data()
{
    QTest::addColumn<int>("answering");
    QTest::newRow("one beacon: chosen") << 1;
    QTest::newRow("two beacons: both marked") << 2;
    QTest::newRow("none") << 0;
}

// Three ports, `answering` of them with a beacon; the others hold a beacon that keeps silent.
// Each port gets the own-MMSI request only; nothing is written.
void TestPortDialog::findBeacon()
{
    QFETCH(int, answering);
    std::vector<std::unique_ptr<BeaconSimulator>> beacons;
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        auto beacon = std::make_unique<BeaconSimulator>();
        QVERIFY(beacon->start());
        beacon->setOwnMmsi(QString::number(211538470 + i));
        beacon->setSilent(i >= answering);
        names.append(beacon->portName());
        beacons.push_back(std::move(beacon));
    }
    PortList::setDefaultSource([names] { return entries(names); });
    PortSettings current;
    current.portName = names.last();
    PortDialog dialog(current);
    dialog.show();
    auto* box = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox_Port"));
    QSignalSpy done(&dialog.search(), &BeaconSearch::finished);

    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button_FindBeacon")),
                      Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);

    for (int i = 0; i < 3; ++i) {
        const QString expected = i < answering ? beacons.at(std::size_t(i))->ownMmsi() : QString();
        QCOMPARE(dialog.beaconOn(names.at(i)), expected);
        for (const QByteArray& sentence : beacons.at(std::size_t(i))->sentences())
            QCOMPARE(sentence, QByteArray("$PQXY,GET,MMSI*4C"));
        QVERIFY(!beacons.at(std::size_t(i))->sentences().isEmpty());
    }
    const QString label = dialog.findChild<QLabel*>(QStringLiteral("Label_FindBeacon"))->text();
    if (answering == 0)
        QCOMPARE(label, QStringLiteral("No beacon answered on any serial port."));
    else
        QVERIFY2(label.contains(beacons.front()->ownMmsi()), qPrintable(label));
    // Exactly one beacon: its port is chosen; otherwise the choice stays the technician's.
    QCOMPARE(box->currentText(), answering == 1 ? names.first() : names.last());
}

QTEST_MAIN(TestPortDialog)
#include "tst_portdialog.moc"
