#include "app/Startup.h"

#include "demo/DemoBeacon.h"
#include "demo/DemoUpdateFile.h"

#include "history/HistoryLocation.h"
#include "history/HistoryRecorder.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QIcon>

Startup::Startup(const QString& database)
{
    QApplication::setApplicationName(QStringLiteral("Orvalo"));
    // No display name: Qt would append it to every window title ("Orvalo  2.3 — Orvalo").
    QApplication::setOrganizationName(QStringLiteral("Orvalo"));
    QApplication::setQuitOnLastWindowClosed(true);
    // The installed menu entry is named after the application's id; desktops match the windows
    // to it by this name.
    QApplication::setDesktopFileName(QStringLiteral(ORVALO_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/orvalo.png")));

    // A simulated beacon the port dialog offers beside the machine's ports; it starts only
    // when chosen and then serves the whole run.
    m_demoBeacon = std::make_unique<DemoBeacon>();
    m_demoBeacon->offerInPortDialog();

    m_windows = std::make_unique<AppWindows>();
    m_windows->updateWindow.setOfferedUpdateFolder(demoUpdateFileDirectory());
    m_windows->mainWindow.show();
    // After the main window is up: a refused location is told over it.
    startHistory(database);
}

void Startup::startHistory(const QString& database)
{
    MainWindow* window = &m_windows->mainWindow;
    QString error;
    const std::optional<HistoryLocation> location = HistoryLocation::resolve(database, &error);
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
}

Startup::~Startup()
{
    // The windows close their ports before the demo beacon goes, and record their last jobs
    // before the recorder stores what it holds and ends.
    m_windows.reset();
    m_recorder.reset();
}
