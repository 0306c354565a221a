#pragma once
// One connection to the beacon: opened by name with the chosen line settings, DTR and RTS held
// off, writes queued without blocking, and a close that first lets every byte it was handed
// reach the wire. Nothing here waits: what takes time is reported by a signal.
//
// The name picks what carries the bytes (BeaconDevice): a line inside the program when one is
// plugged in under that name (InProcessLine: the demo beacon, "demo"), else the machine's serial
// port. Jobs, drains and closes behave the same over both.

#include "serial/BeaconDevice.h"
#include "serial/PortSettings.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class InProcessDevice;
class QSerialPort;

class SerialPort : public QObject {
    Q_OBJECT

public:
    // Why an open failed, so the technician can tell a missing adapter from a busy one.
    using OpenFailure = BeaconDevice::OpenFailure;

    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    void setSettings(const PortSettings& settings) { m_settings = settings; }
    const PortSettings& settings() const { return m_settings; }

    // Opens the port with the current settings and discards whatever input was waiting.
    // On failure the port stays closed and failure()/failureReason() say why.
    bool open();
    bool isOpen() const { return m_device && m_device->isOpen(); }
    OpenFailure failure() const { return m_failure; }
    QString failureReason() const { return m_failureReason; }
    // The port is a line inside the program to a simulated beacon, not a serial device.
    bool isInProcess() const;

    // Hands the bytes to the driver without waiting for the wire; false, with
    // writeFailure() saying why, when the port is closed (or closing) or refused them.
    bool write(const QByteArray& bytes);
    QString writeFailure() const { return m_writeFailure; }
    QByteArray readAll();
    qint64 bytesAvailable() const { return isOpen() ? m_device->bytesAvailable() : 0; }

    // True once every byte handed to write() has left Qt's buffer and the driver's queue
    // (never blocks; WriteDrain waits for it).
    bool allSent() const;
    // How long a close waits for a stalled adapter.
    static constexpr std::chrono::milliseconds CloseBound{3000};
    // Closes once everything handed to write() has reached the wire, or after `bound` (a
    // stalled adapter). closed() follows every call: at once when nothing is left to send or
    // the port is closed already, else from the event loop. Every close the tool asks for
    // goes through here, by whoever opened the port.
    void closeWhenSent(std::chrono::milliseconds bound = CloseBound);
    bool isClosing() const { return m_closing; }
    // Closes at once; what has not left yet is lost (tests, and a program that is ending).
    void close();
    // Closes the open port and opens it again with `settings` (nothing may be waiting to be
    // sent). A port that does not open again has lost its connection: connectionLost() says
    // why, as for an unplugged adapter, and the port stays closed.
    bool reopen(const PortSettings& settings);

#ifndef Q_OS_WIN
    // The machine's serial port under the connection, for tests that look at its settings;
    // null while no serial device was opened (or the port is a line inside the program).
    // Qt SerialPort's: not on Windows, where the port is the tool's own.
    const QSerialPort* serialDevice() const;
#endif

Q_SIGNALS:
    void readyRead();
    // Bytes left Qt's buffer for the driver.
    void bytesWritten();
    // A closeWhenSent() has closed the port.
    void closed();
    // The device went away while open (adapter unplugged, the other end hung up). The port
    // has been closed when this is emitted.
    void connectionLost(const QString& reason);
    // The driver refused bytes that write() had accepted (they were sent on later).
    void writeFailed(const QString& reason);

private:
    QString unsupportedSetting() const;
    // The device for the port's name, made on first use and kept: a device is never deleted
    // while one of its signals may still be on the stack.
    BeaconDevice& deviceFor(const QString& portName);
    void adopt(BeaconDevice& device);
    // A close waiting for its bytes looks whether they have left (from bytesWritten, and from
    // a short timer for the driver's queue, which raises no signal).
    void lookBeforeClosing();

    // The machine's serial port (Qt SerialPort's, or the Windows one).
    std::unique_ptr<BeaconDevice> m_serialDevice;
    std::unique_ptr<InProcessDevice> m_inProcessDevice;
    // The one of the two that carries the connection (or carried the last one).
    BeaconDevice* m_device = nullptr;
    QTimer m_closeLook;
    QDeadlineTimer m_closeDeadline;
    PortSettings m_settings;
    OpenFailure m_failure = OpenFailure::None;
    QString m_failureReason;
    QString m_writeFailure;
    bool m_closing = false;
};
