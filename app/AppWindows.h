#pragma once
// The application's three windows, created in start-up order: the main window first (it is
// the main form), then the password prompt and the update window, both hidden. All three
// live until the application ends. The hand-over from the main window to the update window
// goes through here: the main window asks once its port is closed, the update window is shown
// window-modal (open(), nothing waits), and when it has been closed the main window goes on.

#include "crewwindow/CrewWindow.h"
#include "mainwindow/AdminPasswordDialog.h"
#include "mainwindow/MainWindow.h"
#include "updatewindow/UpdateWindow.h"

class AppWindows {
public:
    AppWindows();

    // What was done in this session, for the service record; both windows write to it.
    ServiceJournal journal;
    MainWindow mainWindow;
    AdminPasswordDialog passwordDialog;
    UpdateWindow updateWindow;
    // File -> "Crew programming…"; hidden until asked for.
    CrewWindow crewWindow;

private:
    void showUpdateWindow(const UpdateHandOver& handOver);
};
