#pragma once
// The port dialog's door to a built-in demo beacon. The program registers a provider that
// starts the simulated beacon and returns the name its line is opened by ("demo"); while one
// is registered, the dialog offers "Demo beacon (simulated)" beside the machine's ports.

#include <QString>

#include <functional>

class DemoPortHook {
public:
    // Starts the demo beacon if needed and returns the name the tool opens as its COM port;
    // an empty text when the beacon cannot be started.
    using Provider = std::function<QString()>;

    // The name a demo beacon's line is opened by: "demo" (on the command line, --port demo).
    // Further demo beacons of the same run are "demo 2", "demo 3", ...
    static inline const QString DemoPort = QStringLiteral("demo");
    // Whether the port of that name is a demo beacon's line, not a device of the machine.
    static bool isDemoPort(const QString& portName);

    // The entry the port dialog lists for the demo beacon.
    static QString caption();
    // The demo beacon's name in every language, where it is kept (the settings, the service
    // history) and on the command line ("--port demo"): the name its line is opened by.
    static QString neutralName() { return DemoPort; }
    // The port as it is kept: a demo beacon's line by its own neutral name ("demo", "demo 2"),
    // any other port as it is.
    static QString keptName(const QString& portName);
    // A port's name as the technician reads it: caption() for a demo beacon's line.
    static QString shownName(const QString& portName);

    // Registers the provider; an empty one withdraws the entry.
    static void setProvider(Provider provider);
    static bool isOffered();

    // Asks the provider for the demo beacon's port and remembers the answer; empty when no
    // provider is registered or the beacon cannot be started.
    static QString portName();
    // The name the provider last returned, so that a dialog opened on that port again shows
    // the demo entry rather than the bare name.
    static QString lastPortName();
};
