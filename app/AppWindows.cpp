#include "app/AppWindows.h"

#include "history/HistoryRecorder.h"
#include "record/TechnicianSetting.h"
#include "widgets/MessageBoxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

AppWindows::AppWindows()
{
    mainWindow.setPasswordDialogSource([this] { return &passwordDialog(); });
    // Every job ends on the main window's session, with the technician's name kept for the
    // service records.
    mainWindow.session().setTechnicianSource(&TechnicianSetting::load);
    QObject::connect(&mainWindow, &MainWindow::crewRequested, &mainWindow,
                     [this](const ShipMmsis& ships) {
                         CrewWindow& crew = crewWindow();
                         // A crew run keeps its list; an idle window takes the grid's.
                         if (!crew.station().isRunning())
                             crew.setShips(ships);
                         crew.show();
                         crew.raise();
                         crew.activateWindow();
                     });
    QObject::connect(&mainWindow, &MainWindow::updateRequested, &mainWindow,
                     [this](const UpdateRequest& request) { showUpdateWindow(request); });
    QObject::connect(&mainWindow, &MainWindow::historyRequested, &mainWindow,
                     [this] { historyWindow().showHistory(); });
    QObject::connect(&mainWindow, &MainWindow::historyDatabaseRequested, &mainWindow,
                     [this] { historyDatabaseDialog().openWithSetting(); });
}

AppWindows::~AppWindows()
{
    // No answer reaches a window that is going.
    if (m_historyWindow)
        m_historyWindow->setReader(nullptr);
    mainWindow.setHistoryReader(nullptr);
}

AdminPasswordDialog& AppWindows::passwordDialog()
{
    if (!m_passwordDialog)
        m_passwordDialog = std::make_unique<AdminPasswordDialog>(&mainWindow);
    return *m_passwordDialog;
}

UpdateWindow& AppWindows::updateWindow()
{
    if (m_updateWindow)
        return *m_updateWindow;
    m_updateWindow = std::make_unique<UpdateWindow>(&mainWindow);
    UpdateWindow& window = *m_updateWindow;
    window.setSession(mainWindow.session());
    if (!m_offeredUpdateFolder.isEmpty())
        window.setOfferedUpdateFolder(m_offeredUpdateFolder);
    // The main window goes on (the DK road's end, who answers now) once the update window has
    // been closed, by whatever route.
    QObject::connect(&window, &QDialog::finished, &mainWindow,
                     [this] { mainWindow.updateWindowClosed(); });
    // DK-Update flashes the file chosen in the update window.
    QObject::connect(&window, &UpdateWindow::updateFileChanged, &mainWindow,
                     [this](const QString& path) { mainWindow.setUpdateFile(path); });
    return window;
}

HistoryWindow& AppWindows::historyWindow()
{
    if (!m_historyWindow) {
        m_historyWindow = std::make_unique<HistoryWindow>(&mainWindow);
        m_historyWindow->setReader(m_historyReader.get());
    }
    return *m_historyWindow;
}

HistoryDatabaseDialog& AppWindows::historyDatabaseDialog()
{
    if (!m_historyDatabaseDialog)
        m_historyDatabaseDialog = std::make_unique<HistoryDatabaseDialog>(&mainWindow);
    return *m_historyDatabaseDialog;
}

CrewWindow& AppWindows::crewWindow()
{
    if (!m_crewWindow) {
        m_crewWindow = std::make_unique<CrewWindow>();
        m_crewWindow->setHistoryRecorder(m_recorder);
    }
    return *m_crewWindow;
}

void AppWindows::setOfferedUpdateFolder(const QString& folder)
{
    m_offeredUpdateFolder = folder;
    if (m_updateWindow)
        m_updateWindow->setOfferedUpdateFolder(folder);
}

void AppWindows::setHistory(HistoryRecorder* recorder)
{
    m_recorder = recorder;
    mainWindow.session().setRecorder(recorder);
    if (m_crewWindow)
        m_crewWindow->setHistoryRecorder(recorder);
    if (m_historyWindow)
        m_historyWindow->setReader(nullptr);
    mainWindow.setHistoryReader(nullptr);
    m_historyReader.reset();
    if (!recorder)
        return;
    // A shared database knows every bench's jobs; a bench of its own reads its file.
    const HistoryRecorder::Setup& setup = recorder->setup();
    m_historyReader = std::make_unique<HistoryReader>(setup.shared.value_or(setup.local));
    if (m_historyWindow)
        m_historyWindow->setReader(m_historyReader.get());
    mainWindow.setHistoryReader(m_historyReader.get());
}

void AppWindows::openUpdateFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::warning(&mainWindow, QCoreApplication::translate(
                                          "AppWindows", "Cannot read the update file %1: %2")
                                          .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    file.close();
    // No port is opened: the technician connects in the main window first.
    UpdateWindow& window = updateWindow();
    window.setAdmin(false);
    window.setFileOnly(true);
    window.open();
    window.setUpdateFile(path);
}

void AppWindows::showUpdateWindow(const UpdateRequest& request)
{
    UpdateWindow& window = updateWindow();
    window.setAdmin(request.admin);
    window.setFileOnly(false);
    window.open();
}
