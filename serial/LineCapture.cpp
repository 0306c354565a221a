#include "serial/LineCapture.h"

#include "serial/SerialPort.h"

#include <QDebug>

#include <exception>

LineCapture::LineCapture(SerialPort* port, QObject* parent) : QObject(parent), m_port(port)
{
    if (m_port)
        connect(m_port, &SerialPort::readyRead, this, &LineCapture::pump);
    // Until the owner says where failures go, they are not lost: they go to the debug output.
    m_reportError = [](const QString& message) {
        qWarning().noquote() << "failure while handling a received line:" << message;
    };
}

void LineCapture::feed(const QByteArray& bytes)
{
    m_pending.append(bytes);
    pump();
}

void LineCapture::reset()
{
    m_pending.clear();
    m_pendingPos = 0;
    m_line.clear();
}

void LineCapture::pause()
{
    m_paused = true;
}

void LineCapture::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    // From the event loop: whoever resumes finishes what it was doing before the first line
    // held back arrives.
    QMetaObject::invokeMethod(this, &LineCapture::pump, Qt::QueuedConnection);
}

void LineCapture::pump()
{
    // While a handler runs, or the capture is paused, nothing is read: the bytes wait in the
    // port, and the call that ends the wait picks them up.
    if (m_busy || m_paused)
        return;
    const QPointer<LineCapture> alive(this);
    for (;;) {
        // A handler may have closed the port: what it had received goes with the connection.
        if (m_port && !m_port->isOpen()) {
            reset();
            return;
        }
        if (m_pendingPos >= m_pending.size()) {
            m_pending.clear();
            m_pendingPos = 0;
            // Bytes that arrived while a handler waited raise no new readyRead: look again.
            if (m_port)
                m_pending = m_port->readAll();
            if (m_pending.isEmpty())
                return;
        }
        takeByte(m_pending.at(m_pendingPos++));
        if (!alive || m_paused)
            return;
    }
}

void LineCapture::takeByte(char byte)
{
    if (byte == '\0')
        byte = ' ';
    // The LF that ends a line; the CR before it is held in the line until then.
    if (byte == '\n' && (m_ending == LineEnding::Lf || m_line.endsWith('\r'))) {
        const QByteArray line = m_line.endsWith('\r') ? m_line.chopped(1) : m_line;
        m_line.clear();
        deliver(line);
        return;
    }
    if (m_line.size() >= LongestLine)
        m_line.remove(0, m_line.size() - LongestLine + 1);
    m_line.append(byte);
}

void LineCapture::deliver(const QByteArray& line)
{
    if (!m_handler)
        return;
    m_busy = true;
    const QPointer<LineCapture> alive(this);
    try {
        m_handler(line);
    } catch (const std::exception& failure) {
        if (m_reportError)
            m_reportError(QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        if (m_reportError)
            m_reportError(tr("Unknown failure while handling a received line."));
    }
    if (alive)
        m_busy = false;
}
