// The screenshot tour: drives the tool's real windows against the built-in demo beacon into
// the states the README shows, and saves a picture of each window, headed by its caption.
//
//   orvalo_screenshot_tour <folder>      (scripts/screenshots runs it on a virtual X display)
//   orvalo_screenshot_tour <folder> --lang de   (only the main window after a Load, in that
//                                              language: main-window-de.png)
//   orvalo_screenshot_tour <folder> --lang de --all   (every window in that language, to look
//                                                     at the translations)
//
// The admin-password setting and the service history are kept in folders of this run, so the
// technician's own settings and history are neither read nor written. Exits with 1 when a state
// was not reached.
#include "crewwindow/CrewWindow.h"
#include "demo/DemoBeacon.h"
#include "demo/DemoUpdateFile.h"
#include "history/HistoryConnection.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "i18n/Language.h"
#include "i18n/LanguageOption.h"
#include "i18n/Translations.h"
#include "serial/DemoPortHook.h"
#include "tests/support/StoryBench.h"
#include "updatewindow/ConfigGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdio>
#include <cstdlib>

namespace {

class Tour {
public:
    explicit Tour(const QString& folder) : m_folder(folder) {}

    // A picture of the window as it stands, with a caption bar in place of the window frame
    // (a virtual display has no window manager to draw one).
    void shoot(QWidget* window, const QString& name)
    {
        QCoreApplication::processEvents();
        const QPixmap content = window->grab();
        const qreal scale = content.devicePixelRatio();
        QFont captionFont = QApplication::font();
        captionFont.setBold(true);
        const int barHeight = QFontMetrics(captionFont).height() + 10;

        QImage picture(content.width(), content.height() + qRound(barHeight * scale),
                       QImage::Format_RGB32);
        picture.setDevicePixelRatio(scale);
        picture.fill(QColor(0x3b, 0x4a, 0x5a));
        QPainter painter(&picture);
        painter.setFont(captionFont);
        painter.setPen(Qt::white);
        const int width = qRound(content.width() / scale);
        painter.drawText(QRect(8, 0, width - 16, barHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         window->windowTitle());
        painter.drawPixmap(0, barHeight, content);
        painter.end();

        const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        if (!picture.save(path))
            fail(QStringLiteral("cannot write %1").arg(path));
        std::printf("%s\n", qPrintable(path));
    }

    // Waits for the state; the tour stops when it is not reached.
    void waitFor(const std::function<bool()>& reached, const QString& what, int ms = 20000)
    {
        if (!QTest::qWaitFor(reached, ms))
            fail(QStringLiteral("not reached: %1").arg(what));
    }

    [[noreturn]] static void fail(const QString& why)
    {
        std::fprintf(stderr, "screenshot tour: %s\n", qPrintable(why));
        std::exit(1);
    }

private:
    QString m_folder;
};

// The demo beacon's visits to the bench before this run: the history window shows them below
// the tour's own jobs.
void seedEarlierVisits(const HistoryLocation& location)
{
    const QString own = QStringLiteral("211538470");
    HistoryEntry::Ships ships{QStringLiteral("211220480"), QStringLiteral("218004630")};
    HistoryEntry load = HistoryEntry::forJob(HistoryEntry::Job::Load);
    load.utc = QDateTime(QDate(2025, 4, 7), QTime(9, 12, 5), QTimeZone::utc());
    load.bench = QStringLiteral("bench-1");
    load.technician = QStringLiteral("Anna Berg");
    load.port = QStringLiteral("/dev/ttyUSB0");
    load.result = HistoryEntry::Result::Ok;
    load.ownMmsiAfter = own;
    load.firmwareAfter = QStringLiteral("2.3");
    load.shipsAfter = ships;
    HistoryEntry save = load;
    save.id = QUuid::createUuid();
    save.job = HistoryEntry::Job::Save;
    save.utc = save.utc.addSecs(95);
    save.ownMmsiBefore = own;
    save.firmwareBefore = QStringLiteral("2.3");
    save.shipsBefore = ships;
    ships[2] = QStringLiteral("244690115");
    save.shipsAfter = ships;
    HistoryConnection connection;
    QString error;
    if (!connection.open(location, &error) ||
        !HistoryStore(connection).add({load, save}, HistoryStore::Sending::None, &error))
        Tour::fail(error);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalo"));
    QApplication::setOrganizationName(QStringLiteral("Orvalo"));
    QStringList arguments = QApplication::arguments();
    const LanguageOption language = LanguageOption::take(arguments);
    const bool wholeTour = arguments.removeAll(QStringLiteral("--all")) > 0;
    if (arguments.size() < 2 || !language.error.isEmpty()) {
        std::fprintf(stderr, "usage: orvalo_screenshot_tour <folder> [--lang de|da|nb|en]\n");
        return 2;
    }
    // The tour in English unless a language is asked for (the setting and the system's locale
    // are left out, so that the README's pictures never depend on the machine).
    const Translations translations(language.code.isEmpty() ? QStringLiteral("en") : language.code);
    Tour tour(arguments.at(1));
    if (!QDir().mkpath(arguments.at(1)))
        Tour::fail(QStringLiteral("cannot create the folder"));
    // The demo update file from a folder that names no machine and no checkout, as the
    // pictures show its path.
    const QString builtFile = demoUpdateFilePath();
    if (builtFile.isEmpty())
        Tour::fail(QStringLiteral("no demo update file"));
    const QString neutralFolder = QDir::temp().filePath(QStringLiteral("orvalo-demo"));
    const QString updateFile = QDir(neutralFolder).filePath(QFileInfo(builtFile).fileName());
    QFile::remove(updateFile);
    if (!QDir().mkpath(neutralFolder) || !QFile::copy(builtFile, updateFile))
        Tour::fail(QStringLiteral("cannot copy the demo update file"));

    QTemporaryDir settings;
    keepSettingsIn(settings.path());
    // The tour's jobs go into a history of its own, beside two earlier visits.
    HistoryRecorder::Setup history;
    history.local.filePath = QDir(settings.path()).filePath(QStringLiteral("history.sqlite"));
    seedEarlierVisits(history.local);
    HistoryRecorder recorder(history);

    // The program's start-up: the demo beacon offered in the port dialog, then the windows.
    DemoBeacon demo;
    demo.offerInPortDialog();
    StoryBench bench;
    bench.windows->setHistory(&recorder);
    MainWindow& mainWindow = bench.mainWindow();
    UpdateWindow& update = bench.updateWindow();
    update.setOfferedUpdateFolder(neutralFolder);
    // The file dialog is the desktop's, not the tool's: the tour picks the file without it.
    update.setFileChooser([updateFile](QWidget*, auto answered) { answered(updateFile); });

    // "Open COM": the port dialog with the demo beacon chosen.
    const auto pressOkLater = [](QWidget* dialog) {
        // From the dialog's own loop: "OK" starts the demo beacon first.
        QMetaObject::invokeMethod(dialog->findChild<QPushButton*>(QStringLiteral("Button_OK")),
                                  &QPushButton::click, Qt::QueuedConnection);
    };
    bench.answerNext([&tour, pressOkLater](QWidget* dialog) {
        auto* ports = dialog->findChild<QComboBox*>(QStringLiteral("ComboBox_Port"));
        ports->setCurrentIndex(ports->findText(DemoPortHook::caption()));
        tour.shoot(dialog, QStringLiteral("port-dialog"));
        pressOkLater(dialog);
    });
    if (!bench.clickComButton())
        Tour::fail(QStringLiteral("the demo beacon's port did not open"));

    // "Load": the own MMSI and the motherships.
    const auto scanOver = [&mainWindow] {
        return mainWindow.scan().state() == MmsiScan::State::Done &&
               !mainWindow.scan().timer().isActive();
    };
    bench.mainChild<QPushButton>("Button_Connect")->click();
    tour.waitFor(scanOver, QStringLiteral("the end of Load"));
    if (!language.code.isEmpty() && !wholeTour) {
        tour.shoot(&mainWindow, QStringLiteral("main-window-") + language.code);
        return 0;
    }
    tour.shoot(&mainWindow, QStringLiteral("main-window"));

    // The password prompt, with the password typed.
    bench.answerNext([&tour](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_Passwort"));
        QTest::keyClicks(edit, QStringLiteral("marlin7Q"));
        tour.shoot(dialog, QStringLiteral("password"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(bench.mainChild<QLineEdit>("Edit_OwnMMSI"), Qt::LeftButton);
    tour.waitFor([&mainWindow] { return mainWindow.isAdmin(); },
                 QStringLiteral("admin mode unlocked"));

    // File -> Update: the demo update file, the device information, and a firmware transfer.
    bench.handOver([&] {
        auto* pages = bench.updateChild<QTabWidget>("PageControl2");
        bench.updateChild<QPushButton>("BitBtnOpenCrypt")->click();
        tour.shoot(&update, QStringLiteral("update-window"));

        pages->setCurrentWidget(bench.updateChild<QWidget>("TabSheet_Config"));
        auto* grid = bench.updateChild<QTableWidget>("StringGrid_Config");
        bench.answerNext([&tour](QWidget* box) {
            tour.shoot(box, QStringLiteral("device-information"));
            ModalAnswerer::pressOk(box);
        });
        bench.updateChild<QPushButton>("BitBtn_ReadConf")->click();
        tour.waitFor(
            [grid] {
                return !grid->item(static_cast<int>(ConfigGridRow::SerialNumber), 1)
                            ->text()
                            .isEmpty();
            },
            QStringLiteral("the device information"));
        tour.shoot(&update, QStringLiteral("update-config"));

        pages->setCurrentWidget(bench.updateChild<QWidget>("TabSheet3"));
        auto* progress = bench.updateChild<QProgressBar>("ProgressBar_Trans");
        bench.updateChild<QPushButton>("BitBtn_Send")->click();
        tour.waitFor([progress] { return progress->value() * 2 > progress->maximum(); },
                     QStringLiteral("half of the transfer"), 60000);
        tour.shoot(&update, QStringLiteral("update-transfer"));
        // As a technician would, the tour waits for the beacon to restart with its new firmware.
        tour.waitFor(
            [&update, &demo] {
                return !update.update().updateFileOpen() && !demo.simulator().inBootloader();
            },
            QStringLiteral("the end of the transfer"), 60000);
    });

    // Connected again (the main window takes its port back once the update window has closed)
    // and loaded, in admin mode, enlarged so that the log shows.
    tour.waitFor([&mainWindow] { return mainWindow.port().isOpen(); },
                 QStringLiteral("the port opened again"));
    tour.waitFor([&bench] { return bench.waitForProbe(); },
                 QStringLiteral("the beacon's answer after the update"));
    bench.mainChild<QPushButton>("Button_Clear")->click();
    bench.mainChild<QPushButton>("Button_Connect")->click();
    tour.waitFor(scanOver, QStringLiteral("the end of the second Load"));
    tour.shoot(&mainWindow, QStringLiteral("main-window-admin"));

    // File -> Service history: the demo beacon's visits, the tour's jobs on top.
    bool flushed = false;
    QObject::connect(&recorder, &HistoryRecorder::flushed, &recorder,
                     [&flushed] { flushed = true; });
    recorder.flush();
    tour.waitFor([&flushed] { return flushed; }, QStringLiteral("the history stored"));
    HistoryWindow& historyWindow = bench.windows->historyWindow();
    bench.mainChild<QAction>("MenuItem_ServiceHistory")->trigger();
    historyWindow.resize(1000, 520);
    tour.waitFor([&historyWindow] { return historyWindow.timeline().size() >= 5; },
                 QStringLiteral("the beacon's timeline"));
    tour.shoot(&historyWindow, QStringLiteral("history-window"));
    // A crew of three demo beacons, each a simulated beacon of its own, being updated with the
    // demo update file before their ships are written.
    CrewWindow crew;
    CrewRow::Ships ships;
    ships[0] = QStringLiteral("211220480");
    ships[1] = QStringLiteral("218004630");
    ships[2] = QStringLiteral("244690115");
    crew.setShips(ships);
    crew.setReportFile(settings.filePath(QStringLiteral("crew-2026-12-14.csv")));
    crew.setUpdateFile(updateFile);
    for (int lane = 0; lane < 3; ++lane)
        crew.addDemoLane();
    crew.show();
    crew.start();
    const bool halfway = QTest::qWaitFor(
        [&crew] {
            const CrewLane& first = *crew.station().lanes().front();
            return first.state() == CrewLane::State::Updating && first.progress() >= 40;
        },
        60000);
    if (!halfway)
        Tour::fail(QStringLiteral("the crew's update did not get halfway"));
    tour.shoot(&crew, QStringLiteral("crew-window"));
    crew.stop();
    if (!QTest::qWaitFor([&crew] { return !crew.station().isRunning(); }, 10000))
        Tour::fail(QStringLiteral("the crew run did not stop"));
    return 0;
}
