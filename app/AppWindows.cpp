#include "app/AppWindows.h"

AppWindows::AppWindows() : Form_Passwort(&Form_Main), Form_BootL(&Form_Main)
{
    Form_Main.setPasswordPrompt(&Form_Passwort);
    Form_Main.setJournal(&journal);
    Form_BootL.setJournal(&journal);
    // Direct: the main window waits in its hand-over until the update window is closed.
    QObject::connect(
        &Form_Main, &TForm_Main::updateRequested, &Form_Main,
        [this](const UpdateHandOver& handOver) { showUpdateWindow(handOver); },
        Qt::DirectConnection);
}

void AppWindows::showUpdateWindow(const UpdateHandOver& handOver)
{
    Form_BootL.setDK_Update(handOver.dkUpdate);
    Form_BootL.setCOM_Port(handOver.portName);
    Form_BootL.setAdmin(handOver.admin);
    Form_BootL.setSWver(handOver.softwareVersion);
    Form_BootL.exec();
    Form_Main.updateWindowClosed(Form_BootL.updateConfirmed());
}
