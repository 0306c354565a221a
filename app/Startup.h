#pragma once
// Everything the program does at start-up before its message loop: the application's names
// and icon, the demo beacon offered in the port dialog, the
// service history's recorder, and the three windows in their order, the main window shown. The
// program and the start-up benchmark both start up through here.

#include "app/AppWindows.h"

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
    // The program's one recorder; null when the history's location was refused.
    HistoryRecorder* recorder() const { return m_recorder.get(); }

private:
    void startHistory(const QString& database);

    // Declared before the windows so that it outlives every port that may be open on it.
    std::unique_ptr<DemoBeacon> m_demoBeacon;
    // Outlives the windows, which record into it until they go.
    std::unique_ptr<HistoryRecorder> m_recorder;
    std::unique_ptr<AppWindows> m_windows;
};
