#pragma once
// The beacon's end of the cable, as the simulator sees it: what the tool sent, to read, and
// the beacon's answers, to write. Two kinds exist:
//
//   PseudoTerminal          (POSIX) the tool opens the terminal's slave path, /dev/pts/N, like any
//                           serial device; for the tests that need a real pair of ports
//   the demo's in-process line   (demo/InProcessBeaconEnd) the tool opens the line's name, "demo",
//                           and SerialPort finds it inside the program; on every system
//
// Reads never block; readyRead() says that input waits.

#include <QByteArray>
#include <QObject>
#include <QString>

class BeaconTransport : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Makes the beacon's end reachable (a fresh one after close()). False with errorString()
    // on failure.
    virtual bool open() = 0;
    // Pulls the plug: the tool's port sees the device vanish.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The name the tool opens as its port.
    virtual QString portName() const = 0;
    virtual QString errorString() const = 0;

    // Up to maxBytes of what the tool has written; empty when nothing is waiting.
    virtual QByteArray read(qsizetype maxBytes) = 0;
    // The tool has sent bytes that have not been read yet.
    virtual bool hasPendingInput() const = 0;
    virtual void write(const QByteArray& bytes) = 0;

    // readyRead() is emitted while unread input waits, as long as this is on (the default).
    // A reader that takes only part of the input at a time switches it off and reads from a
    // timer instead.
    virtual void setReadNotification(bool enabled) = 0;

Q_SIGNALS:
    void readyRead();
};
