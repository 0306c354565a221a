#pragma once
// A serial port of the machine through Qt SerialPort: opened by name with the chosen line
// settings (read back, so a setting the driver silently replaced does not pass), DTR and RTS
// held off, input waiting from before discarded. Writes go to the driver from the event loop;
// the driver's output queue is read without blocking (WireDrain).

#include "serial/BeaconDevice.h"

#include <QSerialPort>

class SerialDevice : public BeaconDevice {
    Q_OBJECT

public:
    explicit SerialDevice(QObject* parent = nullptr);
    // A program that ends with bytes still queued hands the driver what it takes at once and
    // lets the rest go.
    ~SerialDevice() override;

    bool open(const PortSettings& settings) override;
    bool isOpen() const override { return m_port.isOpen(); }
    void close() override;

    bool write(const QByteArray& bytes, QString* reason) override;
    QByteArray readAll() override;
    qint64 bytesAvailable() const override { return m_port.bytesAvailable(); }
    bool allSent() const override;

    // The port itself, for tests that look at its settings or its handle.
    const QSerialPort& port() const { return m_port; }

private:
    void fail(OpenFailure failure, const QString& reason);
    void onErrorOccurred(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QString m_portName;
    // A refusal the driver reported while write() flushed.
    QString m_flushFailure;
    bool m_opening = false;
};
