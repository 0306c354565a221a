#pragma once
// One serial connection to the beacon: opened by name with the chosen line settings, DTR and
// RTS held off, writes queued without blocking, and a close that first lets every byte it was
// handed reach the wire. Nothing here waits: what takes time is reported by a signal.

#include "serial/PortSettings.h"
#include "serial/SerialDevice.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class SerialPort : public QObject {
    Q_OBJECT

public:
    // Why an open failed, so the technician can tell a missing adapter from a busy one.
    enum class OpenFailure { None, NotFound, InUse, NoPermission, UnsupportedSetting, Other };

    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    void setSettings(const PortSettings& settings) { m_settings = settings; }
    const PortSettings& settings() const { return m_settings; }

    // Opens the port with the current settings and discards whatever input was waiting.
    // On failure the port stays closed and failure()/failureReason() say why.
    bool open();
    bool isOpen() const { return m_device->isOpen(); }
    OpenFailure failure() const { return m_failure; }
    QString failureReason() const { return m_failureReason; }

    // Hands the bytes to the driver without waiting for the wire; false, with
    // writeFailure() saying why, when the port is closed (or closing) or refused them.
    bool write(const QByteArray& bytes);
    QString writeFailure() const { return m_writeFailure; }
    QByteArray readAll();
    qint64 bytesAvailable() const { return m_device->bytesAvailable(); }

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

    // The line as the driver has it now, for tests that look at its settings.
    PortSettings lineInUse() const { return m_device->lineInUse(); }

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
    void fail(OpenFailure failure, const QString& reason);
    QString unsupportedSetting() const;
    void onDeviceFailed();
    // A close waiting for its bytes looks whether they have left (from bytesWritten, and from
    // a short timer for the driver's queue, which raises no signal).
    void lookBeforeClosing();

    std::unique_ptr<SerialDevice> m_device;
    QTimer m_closeLook;
    QDeadlineTimer m_closeDeadline;
    PortSettings m_settings;
    OpenFailure m_failure = OpenFailure::None;
    QString m_failureReason;
    QString m_writeFailure;
    bool m_closing = false;
};
