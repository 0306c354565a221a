// Start-up as the program does it: the application's names, the three windows, the main window
// shown with its own title.
#include "app/Startup.h"

#include <QGuiApplication>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mainWindowCarriesItsTitleAlone();
};

void TestStartup::mainWindowCarriesItsTitleAlone()
{
    Startup startup;
    MainWindow& main = startup.windows().mainWindow;
    QVERIFY(main.isVisible());
    QCOMPARE(main.windowTitle(), QStringLiteral("Orvalo  2.3"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Orvalo"));

    // Desktops append a display name that was set to every window title ("Orvalo  2.3 —
    // Orvalo"); none is set, so the display name follows the application's name.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvalo"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
