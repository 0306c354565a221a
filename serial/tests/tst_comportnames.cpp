// Windows' port names and USB ids, worked out the same on every system: COM10 and above open
// only with the "\\.\" prefix, lists sort COM10 after COM9, and adapters show their USB ids.
#include "serial/ComPortNames.h"

#include <QTest>

class TestComPortNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A row with number 0 stands for a name that is not taken as a COM port, and its path must
    // then come back unchanged.
    void devicePath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("number");
        QTest::newRow("COM3") << "COM3" << R"(\\.\COM3)" << 3;
        QTest::newRow("COM12, beyond COM9") << "COM12" << R"(\\.\COM12)" << 12;
        QTest::newRow("COM255") << "COM255" << R"(\\.\COM255)" << 255;
        QTest::newRow("prefixed already") << R"(\\.\COM12)" << R"(\\.\COM12)" << 12;
        // The number is found whatever the case, and the path is written in capitals: "com5" gives
        // 5 and \\.\COM5.
        QTest::newRow("lower case") << "com5" << R"(\\.\COM5)" << 5;
        QTest::newRow("no COM0") << "COM0" << "COM0" << 0;
        // The whole name has to fit, so "COM3x" counts as no COM port rather than as COM3.
        QTest::newRow("trailing text") << "COM3x" << "COM3x" << 0;
        QTest::newRow("printer port") << "LPT1" << "LPT1" << 0;
        QTest::newRow("Unix device path") << "/dev/ttyUSB0" << "/dev/ttyUSB0" << 0;
    }
    void devicePath()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(int, number);
        QCOMPARE(ComPortNames::devicePath(name), path);
        QCOMPARE(ComPortNames::number(name), number);
    }

    void shownNameDropsThePrefix()
    {
        QCOMPARE(ComPortNames::shownName(R"(\\.\COM12)"), QStringLiteral("COM12"));
        QCOMPARE(ComPortNames::shownName("COM3"), QStringLiteral("COM3"));
    }

    void usbIds_data()
    {
        QTest::addColumn<QString>("hardwareId");
        QTest::addColumn<QString>("ids");
        // Only the vendor and product ids are joined, by a colon; the revision after them is left
        // out.
        QTest::newRow("USB adapter") << R"(USB\VID_0403&PID_6001&REV_0600)" << "0403:6001";
        // The digits keep the case they came in.
        QTest::newRow("lower-case hex") << R"(USB\VID_067b&PID_2303)" << "067b:2303";
        // Here the ids are parted by '+' instead of '&', and what follows the product id must not
        // leak into the result.
        QTest::newRow("FTDI bus") << R"(FTDIBUS\VID_0403+PID_6015+DN05ABCD\0000)"
                                  << "0403:6015";
        QTest::newRow("built-in port") << R"(ACPI\PNP0501)" << "";
        QTest::newRow("nothing") << "" << "";
    }
    void usbIds()
    {
        QFETCH(QString, hardwareId);
        QFETCH(QString, ids);
        QCOMPARE(ComPortNames::usbIds(hardwareId), ids);
    }
};

QTEST_APPLESS_MAIN(TestComPortNames)
#include "tst_comportnames.moc"
