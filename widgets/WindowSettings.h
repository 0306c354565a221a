#pragma once
// What the windows remember between runs, kept beside the admin password in the user's
// settings (organisation and application "Orvalo"): the port last opened with its line
// settings, offered first in the next port dialog, and where each window stood and how big it
// was.

#include "serial/PortSettings.h"

#include <optional>

class QString;
class QWidget;

class WindowSettings {
public:
    // The keys under which each window's place is kept.
    static constexpr char MainWindowKey[] = "MainWindow";
    static constexpr char UpdateWindowKey[] = "UpdateWindow";
    static constexpr char CrewWindowKey[] = "CrewWindow";

    // The port last opened; nothing when none was kept. The demo beacon comes back as
    // DemoPortHook::neutralName(), whatever the language it was chosen in. A value that no port dialog could have
    // chosen (a settings file edited by hand) falls back to the tool's default line setting.
    static std::optional<PortSettings> lastPort();
    // Keeps the port just opened; false when the settings could not be written.
    static bool storeLastPort(const PortSettings& settings);

    // Keeps the window's size and place under `windowKey`.
    static bool storeGeometry(const QWidget& window, const char* windowKey);
    // Gives the window its kept size and place, but only where a screen still shows it (a
    // monitor may have gone since); false when nothing was restored.
    static bool restoreGeometry(QWidget& window, const char* windowKey);
};
