#pragma once
// One serial connection to the beacon: opened by name with the chosen line settings, DTR and
// RTS held off, writes queued without blocking, and a close that first puts every byte it was
// handed on the wire.

#include "serial/PortSettings.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>

#include <chrono>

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
    bool isOpen() const { return m_port.isOpen(); }
    OpenFailure failure() const { return m_failure; }
    QString failureReason() const { return m_failureReason; }

    // Hands the bytes to the driver without waiting for the wire; false, with
    // writeFailure() saying why, when the port is closed or refused them.
    bool write(const QByteArray& bytes);
    QString writeFailure() const { return m_writeFailure; }
    // Waits until every byte handed to write() has left Qt's buffer and the driver's queue, at
    // most `bound`. For a write the protocol follows with a pause or a wait: the beacon must
    // have the bytes before the time it needs starts. False when the bound ran out.
    bool waitUntilSent(std::chrono::milliseconds bound = std::chrono::milliseconds(3000));
    QByteArray readAll();
    qint64 bytesAvailable() const { return m_port.bytesAvailable(); }

    // True once every byte handed to write() has left Qt's buffer and the driver's queue.
    bool allSent() const;
    // Writes out what is still buffered, waits for the driver to empty its queue (at most
    // `bound` in all), then closes. Every close of the tool goes through here.
    void finishAndClose(std::chrono::milliseconds bound = std::chrono::milliseconds(3000));

    // The underlying port, for tests that need to look at its settings.
    const QSerialPort& device() const { return m_port; }

Q_SIGNALS:
    void readyRead();
    // The device went away while open (adapter unplugged, the other end hung up). The port
    // has been closed when this is emitted.
    void connectionLost(const QString& reason);
    // The driver refused bytes that write() had accepted (they were sent on later).
    void writeFailed(const QString& reason);

private:
    void fail(OpenFailure failure, const QString& reason);
    QString unsupportedSetting() const;
    void onErrorOccurred(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    PortSettings m_settings;
    OpenFailure m_failure = OpenFailure::None;
    QString m_failureReason;
    QString m_writeFailure;
    bool m_opening = false;
};
