// The port dialog's list following ports plugged in and pulled out (a fake list), and "Find
// beacon" asking simulated beacons on every listed port at once.
#include "i18n/Translations.h"
#include "serial/DemoPortHook.h"
#include "serial/InProcessLine.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/TestSettings.h"
#include "widgets/PortDialog.h"
#include "widgets/WindowSettings.h"

#include <QSettings>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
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
    void typedDeviceOfferedAgain_data();
    void typedDeviceOfferedAgain();
    void demoBeaconKeptInEveryLanguage();
    void findBeaconAsksTheDemoBeacon();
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

// A device path the technician typed that the machine does not list (a /dev/serial/by-id link,
// a pseudo-terminal) is offered again at the next start, as long as it exists.
void TestPortDialog::typedDeviceOfferedAgain_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("still there: offered and chosen") << true;
    QTest::newRow("gone: the machine's first port") << false;
}

void TestPortDialog::typedDeviceOfferedAgain()
{
    QFETCH(bool, exists);
    BeaconSimulator pty;
    QVERIFY(pty.start());
    const QString typed =
        exists ? pty.portName() : QStringLiteral("/dev/serial/by-id/usb-gone-if00-port0");
    const QStringList machine{QStringLiteral("/dev/ttyUSB0")};
    PortList::setDefaultSource([machine] { return entries(machine); });
    {
        PortSettings opened;
        opened.portName = typed;
        QVERIFY(WindowSettings::storeLastPort(opened));
    }
    PortDialog dialog(WindowSettings::lastPort().value_or(PortSettings()));
    auto* box = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox_Port"));
    if (!exists) {
        QCOMPARE(listed(box), machine);
        QCOMPARE(box->currentText(), machine.first());
        return;
    }
    QCOMPARE(listed(box), machine + QStringList{typed});
    QCOMPARE(box->currentText(), typed);
    QCOMPARE(dialog.chosenSettings().portName, typed);
    // It stays while the machine's list changes.
    dialog.portList().refresh();
    QVERIFY(listed(box).contains(typed));
}

// The demo beacon chosen in German is the demo beacon when the tool starts in English: it is
// kept by a name of no language.
void TestPortDialog::demoBeaconKeptInEveryLanguage()
{
    // The demo beacon's line, as the program plugs it in.
    InProcessLine demo;
    QCOMPARE(demo.plugIn(DemoPortHook::DemoPort), QStringLiteral("demo"));
    DemoPortHook::setProvider([&demo] { return demo.name(); });
    const auto withdraw = qScopeGuard([] { DemoPortHook::setProvider({}); });
    PortList::setDefaultSource([] { return entries({QStringLiteral("/dev/ttyUSB0")}); });
    {
        const Translations german(QStringLiteral("de"));
        QVERIFY(german.loaded());
        PortDialog dialog{PortSettings()};
        auto* box = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox_Port"));
        box->setCurrentIndex(box->findText(DemoPortHook::caption()));
        QVERIFY(DemoPortHook::caption() != QStringLiteral("Demo beacon (simulated)"));
        QVERIFY(dialog.demoChosen());
        dialog.accept();
        QVERIFY(WindowSettings::storeLastPort(dialog.chosenSettings()));
    }
    QSettings settings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Orvalo"),
                       QStringLiteral("Orvalo"));
    QCOMPARE(settings.value(QStringLiteral("Port/name")).toString(), QStringLiteral("demo"));
    // The next start, in English: nothing of this run's dialog is left.
    DemoPortHook::setProvider([&demo] { return demo.name(); });
    PortDialog dialog(WindowSettings::lastPort().value_or(PortSettings()));
    QVERIFY(dialog.demoChosen());
    QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("ComboBox_Port"))->currentText(),
             QStringLiteral("Demo beacon (simulated)"));
}

// While the demo beacon is offered, "Find beacon" asks it too, and names it as the list does.
void TestPortDialog::findBeaconAsksTheDemoBeacon()
{
    BeaconSimulator demo;
    QVERIFY(demo.start());
    demo.setOwnMmsi(QStringLiteral("211538470"));
    DemoPortHook::setProvider([&demo] { return demo.portName(); });
    const auto withdraw = qScopeGuard([] { DemoPortHook::setProvider({}); });
    PortList::setDefaultSource([] { return QList<PortEntry>(); });
    PortDialog dialog{PortSettings()};
    dialog.show();
    QSignalSpy done(&dialog.search(), &BeaconSearch::finished);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button_FindBeacon")),
                      Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
    QCOMPARE(demo.sentences(), QByteArrayList{"$PQXY,GET,MMSI*4C"});
    QCOMPARE(dialog.beaconOn(DemoPortHook::caption()), QStringLiteral("211538470"));
    const QString label = dialog.findChild<QLabel*>(QStringLiteral("Label_FindBeacon"))->text();
    QCOMPARE(label, QStringLiteral("Beacon answered: 211538470 on Demo beacon (simulated)."));
    QVERIFY(dialog.demoChosen());
}

QTEST_MAIN(TestPortDialog)
#include "tst_portdialog.moc"
