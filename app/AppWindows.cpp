#include "app/AppWindows.h"

#include "history/HistoryRecorder.h"
#include "record/TechnicianSetting.h"
#include "widgets/MessageBoxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

AppWindows::AppWindows()
    : passwordDialog(&mainWindow), updateWindow(&mainWindow), historyWindow(&mainWindow),
      historyDatabaseDialog(&mainWindow)
{
    mainWindow.setPasswordDialog(&passwordDialog);
    mainWindow.setJournal(&journal);
    updateWindow.setJournal(&journal);
    jobHistory.setTechnicianSource(&TechnicianSetting::load);
    mainWindow.setJobHistory(&jobHistory);
    updateWindow.setJobHistory(&jobHistory);
    QObject::connect(&mainWindow, &MainWindow::crewRequested, &mainWindow,
                     [this](const ShipMmsis& ships) {
                         // A crew run keeps its list; an idle window takes the grid's.
                         if (!crewWindow.station().isRunning())
                             crewWindow.setShips(ships);
                         crewWindow.show();
                         crewWindow.raise();
                         crewWindow.activateWindow();
                     });
    QObject::connect(&mainWindow, &MainWindow::updateRequested, &mainWindow,
                     [this](const UpdateHandOver& handOver) { showUpdateWindow(handOver); });
    // The main window goes on (the DK road's end, its port again) once the update window has
    // been closed, by whatever route.
    QObject::connect(&updateWindow, &QDialog::finished, &mainWindow,
                     [this] { mainWindow.updateWindowClosed(); });
    QObject::connect(&mainWindow, &MainWindow::historyRequested, &historyWindow,
                     &HistoryWindow::showHistory);
    QObject::connect(&mainWindow, &MainWindow::historyDatabaseRequested, &historyDatabaseDialog,
                     &HistoryDatabaseDialog::openWithSetting);
    // DK-Update flashes the file chosen in the update window.
    QObject::connect(
        &updateWindow, &UpdateWindow::updateFileChanged, &mainWindow,
        [this](const QString& path) { mainWindow.setUpdateFileChosen(!path.isEmpty()); });
}

AppWindows::~AppWindows()
{
    // No answer reaches a window that is going.
    historyWindow.setReader(nullptr);
    mainWindow.setHistoryReader(nullptr);
}

void AppWindows::setHistory(HistoryRecorder* recorder)
{
    jobHistory.setRecorder(recorder);
    crewWindow.setHistoryRecorder(recorder);
    historyWindow.setReader(nullptr);
    mainWindow.setHistoryReader(nullptr);
    m_historyReader.reset();
    if (!recorder)
        return;
    // A shared database knows every bench's jobs; a bench of its own reads its file.
    const HistoryRecorder::Setup& setup = recorder->setup();
    m_historyReader = std::make_unique<HistoryReader>(setup.shared.value_or(setup.local));
    historyWindow.setReader(m_historyReader.get());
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
    // Nothing is handed over: the technician connects in the main window first.
    updateWindow.setDkUpdate(nullptr);
    updateWindow.setPortName(QString());
    updateWindow.setAdmin(false);
    updateWindow.setSoftwareVersion(QString());
    updateWindow.setFileOnly(true);
    updateWindow.open();
    updateWindow.setUpdateFile(path);
}

void AppWindows::showUpdateWindow(const UpdateHandOver& handOver)
{
    updateWindow.setDkUpdate(handOver.dkUpdate);
    updateWindow.setPortName(handOver.portName);
    updateWindow.setAdmin(handOver.admin);
    updateWindow.setSoftwareVersion(handOver.softwareVersion);
    updateWindow.setFileOnly(false);
    updateWindow.open();
}
