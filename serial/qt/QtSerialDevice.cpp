/*
 * Drives a QSerialPort and turns its errors into the stored failure. A failed open() or a write
 * refused at once is told by the return value, while errors that Qt signals on an open port pass
 * through onErrorOccurred(), which stores the failure and emits failed(). m_opening silences that
 * path while open() and dropModemLines() run. open() does not compare what the driver took with
 * the request; lineInUse() gives the settings to compare.
 */
#include "serial/qt/QtSerialDevice.h"

#include "serial/qt/WireDrain.h"

namespace {

// Values outside 5 to 8 also become 8: a request for 4 is set as 8, and lineInUse() then reports
// 8.
QSerialPort::DataBits toDataBits(int bits)
{
    switch (bits) {
    case 5:
        return QSerialPort::Data5;
    case 6:
        return QSerialPort::Data6;
    case 7:
        return QSerialPort::Data7;
    default:
        return QSerialPort::Data8;
    }
}

} // namespace

std::unique_ptr<SerialDevice> makeSerialDevice()
{
    return std::make_unique<QtSerialDevice>();
}

QtSerialDevice::QtSerialDevice()
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialDevice::readyRead);
    connect(&m_port, &QSerialPort::bytesWritten, this, &SerialDevice::bytesWritten);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialDevice::onErrorOccurred);
}

QtSerialDevice::~QtSerialDevice()
{
    // Without a flush() before it, bytes still in Qt's buffer are dropped here.
    close();
}

bool QtSerialDevice::open(const PortSettings& settings)
{
    clearFailure();
    m_opening = true;
    m_port.setPortName(settings.portName);
    m_port.setBaudRate(settings.baudRate);
    m_port.setDataBits(toDataBits(settings.dataBits));
    // The casts rely on PortSettings.h using Qt's own numbers, such as 2 for even parity.
    m_port.setParity(QSerialPort::Parity(settings.parity));
    m_port.setStopBits(QSerialPort::StopBits(settings.stopBits));
    m_port.setFlowControl(QSerialPort::FlowControl(settings.flowControl));
    const bool opened = m_port.open(QIODevice::ReadWrite);
    m_opening = false;
    if (opened)
        return true;
    // Code and text are read first, because clearError() resets both.
    const QSerialPort::SerialPortError error = m_port.error();
    const QString systemText = m_port.errorString();
    m_port.clearError();
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        setFailure(Failure::NotFound, systemText);
        break;
    case QSerialPort::PermissionError:
        setFailure(Failure::Refused, systemText);
        break;
    case QSerialPort::UnsupportedOperationError:
        setFailure(Failure::UnsupportedSetting, systemText);
        break;
    default:
        setFailure(Failure::Other, systemText);
        break;
    }
    return false;
}

PortSettings QtSerialDevice::lineInUse() const
{
    PortSettings line;
    line.portName = m_port.portName();
    line.baudRate = m_port.baudRate();
    line.dataBits = int(m_port.dataBits());
    line.parity = Parity(m_port.parity());
    line.stopBits = StopBits(m_port.stopBits());
    line.flowControl = FlowControl(m_port.flowControl());
    return line;
}

void QtSerialDevice::dropModemLines()
{
    // A device without modem lines may refuse these calls. With the flag set, the error is ignored
    // and then cleared, and the port stays open.
    m_opening = true;
    m_port.setDataTerminalReady(false);
    m_port.setRequestToSend(false);
    m_port.clearError();
    m_opening = false;
}

void QtSerialDevice::discardInput()
{
    m_port.clear(QSerialPort::Input);
    m_port.clearError();
}

bool QtSerialDevice::write(const QByteArray& bytes)
{
    // Cleared first, so the check at the end sees only a failure from this write.
    clearFailure();
    if (m_port.write(bytes) != bytes.size()) {
        setFailure(Failure::Write, m_port.errorString());
        m_port.clearError();
        return false;
    }
    // Qt sends queued bytes only from its event loop: the driver gets what it takes now, the
    // rest follows from the event loop.
    m_port.flush();
    // A refusal during the flush was reported through onErrorOccurred().
    return failure() == Failure::None && m_port.isOpen();
}

QByteArray QtSerialDevice::readAll()
{
    return m_port.isOpen() ? m_port.readAll() : QByteArray();
}

bool QtSerialDevice::allSent() const
{
    if (!m_port.isOpen())
        return true;
    // Bytes move from Qt's buffer to the driver's queue, so both must be empty.
    return m_port.bytesToWrite() == 0 && outputQueueEmpty(m_port.handle());
}

void QtSerialDevice::flush()
{
    if (m_port.isOpen())
        m_port.flush();
}

void QtSerialDevice::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

void QtSerialDevice::onErrorOccurred(QSerialPort::SerialPortError error)
{
    if (m_opening || !m_port.isOpen())
        return;
    // A vanished device shows up as a resource error, or as a failing read once the other end
    // hung up.
    Failure failure = Failure::None;
    if (error == QSerialPort::WriteError)
        failure = Failure::Write;
    else if (error == QSerialPort::ResourceError)
        failure = Failure::Vanished;
    else if (error == QSerialPort::ReadError)
        failure = Failure::Read;
    else
        return;
    setFailure(failure, m_port.errorString());
    m_port.clearError();
    // A write error leaves the port open; a vanished device or failed read closes it before
    // failed(), so slots find it closed.
    if (failure != Failure::Write)
        m_port.close();
    Q_EMIT failed();
}
