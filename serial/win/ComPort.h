#pragma once
// A COM port through the Win32 communications API, without Qt SerialPort. The port is opened
// as "\\.\COMn" for overlapped I/O; one read and at most one write are always under way, and
// their completion events are watched by QWinEventNotifier, so nothing here ever waits.
//
// A read completes as soon as a byte arrives without waiting for comm events (which Wine's COM
// ports on a pseudo-terminal never report): with no read timeouts set, a read of one byte ends
// with the first byte, and the bytes that came with it are then taken at once by a read of as
// many as the driver holds (ClearCommError's cbInQue). Windows' "return with what has arrived"
// read timeouts would save the second read, but under Wine such a read that is under way when
// the port writes never ends, though the bytes reach its buffer.

#include "serial/BeaconDevice.h"

#include <QByteArray>

#include <windows.h>

class QWinEventNotifier;

class ComPort : public BeaconDevice {
    Q_OBJECT

public:
    // The most one read takes of what the driver holds.
    static constexpr DWORD ReadChunk = 4096;

    explicit ComPort(QObject* parent = nullptr);
    ~ComPort() override;

    bool open(const PortSettings& settings) override;
    bool isOpen() const override { return m_handle != INVALID_HANDLE_VALUE; }
    void close() override;

    bool write(const QByteArray& bytes, QString* reason) override;
    QByteArray readAll() override;
    qint64 bytesAvailable() const override { return m_received.size(); }
    bool allSent() const override;

    // The line as the driver has it now: a setting it silently replaced shows here.
    PortSettings lineInUse() const;

private:
    bool configureLine(const PortSettings& settings);
    // DTR and RTS off also on drivers that raised them at open; a port without modem lines
    // refuses, which does no harm.
    void dropModemLines();
    void startRead();
    void onReadDone();
    bool startWrite(QString* reason);
    void onWriteDone();
    // A read that failed while open: the adapter went away. Closes and says so.
    void lose(DWORD error);

    HANDLE m_handle = INVALID_HANDLE_VALUE;
    QString m_portName;
    OVERLAPPED m_readState{};
    OVERLAPPED m_writeState{};
    QWinEventNotifier* m_readDone = nullptr;
    QWinEventNotifier* m_writeDone = nullptr;
    bool m_reading = false;
    bool m_writing = false;
    // The buffer the running read fills, and what arrived and was not read yet.
    QByteArray m_readBuffer;
    QByteArray m_received;
    // The bytes the running write hands over (kept alive until it completes), and those
    // queued behind it.
    QByteArray m_sending;
    QByteArray m_queued;
};
