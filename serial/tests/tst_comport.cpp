// The Windows serial ports (the Win32 communications API, under Wine in the test command):
// a port that is not there is told apart from one that is busy, and the machine's list holds
// Windows' names in their order. Talking to a beacon through a COM port is tested with the
// simulator on the Linux side (tst_wine_cli).
#include "serial/ComPortNames.h"
#include "serial/PortList.h"
#include "serial/SerialPort.h"

#include <QTest>

class TestComPort : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingPort_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("COM77") << QStringLiteral("COM77");
        QTest::newRow("COM78 with the device prefix") << QStringLiteral(R"(\\.\COM78)");
    }
    void missingPort()
    {
        QFETCH(QString, name);
        SerialPort port;
        PortSettings settings;
        settings.portName = name;
        port.setSettings(settings);
        QVERIFY(!port.open());
        QVERIFY(!port.isOpen());
        QCOMPARE(port.failure(), SerialPort::OpenFailure::NotFound);
        QCOMPARE(port.failureReason(), QStringLiteral("The port %1 does not exist.").arg(name));
        // Nothing to drain on a port that never opened.
        QVERIFY(port.allSent());
    }

    void machineListHoldsComNamesInOrder()
    {
        const QList<PortEntry> ports = PortList::machinePorts();
        int previous = 0;
        for (const PortEntry& entry : ports) {
            const int number = ComPortNames::number(entry.name);
            QVERIFY2(number > 0, qPrintable(entry.name));
            QVERIFY2(!entry.name.startsWith(QLatin1Char('\\')), qPrintable(entry.name));
            QVERIFY(number >= previous);
            previous = number;
        }
    }
};

QTEST_GUILESS_MAIN(TestComPort)
#include "tst_comport.moc"
