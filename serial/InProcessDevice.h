#pragma once
// The tool's end of an InProcessLine, as SerialPort opens it in place of a serial device when
// a line is plugged in under the port's name. Writes go on the wire at once (there is no
// driver's buffer to fill), bytesWritten() follows from the event loop as from a port, and
// allSent() comes true when the last byte has arrived at the beacon: the pause after a write
// starts then, as over a cable.
//
// The line runs at the beacon's 19200 baud whatever line settings the port was given.

#include "serial/BeaconDevice.h"

#include <QPointer>

class InProcessLine;

class InProcessDevice : public BeaconDevice {
    Q_OBJECT

public:
    explicit InProcessDevice(QObject* parent = nullptr);
    ~InProcessDevice() override;

    // The line the next open() connects to; a device open on another line is closed first.
    void setLine(InProcessLine* line);
    InProcessLine* line() const { return m_line; }

    bool open(const PortSettings& settings) override;
    bool isOpen() const override { return m_open; }
    void close() override;

    bool write(const QByteArray& bytes, QString* reason) override;
    QByteArray readAll() override;
    qint64 bytesAvailable() const override;
    bool allSent() const override;

private:
    void onUnplugged();

    QPointer<InProcessLine> m_line;
    bool m_open = false;
    // The line was pulled out while open; connectionLost() is on its way.
    bool m_lossToTell = false;
};
