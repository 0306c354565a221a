/*
 * Adapts one QSerialPort to the SerialDevice interface; open state and waiting byte count are
 * asked of the port on each call, so no second copy can go stale.
 */
#pragma once
// The serial device over Qt SerialPort (Linux, and wherever Qt SerialPort is at hand).

#include "serial/SerialDevice.h"

#include <QSerialPort>

class QtSerialDevice : public SerialDevice {
    Q_OBJECT

public:
    QtSerialDevice();
    ~QtSerialDevice() override;

    bool open(const PortSettings& settings) override;
    bool isOpen() const override { return m_port.isOpen(); }
    PortSettings lineInUse() const override;
    void dropModemLines() override;
    void discardInput() override;
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    qint64 bytesAvailable() const override { return m_port.bytesAvailable(); }
    bool allSent() const override;
    void flush() override;
    void close() override;

private:
    void onErrorOccurred(QSerialPort::SerialPortError error);

    // Held by value: the port lives exactly as long as this object.
    QSerialPort m_port;
    bool m_opening = false;
};
