// What the tool remembers from one run to the next: the port opened last, offered first in the
// port dialog, and where the windows stood. Each run is a fresh set of windows over the same
// settings, in a folder of this test.
#include "app/AppWindows.h"
#include "demo/DemoBeacon.h"
#include "serial/DemoPortHook.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestSettings.h"
#include "widgets/WindowSettings.h"

#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <memory>
#include <optional>

class TestRememberedSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void lastPortIsOfferedFirst_data();
    void lastPortIsOfferedFirst();
    void windowsOpenWhereTheyWere();
    void adminWideningIsNotKept();
    void placeNoScreenShowsIsNotRestored();
    void settingsNoDialogCouldChooseFallBack();
};

namespace {

// One run of the tool: its windows, with the port dialog played by the test.
class Run {
public:
    Run()
    {
        windows = std::make_unique<AppWindows>();
        main().setPortChooser([this](QWidget*, const PortSettings& current, auto answer) {
            offered = current;
            answer(chosen);
        });
    }

    MainWindow& main() { return windows->mainWindow; }

    // "Open COM" with `settings` chosen in the dialog; true when the port opened.
    bool open(const PortSettings& settings)
    {
        chosen = settings;
        main().toggleConnection();
        return main().port().isOpen();
    }

    std::unique_ptr<AppWindows> windows;
    // What the dialog was offered, and what it answers.
    std::optional<PortSettings> offered;
    std::optional<PortSettings> chosen;
};

PortSettings lineSettings(const QString& portName)
{
    PortSettings settings;
    settings.portName = portName;
    settings.baudRate = 38400;
    settings.dataBits = 7;
    settings.parity = Parity::Even;
    settings.stopBits = StopBits::Two;
    settings.flowControl = FlowControl::Software;
    return settings;
}

} // namespace

void TestRememberedSettings::init()
{
    startWithFreshSettings();
}

void TestRememberedSettings::lastPortIsOfferedFirst_data()
{
    QTest::addColumn<bool>("demo");
    QTest::newRow("a serial port") << false;
    // The demo beacon, on its line inside the program: kept by its name of no language.
    QTest::newRow("the demo beacon") << true;
}

void TestRememberedSettings::lastPortIsOfferedFirst()
{
    QFETCH(bool, demo);

    BeaconSimulator beacon;
    QVERIFY(beacon.start());
    QString portName = beacon.portName();
    // As the program starts: the demo beacon offered in the port dialog.
    DemoBeacon demoBeacon;
    if (demo) {
        demoBeacon.offerInPortDialog();
        portName = DemoPortHook::portName();
        QCOMPARE(portName, QStringLiteral("demo"));
    }
    {
        Run first;
        first.main().show();
        QVERIFY(first.open(lineSettings(portName)));
        // Nothing was kept yet: the dialog offered the tool's default.
        QVERIFY(first.offered);
        QCOMPARE(*first.offered, PortSettings());
        // A port that then fails to open is not kept.
        first.main().toggleConnection();
        // The port closes once what was sent has left it.
        QTRY_VERIFY(!first.main().port().isOpen());
        ModalAnswerer dialogs;
        QVERIFY(!first.open(lineSettings(QStringLiteral("/dev/ttyDOESNOTEXIST"))));
        QCOMPARE(dialogs.seen().size(), 1);
    }

    Run second;
    second.main().show();
    second.chosen = std::nullopt; // the technician cancels the dialog
    second.main().toggleConnection();
    QVERIFY(second.offered);
    // The demo beacon by its name of no language, which the port dialog shows as its entry.
    PortSettings expected = lineSettings(demo ? DemoPortHook::neutralName() : beacon.portName());
    QCOMPARE(*second.offered, expected);
}

void TestRememberedSettings::windowsOpenWhereTheyWere()
{
    BeaconSimulator beacon;
    QVERIFY(beacon.start());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect mainPlace(screen.topLeft() + QPoint(30, 20), QSize(560, 580));
    const QRect updatePlace(screen.topLeft() + QPoint(80, 60), QSize(700, 500));
    {
        Run first;
        first.main().show();
        first.main().setGeometry(mainPlace);
        PortSettings line;
        line.portName = beacon.portName();
        QVERIFY(first.main().session().open(line));
        UpdateWindow& update = first.windows->updateWindow();
        update.show();
        update.setGeometry(updatePlace);
        update.reject();
        QVERIFY(first.main().close());
    }

    Run second;
    QCOMPARE(second.main().geometry(), mainPlace);
    second.main().show();
    QCOMPARE(second.main().geometry(), mainPlace);
    PortSettings line;
    line.portName = beacon.portName();
    QVERIFY(second.main().session().open(line));
    UpdateWindow& update = second.windows->updateWindow();
    update.show();
    QCOMPARE(update.geometry(), updatePlace);
    update.reject();
}

void TestRememberedSettings::adminWideningIsNotKept()
{
    // Every run starts outside admin mode: the main window is kept at its size without the
    // log beside the boxes and DK-Update below them.
    QSize normal;
    {
        Run first;
        first.main().show();
        normal = first.main().size();
        ModalAnswerer dialogs;
        dialogs.enqueue([](QWidget* prompt) {
            auto* edit = prompt->findChild<QLineEdit*>(QStringLiteral("Edit_Passwort"));
            QTest::keyClicks(edit, QStringLiteral("marlin7Q"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        first.main().askForAdminPassword();
        QTRY_VERIFY(first.main().isAdmin());
        QVERIFY(first.main().width() > normal.width());
        QVERIFY(first.main().close());
    }
    Run second;
    QCOMPARE(second.main().size(), normal);
}

void TestRememberedSettings::placeNoScreenShowsIsNotRestored()
{
    QRect usual;
    {
        Run first;
        usual = first.main().geometry();
    }
    // Kept on a monitor that has gone since.
    const QRect screens = QGuiApplication::primaryScreen()->virtualGeometry();
    const QRect gone(screens.topRight() + QPoint(200, 100), QSize(600, 560));
    {
        Run first;
        first.main().setGeometry(gone);
        QVERIFY(WindowSettings::storeGeometry(first.main(), WindowSettings::MainWindowKey));
    }
    Run second;
    QCOMPARE(second.main().geometry(), usual);
}

void TestRememberedSettings::settingsNoDialogCouldChooseFallBack()
{
    // A settings file edited by hand: what no port dialog offers is the default instead.
    {
        QSettings settings(QSettings::defaultFormat(), QSettings::UserScope,
                           QStringLiteral("Orvalo"), QStringLiteral("Orvalo"));
        settings.setValue(QStringLiteral("Port/name"), QStringLiteral("COM7"));
        settings.setValue(QStringLiteral("Port/baudRate"), QStringLiteral("fast"));
        settings.setValue(QStringLiteral("Port/dataBits"), 9);
        settings.setValue(QStringLiteral("Port/parity"), 1);
        settings.setValue(QStringLiteral("Port/stopBits"), 3);
        settings.setValue(QStringLiteral("Port/flowControl"), -1);
    }
    const std::optional<PortSettings> port = WindowSettings::lastPort();
    QVERIFY(port);
    PortSettings expected;
    expected.portName = QStringLiteral("COM7");
    expected.stopBits = StopBits::OneAndHalf;
    QCOMPARE(*port, expected);
}

QTEST_MAIN(TestRememberedSettings)
#include "tst_rememberedsettings.moc"
