/*
 * Each refresh, by timer or by call, fetches a whole new list from this object's source and
 * replaces the stored one only when they differ.
 */
#include "serial/PortList.h"

namespace {

PortList::Source& defaultSource()
{
    static PortList::Source source;
    return source;
}

} // namespace

// Copies the default source, so a later setDefaultSource() leaves this object alone.
PortList::PortList(QObject* parent) : QObject(parent), m_source(defaultSource())
{
    m_timer.setInterval(LookEveryMs);
    connect(&m_timer, &QTimer::timeout, this, &PortList::refresh);
}

void PortList::setDefaultSource(Source source)
{
    defaultSource() = std::move(source);
}

QList<PortEntry> PortList::defaultPorts()
{
    return defaultSource() ? defaultSource()() : machinePorts();
}

void PortList::setSource(Source source)
{
    m_source = std::move(source);
}

void PortList::start()
{
    refresh();
    m_timer.start();
}

void PortList::stop()
{
    m_timer.stop();
}

void PortList::refresh()
{
    QList<PortEntry> now = m_source ? m_source() : machinePorts();
    if (now == m_ports)
        return;
    // Stored before the signal, so a slot calling ports() gets the new list.
    m_ports = std::move(now);
    Q_EMIT changed();
}
