#pragma once
// What carries the bytes between the tool and one beacon: a serial port (SerialDevice), or the
// tool's end of a cable inside the program to a simulated beacon (InProcessDevice). SerialPort
// picks one by the port's name when it opens and hides which it is from everyone else, so the
// jobs, the drain and the close behave alike over both.
//
// Nothing here blocks. Bytes handed to write() are on their way when it returns; bytesWritten()
// follows from the event loop once they have left the program's buffer, and allSent() tells
// when the last of them has left the driver for the wire.

#include "serial/PortSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class BeaconDevice : public QObject {
    Q_OBJECT

public:
    // Why an open failed, so the technician can tell a missing adapter from a busy one.
    enum class OpenFailure { None, NotFound, InUse, NoPermission, UnsupportedSetting, Other };

    using QObject::QObject;

    // Opens with these settings and discards whatever input was waiting. On failure the device
    // stays closed and failure()/failureReason() say why.
    virtual bool open(const PortSettings& settings) = 0;
    virtual bool isOpen() const = 0;
    // Closes at once; bytes not yet handed to the driver are lost.
    virtual void close() = 0;

    // Hands the bytes on without waiting for the wire; false with the reason when refused.
    virtual bool write(const QByteArray& bytes, QString* reason) = 0;
    virtual QByteArray readAll() = 0;
    virtual qint64 bytesAvailable() const = 0;
    // True once every byte handed to write() has left for the wire (or the device cannot tell).
    virtual bool allSent() const = 0;

    OpenFailure failure() const { return m_failure; }
    QString failureReason() const { return m_failureReason; }

Q_SIGNALS:
    void readyRead();
    // Bytes left the program's buffer for the driver.
    void bytesWritten();
    // The device went away while open; it has been closed when this is emitted.
    void connectionLost(const QString& reason);
    // The driver refused bytes that write() had accepted.
    void writeFailed(const QString& reason);

protected:
    void setFailure(OpenFailure failure, const QString& reason)
    {
        m_failure = failure;
        m_failureReason = reason;
    }

private:
    OpenFailure m_failure = OpenFailure::None;
    QString m_failureReason;
};
