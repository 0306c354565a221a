#pragma once
// Everything the program does at start-up before its message loop: the application's names,
// the main window shown, and the demo beacon offered in the port dialog (the beacon itself is
// made when it is first chosen). Once the main window has been painted, the window icon and the
// service history follow: its location, its recorder, and its reader's connection opened ahead
// of the first search; a location that is refused is told over the main window then. The other
// windows are made on first use (AppWindows). The program and the start-up benchmark both start
// up through here.

#include "app/AppWindows.h"

#include <QObject>

#include <memory>

class DemoBeacon;
class HistoryRecorder;

class Startup {
public:
    // Needs the QApplication to exist already. `database`: the program's --database argument
    // (empty: the environment, the setting, or the default file).
    explicit Startup(const QString& database = QString());
    ~Startup();

    AppWindows& windows() { return *m_windows; }
    // The program's one recorder, once the main window has been painted; null before, and when
    // the history's location was refused.
    HistoryRecorder* recorder() const { return m_recorder.get(); }
    // Whether the history has been started (the main window has been painted).
    bool historyStarted() const { return m_historyStarted; }

private:
    // The window icon and the service history.
    void afterFirstPaint();
    void startHistory();
    DemoBeacon& demoBeacon();

    QString m_database;
    bool m_historyStarted = false;
    // Declared before the windows so that it outlives every port that may be open on it.
    std::unique_ptr<DemoBeacon> m_demoBeacon;
    // Outlives the windows, which record into it until they go.
    std::unique_ptr<HistoryRecorder> m_recorder;
    std::unique_ptr<AppWindows> m_windows;
    // Watches the main window for its first paint.
    std::unique_ptr<QObject> m_firstPaint;
};
