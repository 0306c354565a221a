// The built-in demo beacon: offered by the port dialog, one beacon for the whole run, talking
// on the tool's serial path, taking firmware and configuration, and the demo update file.
#include "codec/Sentences.h"
#include "demo/DemoBeacon.h"
#include "demo/DemoUpdateFile.h"
#include "firmware/UpdateFile.h"
#include "serial/SerialPort.h"
#include "tests/support/ModalAnswerer.h"
#include "widgets/PortDialog.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

QStringList portEntries(PortDialog& dialog)
{
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox_Port"));
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.append(combo->itemText(i));
    return entries;
}

// Picks "Demo beacon (simulated)" in the port dialog and presses OK, noting what was
// preselected when the dialog came up.
ModalAnswerer::Action chooseDemoEntry(QString* preselected = nullptr)
{
    return [preselected](QWidget* dialog) {
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("ComboBox_Port"));
        if (preselected)
            *preselected = combo->currentText();
        combo->setCurrentIndex(combo->findText(DemoPortHook::caption()));
        // Pressed from the dialog's own loop: "OK" may open a message box of its own.
        QMetaObject::invokeMethod(dialog->findChild<QPushButton*>(QStringLiteral("Button_OK")),
                                  &QPushButton::click, Qt::QueuedConnection);
    };
}

// The tool's end of the cable to the demo beacon.
class Line {
public:
    explicit Line(const QString& portName)
    {
        PortSettings settings;
        settings.portName = portName;
        port.setSettings(settings);
        QObject::connect(&port, &SerialPort::readyRead, &port,
                         [this] { received.append(port.readAll()); });
    }

    void send(const char* body)
    {
        port.write(frameSentence(QLatin1String(body)).toLatin1() + "\r\n");
    }
    void sendFrame(const QByteArray& keyword, const QByteArray& payload)
    {
        port.write(keyword);
        port.write(payload);
    }

    // The first complete line received that starts with the prefix; every earlier line is
    // consumed. Empty when none came.
    QByteArray awaitLine(const QByteArray& prefix)
    {
        QByteArray found;
        const auto lineArrived = [&] {
            qsizetype end;
            while ((end = received.indexOf("\r\n")) >= 0) {
                const QByteArray line = received.left(end);
                received.remove(0, end + 2);
                if (line.startsWith(prefix)) {
                    found = line;
                    return true;
                }
            }
            return false;
        };
        const bool arrived = QTest::qWaitFor(lineArrived, 10000);
        return arrived ? found : QByteArray();
    }

    SerialPort port;
    QByteArray received;
};

// The port dialog as the main window opens it, answered by the queued actions; what it chose
// (nothing: cancelled).
std::optional<PortSettings> choosePort(const PortSettings& current)
{
    bool answered = false;
    std::optional<PortSettings> chosen;
    PortDialog::ask(nullptr, current, [&](std::optional<PortSettings> settings) {
        answered = true;
        chosen = settings;
    });
    if (!QTest::qWaitFor([&] { return answered; }, 20000))
        qWarning("the port dialog was not answered");
    return chosen;
}

} // namespace

class TestDemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void portListOffersDemoOnlyWithProvider_data();
    void portListOffersDemoOnlyWithProvider();
    void choosingDemoStartsOneBeaconForTheRun();
    void typedDeviceIsNotReplacedByDemo();
    void beaconThatCannotStartKeepsDialogOpen();
    void demoBeaconAnswersOnTheSerialPath();
    void flashedAndConfiguredBeaconReportsWhatItGot();
    void demoUpdateFileReadsAsVersion24();
    void demoPortNames_data();
    void demoPortNames();
};

void TestDemo::cleanup()
{
    PortDialog::setDemoProvider({});
}

void TestDemo::portListOffersDemoOnlyWithProvider_data()
{
    QTest::addColumn<bool>("provider");
    QTest::newRow("no provider, no entry") << false;
    QTest::newRow("provider, one entry at the end") << true;
}

void TestDemo::portListOffersDemoOnlyWithProvider()
{
    QFETCH(bool, provider);
    if (provider)
        PortDialog::setDemoProvider([] { return QStringLiteral("/dev/null"); });

    PortDialog dialog(PortSettings{});
    const QStringList entries = portEntries(dialog);
    QCOMPARE(entries.count(DemoPortHook::caption()), provider ? 1 : 0);
    if (provider)
        QCOMPARE(entries.last(), DemoPortHook::caption());

    // "Refresh" rebuilds the list without doubling the entry.
    dialog.findChild<QPushButton*>(QStringLiteral("Button_Refresh"))->click();
    QCOMPARE(portEntries(dialog).count(DemoPortHook::caption()), provider ? 1 : 0);
}

void TestDemo::choosingDemoStartsOneBeaconForTheRun()
{
    DemoBeacon demo;
    demo.offerInPortDialog();
    QVERIFY(!demo.simulator().isRunning());

    ModalAnswerer dialogs;
    dialogs.enqueue(chooseDemoEntry());
    const std::optional<PortSettings> first = choosePort(PortSettings{});
    QVERIFY(first.has_value());
    QVERIFY(demo.simulator().isRunning());
    // Its line inside the program, by a name that is no device of the machine.
    QCOMPARE(first->portName, QStringLiteral("demo"));
    QCOMPARE(first->portName, demo.simulator().portName());
    QVERIFY(DemoPortHook::isDemoPort(first->portName));

    // Back in the dialog with that port: the demo entry is shown, and the same beacon answers.
    QString preselected;
    dialogs.enqueue(chooseDemoEntry(&preselected));
    const std::optional<PortSettings> second = choosePort(*first);
    QCOMPARE(preselected, DemoPortHook::caption());
    QVERIFY(second.has_value());
    QCOMPARE(second->portName, first->portName);
}

// Matters on a machine that lists no serial port, where the demo entry is the only one.
void TestDemo::typedDeviceIsNotReplacedByDemo()
{
    DemoBeacon demo;
    demo.offerInPortDialog();
    PortSettings current;
    current.portName = QStringLiteral("/dev/ttyNOWHERE7");

    PortDialog dialog(current);
    QVERIFY(!dialog.demoChosen());
    QVERIFY(!dialog.chosenSettings().portName.isEmpty());
    QVERIFY(!demo.simulator().isRunning());
}

void TestDemo::beaconThatCannotStartKeepsDialogOpen()
{
    PortDialog::setDemoProvider([] { return QString(); });

    ModalAnswerer dialogs;
    dialogs.enqueue(chooseDemoEntry());
    dialogs.enqueue(&ModalAnswerer::pressOk); // the warning
    dialogs.enqueue([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    const std::optional<PortSettings> chosen = choosePort(PortSettings{});

    QVERIFY(!chosen.has_value());
    const QList<ModalAnswerer::Seen>& seen = dialogs.seen();
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[1].caption, QStringLiteral("Warning"));
    QCOMPARE(seen[1].text, QStringLiteral("The demo beacon could not be started."));
    QCOMPARE(seen[2].className, QStringLiteral("PortDialog"));
}

void TestDemo::demoBeaconAnswersOnTheSerialPath()
{
    DemoBeacon demo;
    Line line(demo.portName());
    QVERIFY2(line.port.open(), qPrintable(line.port.failureReason()));
    QVERIFY(line.port.isInProcess());

    line.port.write("$PQXY,GET,MMSI*4C\r\n");
    const QByteArray answer = line.awaitLine("$PQXY,ANS,MMSI,");
    QCOMPARE(demo.simulator().sentences(), QByteArrayList{"$PQXY,GET,MMSI*4C"});
    QCOMPARE(demo.simulator().badChecksums(), 0);
    // An own MMSI as a dealer finds it, not yet a man-overboard number, and the version.
    const QByteArrayList fields = answer.left(answer.indexOf('*')).split(',');
    QCOMPARE(fields.size(), 5);
    QVERIFY(fields[3].startsWith("211"));
    QCOMPARE(fields[3].size(), 9);
    QCOMPARE(fields[4], QByteArray("2.3"));

    // A few motherships are stored, the rest of the slots are free.
    line.send("PQXY,GET,NSHID,0");
    QVERIFY(line.awaitLine("$PQXY,ANS,NSHID,0,").contains(",0,2"));
    line.send("PQXY,GET,NSHID,7");
    QVERIFY(line.awaitLine("$PQXY,ANS,NSHID,7,").startsWith("$PQXY,ANS,NSHID,7,000000000*"));
}

void TestDemo::flashedAndConfiguredBeaconReportsWhatItGot()
{
    DemoBeacon demo;
    Line line(demo.portName());
    QVERIFY(line.port.open());

    line.send("PQXY,SET,RESET");
    QVERIFY(line.awaitLine("$PQXY,BOO,DEV,")
                .startsWith("$PQXY,BOO,DEV,PN-0117-A,HW-03,1.4,2.3,DATE-140323,SNR-100482731*"));
    line.send("PQXY,BOO,QXbootload");
    QVERIFY(!line.awaitLine("$PQXY,BOO,Initialized").isEmpty());
    line.sendFrame("DataStart", QByteArray(32, '\x5A'));
    QVERIFY(!line.awaitLine("$PQXY,BOO,Next").isEmpty());
    line.sendFrame("DataNext", QByteArray(100, '\x33'));
    QVERIFY(!line.awaitLine("$PQXY,BOO,Restarting").isEmpty());

    line.send("PQXY,GET,MMSI");
    QVERIFY(line.awaitLine("$PQXY,ANS,MMSI,").contains(",2.4*"));

    // Hardware revision 2, serial number 123456789, model 0042, produced 010124, then the CRC.
    const QByteArray record = QByteArray::fromHex("02313233343536373839003030343200"
                                                  "30313031323400008C56EF24");
    line.send("PQXY,SET,RESET");
    QVERIFY(!line.awaitLine("$PQXY,BOO,DEV,").isEmpty());
    line.send("PQXY,BOO,QXbootload");
    QVERIFY(!line.awaitLine("$PQXY,BOO,Initialized").isEmpty());
    line.sendFrame("ConfigStart", record);
    QTRY_COMPARE(demo.simulator().configRecord(), record);

    line.send("PQXY,SET,RESET");
    QVERIFY(line.awaitLine("$PQXY,BOO,DEV,")
                .startsWith("$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.4,DATE-010124,SNR-123456789*"));
}

void TestDemo::demoUpdateFileReadsAsVersion24()
{
    const QString path = demoUpdateFilePath();
    QVERIFY2(!path.isEmpty(), "no demo update file beside the program");
    QVERIFY(path.endsWith(QLatin1String("/demo-firmware-2.4.qxy")));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const UpdatePreamble preamble = readUpdatePreamble(file);
    QCOMPARE(preamble.version, std::optional<QString>(QStringLiteral("2.4")));
    QVERIFY(preamble.endFound);
    QVERIFY(preamble.problem.isEmpty());
    QVERIFY(preamble.text.endsWith(QLatin1String("\r\n\r\n")));

    QVERIFY(file.seek(0));
    QCOMPARE(checkUpdateFile(file), std::nullopt);
    // The image ends in a short block, which is what ends a transfer.
    const qint64 imageBytes = file.size() - file.pos() - UpdateHeaderSize;
    QVERIFY(imageBytes > 30 * 1024);
    QVERIFY(imageBytes % 1552 != 0);
}

void TestDemo::demoPortNames_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("shown");

    const QString caption = QStringLiteral("Demo beacon (simulated)");
    QTest::newRow("the first demo beacon") << "demo" << true << caption;
    QTest::newRow("the second") << "demo 2" << true << caption;
    QTest::newRow("the twelfth") << "demo 12" << true << caption;
    QTest::newRow("no first by number") << "demo 1" << false << "demo 1";
    QTest::newRow("no leading zero") << "demo 02" << false << "demo 02";
    QTest::newRow("no other word") << "demo beacon" << false << "demo beacon";
    QTest::newRow("case counts") << "Demo" << false << "Demo";
    QTest::newRow("a device") << "/dev/ttyUSB0" << false << "/dev/ttyUSB0";
    QTest::newRow("a COM port") << "COM3" << false << "COM3";
}

void TestDemo::demoPortNames()
{
    QFETCH(QString, portName);
    QFETCH(bool, demo);
    QFETCH(QString, shown);

    QCOMPARE(DemoPortHook::isDemoPort(portName), demo);
    QCOMPARE(DemoPortHook::shownName(portName), shown);
}

QTEST_MAIN(TestDemo)
#include "tst_demo.moc"
