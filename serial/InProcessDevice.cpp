#include "serial/InProcessDevice.h"

#include "serial/InProcessLine.h"

#include <QCoreApplication>

#include <utility>

InProcessDevice::InProcessDevice(QObject* parent) : BeaconDevice(parent) {}

InProcessDevice::~InProcessDevice()
{
    close();
}

void InProcessDevice::setLine(InProcessLine* line)
{
    if (line == m_line)
        return;
    close();
    if (m_line)
        disconnect(m_line, nullptr, this, nullptr);
    m_line = line;
    if (!m_line)
        return;
    connect(m_line, &InProcessLine::arrivedAtTool, this, [this] {
        if (m_open)
            Q_EMIT readyRead();
    });
    connect(m_line, &InProcessLine::unplugged, this, &InProcessDevice::onUnplugged);
}

bool InProcessDevice::open(const PortSettings& settings)
{
    setFailure(OpenFailure::None, QString());
    if (m_open)
        return true;
    if (!m_line || !m_line->isPluggedIn()) {
        setFailure(OpenFailure::NotFound,
                   QCoreApplication::translate("SerialPort", "The port %1 does not exist.")
                       .arg(settings.portName));
        return false;
    }
    if (!m_line->connectTool(this)) {
        setFailure(
            OpenFailure::InUse,
            QCoreApplication::translate("SerialPort", "The port %1 is in use by another program.")
                .arg(settings.portName));
        return false;
    }
    m_open = true;
    m_lossToTell = false;
    return true;
}

void InProcessDevice::close()
{
    if (m_line)
        m_line->disconnectTool(this);
    m_open = false;
}

bool InProcessDevice::write(const QByteArray& bytes, QString* reason)
{
    reason->clear();
    if (!m_open || !m_line)
        return false;
    m_line->sendToBeacon(bytes);
    // As from a port: the bytes have left the program's buffer, told from the event loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_open)
                Q_EMIT bytesWritten();
        },
        Qt::QueuedConnection);
    return true;
}

QByteArray InProcessDevice::readAll()
{
    if (!m_open || !m_line)
        return {};
    return m_line->readAtTool();
}

qint64 InProcessDevice::bytesAvailable() const
{
    return m_open && m_line ? m_line->waitingAtTool() : 0;
}

bool InProcessDevice::allSent() const
{
    return !m_open || !m_line || !m_line->onTheWireToBeacon();
}

void InProcessDevice::onUnplugged()
{
    if (!m_open)
        return;
    m_open = false;
    // Told from the event loop, as a serial port tells a vanished device: the beacon may be
    // going because its owner is being destroyed, and nobody is called back from inside that.
    // A port opened again meanwhile has nothing to hear of it.
    m_lossToTell = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!std::exchange(m_lossToTell, false))
                return;
            Q_EMIT connectionLost(
                QCoreApplication::translate("SerialPort", "The simulated beacon is gone."));
        },
        Qt::QueuedConnection);
}
