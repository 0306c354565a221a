#pragma once
// The port dialog's door to a built-in demo beacon. The program registers a provider that
// starts the simulated beacon and returns the device path of its pseudo-terminal; while one
// is registered, the dialog offers "Demo beacon (simulated)" beside the machine's ports.
// Nothing is registered where no pseudo-terminals exist, so no entry appears there.

#include <QString>

#include <functional>

class DemoPortHook {
public:
    // Starts the demo beacon if needed and returns the path the tool opens as its COM port;
    // an empty text when the beacon cannot be started.
    using Provider = std::function<QString()>;

    // The entry the port dialog lists for the demo beacon.
    static QString caption();
    // The demo beacon's name in every language, where it is kept (the settings, the service
    // history) and on the command line ("--port demo").
    static QString neutralName() { return QStringLiteral("demo"); }
    // The port as it is kept: neutralName() for the demo beacon's pseudo-terminal (a new one at
    // every run), any other port as it is.
    static QString keptName(const QString& portName);

    // Registers the provider; an empty one withdraws the entry.
    static void setProvider(Provider provider);
    static bool isOffered();

    // Asks the provider for the demo beacon's port and remembers the answer; empty when no
    // provider is registered or the beacon cannot be started.
    static QString portName();
    // The path the provider last returned, so that a dialog opened on that port again shows
    // the demo entry rather than the bare device path.
    static QString lastPortName();
};
