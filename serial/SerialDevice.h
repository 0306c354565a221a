#pragma once
// The operating system's side of one serial connection: Qt SerialPort on Linux
// (QtSerialDevice), the Win32 communications API on Windows (ComPort); CMake builds the one
// that fits. SerialPort holds one and keeps the tool's rules on top: what each failure is
// called, the drain before a close. Nothing here blocks: arrivals and completed writes are
// signals from the event loop.

#include "serial/PortSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class SerialDevice : public QObject {
    Q_OBJECT

public:
    enum class Failure { None, NotFound, Refused, UnsupportedSetting, Write, Read, Vanished, Other };

    using QObject::QObject;

    // Opens the port with the line settings. False, with failure() and failureText(), when
    // the system refuses; Refused covers both "no permission" and "in use", which only the
    // caller can tell apart.
    virtual bool open(const PortSettings& settings) = 0;
    virtual bool isOpen() const = 0;
    // The line as the driver has it now: a setting it silently replaced shows here.
    virtual PortSettings lineInUse() const = 0;
    // DTR and RTS off. Devices without modem lines (a pseudo-terminal, some adapters) refuse
    // the request; the connection works without it.
    virtual void dropModemLines() = 0;
    // Throws away what arrived and was not read.
    virtual void discardInput() = 0;

    // Queues the bytes and hands the driver what it takes now; false when the system refused.
    virtual bool write(const QByteArray& bytes) = 0;
    virtual QByteArray readAll() = 0;
    virtual qint64 bytesAvailable() const = 0;
    // True once nothing handed to write() waits any more, neither here nor in the driver's
    // output queue (never blocks).
    virtual bool allSent() const = 0;
    // Hands the driver what it takes at once; a program that ends calls it before close().
    virtual void flush() = 0;
    // Closes at once; what has not left yet is lost.
    virtual void close() = 0;

    Failure failure() const { return m_failure; }
    QString failureText() const { return m_failureText; }
    void clearFailure();

Q_SIGNALS:
    void readyRead();
    // Bytes left our buffer for the driver.
    void bytesWritten();
    // Something went wrong while the port was open (a refused write, a failing read, a
    // vanished adapter); failure() and failureText() say what.
    void failed();

protected:
    void setFailure(Failure failure, const QString& text);

private:
    Failure m_failure = Failure::None;
    QString m_failureText;
};

// The device that fits this system.
std::unique_ptr<SerialDevice> makeSerialDevice();
