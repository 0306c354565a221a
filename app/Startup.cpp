#include "app/Startup.h"
#include "app/StartupStyle.h"

#include "demo/DemoBeacon.h"
#include "demo/DemoUpdateFile.h"
#include "serial/DemoPortHook.h"

#include "history/HistoryLocation.h"
#include "history/HistoryRecorder.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <functional>

namespace {

// Runs `then` once the watched window has been painted for the first time (after the paint,
// from the event loop): what the window does not show waits until it is on the screen.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> then) : m_then(std::move(then))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_then) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(m_then, {}));
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

Startup::Startup(const QString& database) : m_database(database)
{
    QApplication::setApplicationName(QStringLiteral("Orvalo"));
    // No display name: Qt would append it to every window title ("Orvalo  2.3 — Orvalo").
    QApplication::setOrganizationName(QStringLiteral("Orvalo"));
    QApplication::setQuitOnLastWindowClosed(true);
    // The installed menu entry is named after the application's id; desktops match the windows
    // to it by this name.
    QApplication::setDesktopFileName(QStringLiteral(ORVALO_APP_ID));
    QApplication::setStyle(new StartupStyle);

    m_windows = std::make_unique<AppWindows>();
    // A simulated beacon the port dialog offers beside the machine's ports; it is made and
    // started when first chosen, and then serves the whole run.
    DemoPortHook::setProvider([this] { return demoBeacon().portName(); });
    m_windows->setOfferedUpdateFolder(demoUpdateFileDirectory());
    MainWindow& window = m_windows->mainWindow;
    m_firstPaint = std::make_unique<AfterFirstPaint>(window, [this] { afterFirstPaint(); });
    window.show();
}

DemoBeacon& Startup::demoBeacon()
{
    if (!m_demoBeacon)
        m_demoBeacon = std::make_unique<DemoBeacon>();
    return *m_demoBeacon;
}

void Startup::afterFirstPaint()
{
    // The window icon: decoding its 256-pixel image would delay the first paint by as much as
    // the main window's own controls take. The decoded image becomes the icon's pixmap in
    // place, without a second copy of its 256 KiB.
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(StartupStyle::readPng(QStringLiteral(":/icons/orvalo.png")))));
    startHistory();
}

void Startup::startHistory()
{
    m_historyStarted = true;
    MainWindow* window = &m_windows->mainWindow;
    QString error;
    const std::optional<HistoryLocation> location = HistoryLocation::resolve(m_database, &error);
    if (!location) {
        // The jobs on the beacon run all the same; they are only not remembered in this run.
        Dialogs::warning(window,
                         QCoreApplication::translate("Startup", "The service history is not "
                                                                "recorded in this run: %1")
                             .arg(error));
        return;
    }
    m_recorder = std::make_unique<HistoryRecorder>(HistoryRecorder::Setup::forLocation(*location));
    m_windows->setHistory(m_recorder.get());
    // Both are told once per spell: the entries wait and are written or sent later.
    QObject::connect(m_recorder.get(), &HistoryRecorder::unreachable, window,
                     [window](const QString&, const QString&) {
                         Dialogs::messageBox(
                             window,
                             QCoreApplication::translate(
                                 "Startup", "History database unreachable: entries are kept on "
                                            "this computer and sent later."),
                             QCoreApplication::translate("Startup", "Service history"),
                             QMessageBox::Information);
                     });
    QObject::connect(m_recorder.get(), &HistoryRecorder::problem, window,
                     [window](const QString& message) { Dialogs::warning(window, message); });
    // The first search of the history window finds its connection open and its schema checked.
    if (HistoryReader* reader = m_windows->historyReader())
        reader->openAhead();
}

Startup::~Startup()
{
    DemoPortHook::setProvider({});
    // The windows close their ports before the demo beacon goes, and record their last jobs
    // before the recorder stores what it holds and ends.
    m_windows.reset();
    m_recorder.reset();
}
