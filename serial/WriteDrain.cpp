#include "serial/WriteDrain.h"

#include "serial/SerialPort.h"

WriteDrain::WriteDrain(SerialPort& port, QObject* parent) : QObject(parent), m_port(port)
{
    m_look.setInterval(LookEvery);
    m_look.setTimerType(Qt::PreciseTimer);
    connect(&m_look, &QTimer::timeout, this, &WriteDrain::look);
    // Qt's buffer emptying is the first half of the way; looking at once saves a timer period.
    connect(&m_port, &SerialPort::bytesWritten, this, [this] {
        if (m_look.isActive())
            look();
    });
}

void WriteDrain::start(std::chrono::milliseconds bound)
{
    m_deadline.setRemainingTime(bound);
    m_look.start();
}

void WriteDrain::cancel()
{
    m_look.stop();
}

void WriteDrain::look()
{
    const bool sent = m_port.isOpen() && m_port.allSent();
    if (!sent && m_port.isOpen() && !m_deadline.hasExpired())
        return;
    m_look.stop();
    Q_EMIT drained(sent);
}
