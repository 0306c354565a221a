#pragma once
// The command line's connection to a beacon: the serial port with the beacon's line settings
// (19200 baud, 8N1, no flow control, DTR and RTS off), the line capture that feeds whichever
// session runs, and, for "--port demo", the built-in demo beacon on a pseudo-terminal.

#include "cli/CliContext.h"
#include "serial/LineCapture.h"
#include "serial/SerialPort.h"

#include <QString>

#include <functional>
#include <memory>

class DemoBeacon;

class BeaconLine {
public:
    // The port name that stands for the built-in demo beacon.
    static const QString DemoPort;

    explicit BeaconLine(Console& console);
    ~BeaconLine();

    // Opens `portName` (or starts the demo beacon). False with the reason, for the user, in
    // `reason` (with the "dialout" hint where permission is missing).
    bool open(const QString& portName, QString* reason);
    // open(), telling the user why it failed.
    bool openFor(const QString& portName);
    // Opens the same port again (after a job that ended by letting go of the port).
    bool reopen(QString* reason);
    // Drains what was handed to the port and closes it.
    void close();

    SerialPort& port() { return m_port; }
    // Lines end at CR LF for the MMSI sentences, at LF for the bootloader (the CR then stays
    // in the line); whatever was half received is dropped with the change.
    void listen(const QByteArray& delimiter, std::function<void(const QByteArray&)> handler);

    // The device went away (adapter unplugged) while open.
    bool lost() const { return m_lost; }

private:
    Console& m_console;
    QString m_portName;
    std::unique_ptr<DemoBeacon> m_demo;
    SerialPort m_port;
    LineCapture m_capture;
    bool m_lost = false;
};
