#include "serial/SerialDevice.h"

#include "serial/WireDrain.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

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

// The device path the system uses for a port name ("COM3" stays as it is on Windows).
QString devicePath(const QString& portName)
{
#ifdef Q_OS_UNIX
    if (!portName.startsWith(QLatin1Char('/')))
        return QStringLiteral("/dev/") + portName;
#endif
    return portName;
}

bool lacksPermission(const QString& portName)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(devicePath(portName));
    return ::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES;
#else
    Q_UNUSED(portName);
    return false;
#endif
}

// On Linux serial devices belong to the group "dialout".
QString permissionHint()
{
#ifdef Q_OS_LINUX
    return QCoreApplication::translate("SerialPort",
                                       "\nAdd your user to the group \"dialout\" (sudo usermod "
                                       "-aG dialout $USER), then log in again.");
#else
    return {};
#endif
}

} // namespace

SerialDevice::SerialDevice(QObject* parent) : BeaconDevice(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &BeaconDevice::readyRead);
    connect(&m_port, &QSerialPort::bytesWritten, this, &BeaconDevice::bytesWritten);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialDevice::onErrorOccurred);
}

SerialDevice::~SerialDevice()
{
    if (m_port.isOpen()) {
        m_port.flush();
        m_port.close();
    }
}

void SerialDevice::fail(OpenFailure failure, const QString& reason)
{
    setFailure(failure, reason);
    if (m_port.isOpen())
        m_port.close();
}

bool SerialDevice::open(const PortSettings& settings)
{
    setFailure(OpenFailure::None, QString());
    if (m_port.isOpen())
        return true;
    m_portName = settings.portName;
    m_opening = true;
    m_port.setPortName(settings.portName);
    m_port.setBaudRate(settings.baudRate);
    m_port.setDataBits(toDataBits(settings.dataBits));
    m_port.setParity(QSerialPort::Parity(settings.parity));
    m_port.setStopBits(QSerialPort::StopBits(settings.stopBits));
    m_port.setFlowControl(QSerialPort::FlowControl(settings.flowControl));
    const bool opened = m_port.open(QIODevice::ReadWrite);
    if (!opened) {
        const QSerialPort::SerialPortError error = m_port.error();
        const QString systemText = m_port.errorString();
        m_port.clearError();
        m_opening = false;
        switch (error) {
        case QSerialPort::DeviceNotFoundError:
            fail(OpenFailure::NotFound,
                 QCoreApplication::translate("SerialPort", "The port %1 does not exist.")
                     .arg(settings.portName));
            break;
        case QSerialPort::PermissionError:
            if (lacksPermission(settings.portName))
                fail(OpenFailure::NoPermission,
                     QCoreApplication::translate("SerialPort", "You have no permission to use %1.")
                             .arg(settings.portName) +
                         permissionHint());
            else
                fail(OpenFailure::InUse,
                     QCoreApplication::translate("SerialPort",
                                                 "The port %1 is in use by another program.")
                         .arg(settings.portName));
            break;
        case QSerialPort::UnsupportedOperationError:
            fail(OpenFailure::UnsupportedSetting,
                 QCoreApplication::translate("SerialPort",
                                             "The port %1 does not support these settings.")
                     .arg(settings.portName));
            break;
        default:
            fail(OpenFailure::Other, systemText);
            break;
        }
        return false;
    }

    // Read back what the driver took: a setting it silently replaced must not pass.
    if (m_port.baudRate() != settings.baudRate || Parity(m_port.parity()) != settings.parity ||
        StopBits(m_port.stopBits()) != settings.stopBits ||
        m_port.dataBits() != toDataBits(settings.dataBits)) {
        m_port.clearError();
        m_opening = false;
        fail(OpenFailure::UnsupportedSetting,
             QCoreApplication::translate("SerialPort",
                                         "The port %1 does not support these settings.")
                 .arg(settings.portName));
        return false;
    }

    // The beacon's interface wants DTR and RTS off. Devices without modem lines (a
    // pseudo-terminal, some adapters) refuse the request; the connection works without it.
    m_port.setDataTerminalReady(false);
    m_port.setRequestToSend(false);
    // Whatever the device received before we opened belongs to nobody.
    m_port.clear(QSerialPort::Input);
    m_port.clearError();
    m_opening = false;
    return true;
}

void SerialDevice::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

bool SerialDevice::write(const QByteArray& bytes, QString* reason)
{
    m_flushFailure.clear();
    if (m_port.write(bytes) != bytes.size()) {
        *reason = m_port.errorString();
        m_port.clearError();
        return false;
    }
    // Qt sends queued bytes only from its event loop: the driver gets what it takes now, the
    // rest follows from the event loop.
    m_port.flush();
    // A refusal during the flush was reported through onErrorOccurred().
    *reason = m_flushFailure;
    return m_flushFailure.isEmpty() && m_port.isOpen();
}

QByteArray SerialDevice::readAll()
{
    if (!m_port.isOpen())
        return {};
    return m_port.readAll();
}

bool SerialDevice::allSent() const
{
    if (!m_port.isOpen())
        return true;
    return m_port.bytesToWrite() == 0 && outputQueueEmpty(m_port.handle());
}

void SerialDevice::onErrorOccurred(QSerialPort::SerialPortError error)
{
    if (m_opening || !m_port.isOpen())
        return;
    // A vanished device shows up as a resource error, or as a failing read once the other end
    // hung up.
    if (error == QSerialPort::WriteError) {
        m_flushFailure = m_port.errorString();
        m_port.clearError();
        Q_EMIT writeFailed(m_flushFailure);
        return;
    }
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        const QString reason = m_port.errorString();
        m_port.clearError();
        m_port.close();
        Q_EMIT connectionLost(reason);
    }
}
