#pragma once
// The application's windows. The main window is made first (it is the main form); the others
// are made the first time they are needed, so that the main window appears before anything it
// does not show: the password prompt when admin mode is asked for, the update window when
// File -> Update first asks for it, the service history window and its database choice from the
// File menu, the crew window from File -> "Crew programming…". Once made, each lives until the
// application ends. The update window is a second view of the main window's session: the main
// window asks for it, it is shown window-modal (open(), nothing waits) over the same session and
// its open port, and when it has been closed the main window goes on.

#include "crewwindow/CrewWindow.h"
#include "history/HistoryReader.h"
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

    // The program's service history: the main window's session records each job either window
    // ends there, and the history window and the service record read it. Null: nothing is
    // recorded in this run.
    void setHistory(HistoryRecorder* recorder);
    HistoryReader* historyReader() const { return m_historyReader.get(); }

    // The folder the update window's file dialog starts in while the technician has chosen
    // none (the demo update file's).
    void setOfferedUpdateFolder(const QString& folder);

    // An update file given to the program (orvalo FILE.qxy, a double-click on the file): the
    // update window over the main window with the file chosen, no port opened. A file that
    // cannot be read is told over the main window, and the update window stays closed.
    void openUpdateFile(const QString& path);

    MainWindow mainWindow;

    // The other windows, each made on first use.
    AdminPasswordDialog& passwordDialog();
    UpdateWindow& updateWindow();
    HistoryWindow& historyWindow();
    HistoryDatabaseDialog& historyDatabaseDialog();
    // File -> "Crew programming…"; hidden until asked for.
    CrewWindow& crewWindow();
    // Whether the update window has been made yet.
    bool hasUpdateWindow() const { return m_updateWindow != nullptr; }

private:
    void showUpdateWindow(const UpdateRequest& request);

    // Reads on a thread of its own for the history window and the service record; goes before
    // the windows that listen to it.
    std::unique_ptr<HistoryReader> m_historyReader;
    HistoryRecorder* m_recorder = nullptr;
    QString m_offeredUpdateFolder;
    std::unique_ptr<AdminPasswordDialog> m_passwordDialog;
    std::unique_ptr<UpdateWindow> m_updateWindow;
    std::unique_ptr<HistoryWindow> m_historyWindow;
    std::unique_ptr<HistoryDatabaseDialog> m_historyDatabaseDialog;
    std::unique_ptr<CrewWindow> m_crewWindow;
};
