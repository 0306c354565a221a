#pragma once
// The command line's connection to a beacon: a BeaconSession on the serial port with the
// beacon's line settings (19200 baud, 8N1, no flow control, DTR and RTS off) or, for
// "--port demo", on the built-in demo beacon's line inside the program. The command that opened it
// closes it; the command's jobs run on the session, which records each one's end. Lines end
// at LF for every job.

#include "cli/CliContext.h"
#include "session/BeaconSession.h"

#include <QObject>
#include <QString>

#include <memory>

class DemoBeacon;

class BeaconLine : public QObject {
    Q_OBJECT

public:
    // The port name that stands for the built-in demo beacon.
    static const QString DemoPort;

    explicit BeaconLine(Console& console, QObject* parent = nullptr);
    ~BeaconLine() override;

    // Opens `portName` (or starts the demo beacon). False with the reason, for the user, in
    // `reason` (with the "dialout" hint where permission is missing).
    bool open(const QString& portName, QString* reason);
    // Closes once everything handed to the port has gone out; closed() follows.
    void closeWhenSent();

    // The session on the line: every job of the command runs on it.
    BeaconSession& session() { return m_session; }
    BeaconLink& link() { return m_session.link(); }
    SerialPort& port() { return m_session.port(); }

Q_SIGNALS:
    // The device went away (adapter unplugged) while open; the user has been told.
    void lost();
    // A closeWhenSent() has closed the port.
    void closed();

private:
    Console& m_console;
    std::unique_ptr<DemoBeacon> m_demo;
    BeaconSession m_session;
};
