// Start-up as the program does it: the application's names, the main window shown with its own
// title before anything it does not show; the other windows made when first asked for, the
// window icon and the service history started once the main window has been painted, and a
// history location that is refused told over the main window then; an update file given to the
// program (orvalo FILE.qxy) opens the update window over it with the file chosen, and one that
// cannot be read is told. Nothing the main window shows or sets up before its first paint,
// nor the window icon after it, makes Qt load an image format plugin.
#include "app/Startup.h"
#include "app/StartupStyle.h"
#include "demo/DemoUpdateFile.h"
#include "history/HistoryRecorder.h"
#include "serial/DemoPortHook.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UpdateFileCopy.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

// The image format plugins this process has loaded, from its memory map; nullopt where there
// is none to read.
std::optional<QStringList> loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/")) {
            const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
            if (!plugins.contains(path))
                plugins.append(path);
        }
    }
    return plugins;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First: once a test has shown a message box, its icon has loaded the plugins.
    void imagesOfTheStartNeedNoFormatPlugin();
    void mainWindowCarriesItsTitleAlone();
    void mainWindowFirstTheRestAfterItsPaint();
    void refusedHistoryIsToldOverTheShownWindow();
    void updateFileGivenToTheProgram();
    void unreadableUpdateFileIsTold_data();
    void unreadableUpdateFileIsTold();
};

void TestStartup::imagesOfTheStartNeedNoFormatPlugin()
{
    startWithFreshSettings();
    QTemporaryDir folder;
    Startup startup(folder.filePath(QStringLiteral("history.sqlite")));
    MainWindow& main = startup.windows().mainWindow;
    QTRY_VERIFY(startup.historyStarted());
    QVERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(QApplication::windowIcon().actualSize(QSize(256, 256)), QSize(256, 256));
    // Checked before the style's own icons are made below: they bring the plugins in.
    if (const std::optional<QStringList> plugins = loadedImagePlugins())
        QVERIFY2(plugins->isEmpty(), qPrintable(plugins->join(QLatin1Char(' '))));

    // The menu bar's overflow arrow is the style's own, made when it is first drawn.
    auto* arrow = main.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(arrow);
    QVERIFY(!arrow->icon().isNull());
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(style);
    const QIcon own = style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QCOMPARE(arrow->icon().availableSizes(), own.availableSizes());
    QCOMPARE(arrow->icon().pixmap(16).toImage(), own.pixmap(16).toImage());

    // Fusion's group box frame comes from the cache, where loading it by name looks.
    if (style->baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
        QPixmap cached;
        QVERIFY(QPixmapCache::find(StartupStyle::pixmapCacheKey(StartupStyle::GroupBoxFrameImage),
                                   &cached));
        QCOMPARE(QPixmap(StartupStyle::GroupBoxFrameImage).cacheKey(), cached.cacheKey());
    }
}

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

// The update window comes up over the main window with the file chosen and its version and
// preamble shown; no port is opened, and "Start Update" says where to connect first.
void TestStartup::updateFileGivenToTheProgram()
{
    const QString demoFile = demoUpdateFilePath();
    QVERIFY2(!demoFile.isEmpty(), "no demo update file in the build tree");
    startWithFreshSettings();
    QTemporaryDir folder;
    const QString path = copyOfUpdateFile(demoFile, folder);
    QVERIFY(!path.isEmpty());
    ModalAnswerer dialogs;
    // Message boxes are read and closed; the update window stays open.
    dialogs.setDefaultAction([](QWidget* dialog) {
        if (qobject_cast<QMessageBox*>(dialog))
            ModalAnswerer::pressOk(dialog);
    });
    Startup startup(folder.filePath(QStringLiteral("history.sqlite")));
    AppWindows& windows = startup.windows();

    windows.openUpdateFile(path);
    UpdateWindow& update = windows.updateWindow();
    QVERIFY(update.isVisible());
    QVERIFY(windows.mainWindow.isVisible());
    QCOMPARE(update.findChild<QLineEdit*>(QStringLiteral("Edit_Crypt"))->text(),
             QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    QCOMPARE(update.findChild<QLabel*>(QStringLiteral("Panel_SW_new"))->text(),
             QStringLiteral("2.4"));
    QVERIFY(
        !update.findChild<QPlainTextEdit*>(QStringLiteral("Memo_Update"))->toPlainText().isEmpty());
    QVERIFY(!windows.mainWindow.port().isOpen());
    QVERIFY(!update.port().isOpen());
    // The window itself is the one dialog shown: no message came with it.
    QTest::qWait(100);
    QCOMPARE(dialogs.seen().size(), 1);
    QCOMPARE(dialogs.seen().first().className, QStringLiteral("UpdateWindow"));

    update.findChild<QPushButton*>(QStringLiteral("BitBtn_Send"))->click();
    QTRY_COMPARE(dialogs.texts().last(), QStringLiteral("Close this window and press \"Open COM\" "
                                                        "in the main window first."));
    QVERIFY(!update.port().isOpen());
    QVERIFY(update.isVisible());
    update.reject();
    QTRY_VERIFY(!update.isVisible());
    QVERIFY(!windows.mainWindow.port().isOpen());
}

void TestStartup::unreadableUpdateFileIsTold_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no such file") << QStringLiteral("missing.qxy");
    QTest::newRow("a folder") << QStringLiteral("folder.qxy");
}

void TestStartup::unreadableUpdateFileIsTold()
{
    QFETCH(QString, name);
    startWithFreshSettings();
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.qxy")));
    const QString path = folder.filePath(name);
    ModalAnswerer dialogs;
    Startup startup(folder.filePath(QStringLiteral("history.sqlite")));
    AppWindows& windows = startup.windows();

    windows.openUpdateFile(path);
    QTRY_COMPARE(dialogs.seen().size(), 1);
    const ModalAnswerer::Seen& told = dialogs.seen().first();
    QCOMPARE(told.caption, QStringLiteral("Warning"));
    const QString start =
        QStringLiteral("Cannot read the update file %1: ").arg(QDir::toNativeSeparators(path));
    QVERIFY2(told.text.startsWith(start) && told.text.size() > start.size(), qPrintable(told.text));
    QVERIFY(!windows.updateWindow().isVisible());
    QVERIFY(windows.mainWindow.isVisible());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
