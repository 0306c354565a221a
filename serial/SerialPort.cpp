#include "serial/SerialPort.h"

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

SerialPort::SerialPort(QObject* parent) : QObject(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialPort::readyRead);
    connect(&m_port, &QSerialPort::bytesWritten, this, &SerialPort::bytesWritten);
    connect(&m_port, &QSerialPort::bytesWritten, this, &SerialPort::lookBeforeClosing);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialPort::onErrorOccurred);
    m_closeLook.setInterval(1);
    connect(&m_closeLook, &QTimer::timeout, this, &SerialPort::lookBeforeClosing);
}

SerialPort::~SerialPort()
{
    // The owner closes the port when its jobs are done; a program that ends with bytes still
    // queued hands the driver what it takes at once and lets the rest go.
    if (m_port.isOpen()) {
        m_port.flush();
        m_port.close();
    }
}

QString SerialPort::unsupportedSetting() const
{
    if (m_settings.dataBits < 5 || m_settings.dataBits > 8)
        return tr("This port cannot use %1 data bits.").arg(m_settings.dataBits);
#ifndef Q_OS_WIN
    // POSIX serial drivers know one and two stop bits only.
    if (m_settings.stopBits == QSerialPort::OneAndHalfStop)
        return tr("This port cannot use 1,5 stop bits.");
#endif
    if (m_settings.baudRate <= 0)
        return tr("This port cannot use %1 baud.").arg(m_settings.baudRate);
    return {};
}

void SerialPort::fail(OpenFailure failure, const QString& reason)
{
    m_failure = failure;
    m_failureReason = reason;
    if (m_port.isOpen())
        m_port.close();
}

bool SerialPort::open()
{
    // A close still waiting for its bytes is finished now: the new connection starts afresh.
    if (m_closing) {
        m_closeLook.stop();
        m_closing = false;
        close();
        Q_EMIT closed();
    }
    m_failure = OpenFailure::None;
    m_failureReason.clear();
    if (m_port.isOpen())
        return true;
    if (m_settings.portName.isEmpty()) {
        fail(OpenFailure::NotFound, tr("No port was chosen."));
        return false;
    }
    if (const QString unsupported = unsupportedSetting(); !unsupported.isEmpty()) {
        fail(OpenFailure::UnsupportedSetting, unsupported);
        return false;
    }

    m_opening = true;
    m_port.setPortName(m_settings.portName);
    m_port.setBaudRate(m_settings.baudRate);
    m_port.setDataBits(toDataBits(m_settings.dataBits));
    m_port.setParity(m_settings.parity);
    m_port.setStopBits(m_settings.stopBits);
    m_port.setFlowControl(m_settings.flowControl);
    const bool opened = m_port.open(QIODevice::ReadWrite);
    if (!opened) {
        const QSerialPort::SerialPortError error = m_port.error();
        const QString systemText = m_port.errorString();
        m_port.clearError();
        m_opening = false;
        switch (error) {
        case QSerialPort::DeviceNotFoundError:
            fail(OpenFailure::NotFound, tr("The port %1 does not exist.").arg(m_settings.portName));
            break;
        case QSerialPort::PermissionError:
            if (lacksPermission(m_settings.portName))
                fail(OpenFailure::NoPermission,
                     tr("You have no permission to use %1.").arg(m_settings.portName) +
                         permissionHint());
            else
                fail(OpenFailure::InUse,
                     tr("The port %1 is in use by another program.").arg(m_settings.portName));
            break;
        case QSerialPort::UnsupportedOperationError:
            fail(OpenFailure::UnsupportedSetting,
                 tr("The port %1 does not support these settings.").arg(m_settings.portName));
            break;
        default:
            fail(OpenFailure::Other, systemText);
            break;
        }
        return false;
    }

    // Read back what the driver took: a setting it silently replaced must not pass.
    if (m_port.baudRate() != m_settings.baudRate || m_port.parity() != m_settings.parity ||
        m_port.stopBits() != m_settings.stopBits ||
        m_port.dataBits() != toDataBits(m_settings.dataBits)) {
        m_port.clearError();
        m_opening = false;
        fail(OpenFailure::UnsupportedSetting,
             tr("The port %1 does not support these settings.").arg(m_settings.portName));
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

bool SerialPort::write(const QByteArray& bytes)
{
    if (!m_port.isOpen()) {
        m_writeFailure = tr("The port is not open.");
        return false;
    }
    if (m_closing) {
        m_writeFailure = tr("The port is closing.");
        return false;
    }
    m_writeFailure.clear();
    if (m_port.write(bytes) != bytes.size()) {
        m_writeFailure = m_port.errorString();
        m_port.clearError();
        return false;
    }
    // Qt sends queued bytes only from its event loop: the driver gets what it takes now, the
    // rest follows from the event loop.
    m_port.flush();
    // A refusal during the flush was reported through onErrorOccurred().
    return m_writeFailure.isEmpty() && m_port.isOpen();
}

QByteArray SerialPort::readAll()
{
    if (!m_port.isOpen())
        return {};
    return m_port.readAll();
}

bool SerialPort::allSent() const
{
    if (!m_port.isOpen())
        return true;
    return m_port.bytesToWrite() == 0 && outputQueueEmpty(m_port.handle());
}

void SerialPort::closeWhenSent(std::chrono::milliseconds bound)
{
    if (m_closing)
        return;
    if (!m_port.isOpen() || allSent()) {
        close();
        Q_EMIT closed();
        return;
    }
    // A close would drop what the port has not written yet: the last frame of an update must
    // still reach the beacon whole.
    m_closing = true;
    m_closeDeadline.setRemainingTime(bound);
    m_closeLook.start();
}

void SerialPort::lookBeforeClosing()
{
    if (!m_closing)
        return;
    if (m_port.isOpen() && !allSent() && !m_closeDeadline.hasExpired())
        return;
    m_closeLook.stop();
    m_closing = false;
    close();
    Q_EMIT closed();
}

void SerialPort::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

void SerialPort::onErrorOccurred(QSerialPort::SerialPortError error)
{
    if (m_opening || !m_port.isOpen())
        return;
    // A vanished device shows up as a resource error, or as a failing read once the other end
    // hung up.
    if (error == QSerialPort::WriteError) {
        m_writeFailure = m_port.errorString();
        m_port.clearError();
        Q_EMIT writeFailed(m_writeFailure);
        return;
    }
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        const QString reason = m_port.errorString();
        m_port.clearError();
        m_port.close();
        Q_EMIT connectionLost(reason);
    }
}
