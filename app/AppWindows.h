#pragma once
// The application's windows, created in start-up order: the main window first (it is the main
// form), then the password prompt and the update window, both hidden, and the service history
// window with its database choice, shown from the File menu. All live until the application
// ends. The hand-over from the main window to the update window goes through here: the main
// window asks once its port is closed, the update window is shown window-modal (open(), nothing
// waits), and when it has been closed the main window goes on.

#include "core/HistoryReader.h"
#include "core/JobHistory.h"
#include "crewwindow/CrewWindow.h"
#include "historywindow/HistoryDatabaseDialog.h"
#include "historywindow/HistoryWindow.h"
#include "mainwindow/AdminPasswordDialog.h"
#include "mainwindow/MainWindow.h"
#include "updatewindow/UpdateWindow.h"

#include <memory>

class HistoryRecorder;

class AppWindows {
public:
    AppWindows();
    ~AppWindows();

    // The program's service history: each job either window ends is recorded there, and the
    // history window and the service record read it. Null: nothing is recorded in this run.
    void setHistory(HistoryRecorder* recorder);
    HistoryReader* historyReader() const { return m_historyReader.get(); }

    // An update file given to the program (orvalo FILE.qxy, a double-click on the file): the
    // update window over the main window with the file chosen, no port opened. A file that
    // cannot be read is told over the main window, and the update window stays closed.
    void openUpdateFile(const QString& path);

    // What was done in this session, for the service record; both windows write to it.
    ServiceJournal journal;
    // Every job either window ends goes into the service history through this one object, which
    // knows what the beacon last reported.
    JobHistory jobHistory;
    MainWindow mainWindow;
    AdminPasswordDialog passwordDialog;
    UpdateWindow updateWindow;
    HistoryWindow historyWindow;
    HistoryDatabaseDialog historyDatabaseDialog;
    // File -> "Crew programming…"; hidden until asked for.
    CrewWindow crewWindow;

private:
    void showUpdateWindow(const UpdateHandOver& handOver);

    // Reads on a thread of its own for the history window and the service record; goes before
    // the windows that listen to it.
    std::unique_ptr<HistoryReader> m_historyReader;
};
