#include "serial/SerialPort.h"

#include "serial/InProcessDevice.h"
#include "serial/InProcessLine.h"

// The machine's serial port: Qt SerialPort where Qt has it, the Win32 communications API on
// Windows (where Qt SerialPort cannot be built here).
#ifdef Q_OS_WIN
#include "serial/win/ComPort.h"
using MachinePort = ComPort;
#else
#include "serial/SerialDevice.h"
using MachinePort = SerialDevice;
#endif

SerialPort::SerialPort(QObject* parent) : QObject(parent)
{
    m_closeLook.setInterval(1);
    connect(&m_closeLook, &QTimer::timeout, this, &SerialPort::lookBeforeClosing);
}

// The owner closes the port when its jobs are done; the device lets go of what is left.
SerialPort::~SerialPort() = default;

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

BeaconDevice& SerialPort::deviceFor(const QString& portName)
{
    if (InProcessLine* line = InProcessLine::find(portName)) {
        if (!m_inProcessDevice) {
            m_inProcessDevice = std::make_unique<InProcessDevice>();
            adopt(*m_inProcessDevice);
        }
        m_inProcessDevice->setLine(line);
        return *m_inProcessDevice;
    }
    if (!m_serialDevice) {
        m_serialDevice = std::make_unique<MachinePort>();
        adopt(*m_serialDevice);
    }
    return *m_serialDevice;
}

void SerialPort::adopt(BeaconDevice& device)
{
    // Only the device that carries the connection speaks for the port.
    const auto current = [this, &device] { return m_device == &device; };
    connect(&device, &BeaconDevice::readyRead, this, [this, current] {
        if (current())
            Q_EMIT readyRead();
    });
    connect(&device, &BeaconDevice::bytesWritten, this, [this, current] {
        if (!current())
            return;
        Q_EMIT bytesWritten();
        lookBeforeClosing();
    });
    connect(&device, &BeaconDevice::writeFailed, this, [this, current](const QString& reason) {
        if (!current())
            return;
        m_writeFailure = reason;
        Q_EMIT writeFailed(reason);
    });
    connect(&device, &BeaconDevice::connectionLost, this, [this, current](const QString& reason) {
        if (current())
            Q_EMIT connectionLost(reason);
    });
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
    if (isOpen())
        return true;
    if (m_settings.portName.isEmpty()) {
        m_failure = OpenFailure::NotFound;
        m_failureReason = tr("No port was chosen.");
        return false;
    }
    if (const QString unsupported = unsupportedSetting(); !unsupported.isEmpty()) {
        m_failure = OpenFailure::UnsupportedSetting;
        m_failureReason = unsupported;
        return false;
    }
    m_device = &deviceFor(m_settings.portName);
    if (!m_device->open(m_settings)) {
        m_failure = m_device->failure();
        m_failureReason = m_device->failureReason();
        return false;
    }
    return true;
}

bool SerialPort::isInProcess() const
{
    return isOpen() && m_device == m_inProcessDevice.get();
}

bool SerialPort::write(const QByteArray& bytes)
{
    if (!isOpen()) {
        m_writeFailure = tr("The port is not open.");
        return false;
    }
    if (m_closing) {
        m_writeFailure = tr("The port is closing.");
        return false;
    }
    m_writeFailure.clear();
    QString reason;
    const bool written = m_device->write(bytes, &reason);
    if (!reason.isEmpty())
        m_writeFailure = reason;
    return written && isOpen();
}

QByteArray SerialPort::readAll()
{
    if (!isOpen())
        return {};
    return m_device->readAll();
}

bool SerialPort::allSent() const
{
    return !isOpen() || m_device->allSent();
}

void SerialPort::closeWhenSent(std::chrono::milliseconds bound)
{
    if (m_closing)
        return;
    if (!isOpen() || allSent()) {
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
    if (isOpen() && !allSent() && !m_closeDeadline.hasExpired())
        return;
    m_closeLook.stop();
    m_closing = false;
    close();
    Q_EMIT closed();
}

void SerialPort::close()
{
    if (m_device)
        m_device->close();
}

bool SerialPort::reopen(const PortSettings& settings)
{
    close();
    setSettings(settings);
    if (open())
        return true;
    Q_EMIT connectionLost(m_failureReason);
    return false;
}

#ifndef Q_OS_WIN
const QSerialPort* SerialPort::serialDevice() const
{
    return m_serialDevice ? &static_cast<const SerialDevice&>(*m_serialDevice).port() : nullptr;
}
#endif
