// Start-up as the program does it: the application's names, the main window shown with its own
// title before anything it does not show; the other windows made when first asked for, the
// window icon and the service history started once the main window has been painted, and a history location that
// is refused told over the main window then.
#include "app/Startup.h"
#include "history/HistoryRecorder.h"
#include "serial/DemoPortHook.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestSettings.h"

#include <QFileInfo>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mainWindowCarriesItsTitleAlone();
    void mainWindowFirstTheRestAfterItsPaint();
    void refusedHistoryIsToldOverTheShownWindow();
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
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvalo"));
}

void TestStartup::mainWindowFirstTheRestAfterItsPaint()
{
    startWithFreshSettings();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("history.sqlite"));
    Startup startup(file);
    AppWindows& windows = startup.windows();

    // Shown at once; the history waits for the window's first paint, the update window for
    // its first use, and the demo beacon is only offered.
    QVERIFY(windows.mainWindow.isVisible());
    QVERIFY(!startup.historyStarted());
    QVERIFY(!startup.recorder());
    QVERIFY(!windows.historyReader());
    QVERIFY(!windows.hasUpdateWindow());
    QVERIFY(DemoPortHook::isOffered());

    // Painted: the window icon is set, the history is started, its reader's connection opened
    // ahead of a search.
    QTRY_VERIFY(startup.historyStarted());
    QVERIFY(!QApplication::windowIcon().isNull());
    QVERIFY(startup.recorder());
    QCOMPARE(startup.recorder()->setup().local.filePath, file);
    QVERIFY(windows.historyReader());
    QTRY_VERIFY(QFileInfo::exists(file));
    QVERIFY(!windows.hasUpdateWindow());

    // File -> Update makes the update window; it is the same one every time after.
    UpdateWindow& update = windows.updateWindow();
    QVERIFY(windows.hasUpdateWindow());
    QCOMPARE(&windows.updateWindow(), &update);
    QCOMPARE(update.parentWidget(), &windows.mainWindow);
    QVERIFY(!update.isVisible());
}

void TestStartup::refusedHistoryIsToldOverTheShownWindow()
{
    startWithFreshSettings();
    ModalAnswerer dialogs;
    bool mainShownWhenTold = false;
    MainWindow* main = nullptr;
    connect(&dialogs, &ModalAnswerer::dialogSeen, this,
            [&](const ModalAnswerer::Seen&) { mainShownWhenTold = main && main->isVisible(); });
    // An address with a password is never used: the password belongs in ~/.pgpass.
    Startup startup(QStringLiteral("postgresql://anna:secret@workshop/orvalo"));
    main = &startup.windows().mainWindow;
    QVERIFY(dialogs.seen().isEmpty());

    QTRY_COMPARE(dialogs.seen().size(), 1);
    const ModalAnswerer::Seen& told = dialogs.seen().first();
    QCOMPARE(told.className, QStringLiteral("QMessageBox"));
    QVERIFY2(
        told.text.startsWith(QStringLiteral("The service history is not recorded in this run: ")),
        qPrintable(told.text));
    QVERIFY(!told.text.contains(QStringLiteral("secret")));
    QVERIFY(mainShownWhenTold);
    QVERIFY(startup.historyStarted());
    QVERIFY(!startup.recorder());
    QVERIFY(!startup.windows().historyReader());
    // The jobs run all the same, only not remembered.
    QVERIFY(main->isVisible());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
