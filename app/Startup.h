#pragma once
// Everything the program does at start-up before its message loop: the application's names
// and icon, the demo beacon offered in the port dialog (where pseudo-terminals exist), and the
// three windows in their order, the main window shown. The program and the start-up benchmark
// both start up through here.

#include "app/AppWindows.h"

#include <memory>

class DemoBeacon;

class Startup {
public:
    // Needs the QApplication to exist already.
    Startup();
    ~Startup();

    AppWindows& windows() { return *m_windows; }

private:
    // Declared before the windows so that it outlives every port that may be open on it.
    std::unique_ptr<DemoBeacon> m_demoBeacon;
    std::unique_ptr<AppWindows> m_windows;
};
