#include "app/AppWindows.h"

AppWindows::AppWindows() : passwordDialog(&mainWindow), updateWindow(&mainWindow)
{
    mainWindow.setPasswordDialog(&passwordDialog);
    mainWindow.setJournal(&journal);
    updateWindow.setJournal(&journal);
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
    // DK-Update flashes the file chosen in the update window.
    QObject::connect(
        &updateWindow, &UpdateWindow::updateFileChanged, &mainWindow,
        [this](const QString& path) { mainWindow.setUpdateFileChosen(!path.isEmpty()); });
}

void AppWindows::showUpdateWindow(const UpdateHandOver& handOver)
{
    updateWindow.setDkUpdate(handOver.dkUpdate);
    updateWindow.setPortName(handOver.portName);
    updateWindow.setAdmin(handOver.admin);
    updateWindow.setSoftwareVersion(handOver.softwareVersion);
    updateWindow.open();
}
