#include "app/AppWindows.h"

AppWindows::AppWindows() : passwordDialog(&mainWindow), updateWindow(&mainWindow)
{
    mainWindow.setPasswordDialog(&passwordDialog);
    mainWindow.setJournal(&journal);
    updateWindow.setJournal(&journal);
    // DK-Update flashes the file chosen in the update window.
    QObject::connect(
        &updateWindow, &UpdateWindow::updateFileChanged, &mainWindow,
        [this](const QString& path) { mainWindow.setUpdateFileChosen(!path.isEmpty()); });
    // Direct: the main window waits in its hand-over until the update window is closed.
    QObject::connect(
        &mainWindow, &MainWindow::updateRequested, &mainWindow,
        [this](const UpdateHandOver& handOver) { showUpdateWindow(handOver); },
        Qt::DirectConnection);
}

void AppWindows::showUpdateWindow(const UpdateHandOver& handOver)
{
    updateWindow.setDkUpdate(handOver.dkUpdate);
    updateWindow.setPortName(handOver.portName);
    updateWindow.setAdmin(handOver.admin);
    updateWindow.setSoftwareVersion(handOver.softwareVersion);
    updateWindow.exec();
    mainWindow.updateWindowClosed(updateWindow.updateConfirmed());
}
