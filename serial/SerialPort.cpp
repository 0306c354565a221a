#include "serial/SerialPort.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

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

SerialPort::SerialPort(QObject* parent) : QObject(parent), m_device(makeSerialDevice())
{
    connect(m_device.get(), &SerialDevice::readyRead, this, &SerialPort::readyRead);
    connect(m_device.get(), &SerialDevice::bytesWritten, this, &SerialPort::bytesWritten);
    connect(m_device.get(), &SerialDevice::bytesWritten, this, &SerialPort::lookBeforeClosing);
    connect(m_device.get(), &SerialDevice::failed, this, &SerialPort::onDeviceFailed);
    m_closeLook.setInterval(1);
    connect(&m_closeLook, &QTimer::timeout, this, &SerialPort::lookBeforeClosing);
}

SerialPort::~SerialPort()
{
    // The owner closes the port when its jobs are done; a program that ends with bytes still
    // queued hands the driver what it takes at once and lets the rest go.
    if (m_device->isOpen()) {
        m_device->flush();
        m_device->close();
    }
}

QString SerialPort::unsupportedSetting() const
{
    if (m_settings.dataBits < 5 || m_settings.dataBits > 8)
        return tr("This port cannot use %1 data bits.").arg(m_settings.dataBits);
#ifndef Q_OS_WIN
    // POSIX serial drivers know one and two stop bits only.
    if (m_settings.stopBits == StopBits::OneAndHalf)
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
    if (m_device->isOpen())
        m_device->close();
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
    if (m_device->isOpen())
        return true;
    if (m_settings.portName.isEmpty()) {
        fail(OpenFailure::NotFound, tr("No port was chosen."));
        return false;
    }
    if (const QString unsupported = unsupportedSetting(); !unsupported.isEmpty()) {
        fail(OpenFailure::UnsupportedSetting, unsupported);
        return false;
    }

    if (!m_device->open(m_settings)) {
        const SerialDevice::Failure failure = m_device->failure();
        const QString systemText = m_device->failureText();
        m_device->clearFailure();
        switch (failure) {
        case SerialDevice::Failure::NotFound:
            fail(OpenFailure::NotFound, tr("The port %1 does not exist.").arg(m_settings.portName));
            break;
        case SerialDevice::Failure::Refused:
            if (lacksPermission(m_settings.portName))
                fail(OpenFailure::NoPermission,
                     tr("You have no permission to use %1.").arg(m_settings.portName) +
                         permissionHint());
            else
                fail(OpenFailure::InUse,
                     tr("The port %1 is in use by another program.").arg(m_settings.portName));
            break;
        case SerialDevice::Failure::UnsupportedSetting:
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
    const PortSettings taken = m_device->lineInUse();
    if (taken.baudRate != m_settings.baudRate || taken.parity != m_settings.parity ||
        taken.stopBits != m_settings.stopBits || taken.dataBits != m_settings.dataBits) {
        m_device->clearFailure();
        fail(OpenFailure::UnsupportedSetting,
             tr("The port %1 does not support these settings.").arg(m_settings.portName));
        return false;
    }

    // The beacon's interface wants DTR and RTS off.
    m_device->dropModemLines();
    // Whatever the device received before we opened belongs to nobody.
    m_device->discardInput();
    m_device->clearFailure();
    return true;
}

bool SerialPort::write(const QByteArray& bytes)
{
    if (!m_device->isOpen()) {
        m_writeFailure = tr("The port is not open.");
        return false;
    }
    if (m_closing) {
        m_writeFailure = tr("The port is closing.");
        return false;
    }
    m_writeFailure.clear();
    if (!m_device->write(bytes)) {
        m_writeFailure = m_device->failureText();
        m_device->clearFailure();
        return false;
    }
    // A refusal while the driver took the bytes was reported through onDeviceFailed().
    return m_writeFailure.isEmpty() && m_device->isOpen();
}

QByteArray SerialPort::readAll()
{
    return m_device->readAll();
}

bool SerialPort::allSent() const
{
    return m_device->allSent();
}

void SerialPort::closeWhenSent(std::chrono::milliseconds bound)
{
    if (m_closing)
        return;
    if (!m_device->isOpen() || allSent()) {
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
    if (m_device->isOpen() && !allSent() && !m_closeDeadline.hasExpired())
        return;
    m_closeLook.stop();
    m_closing = false;
    close();
    Q_EMIT closed();
}

void SerialPort::close()
{
    if (m_device->isOpen())
        m_device->close();
    m_device->clearFailure();
}

void SerialPort::onDeviceFailed()
{
    const SerialDevice::Failure failure = m_device->failure();
    const QString reason = m_device->failureText();
    m_device->clearFailure();
    if (failure == SerialDevice::Failure::Write) {
        m_writeFailure = reason;
        Q_EMIT writeFailed(m_writeFailure);
        return;
    }
    // A vanished adapter, or a read that fails once the other end hung up: the device has
    // closed the port.
    if (m_device->isOpen())
        m_device->close();
    Q_EMIT connectionLost(reason);
}
