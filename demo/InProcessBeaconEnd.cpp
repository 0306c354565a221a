#include "demo/InProcessBeaconEnd.h"

InProcessBeaconEnd::InProcessBeaconEnd(const QString& name, QObject* parent)
    : BeaconTransport(parent), m_wantedName(name)
{
    connect(&m_line, &InProcessLine::arrivedAtBeacon, this, [this] {
        if (m_readNotification)
            Q_EMIT readyRead();
    });
}

bool InProcessBeaconEnd::open()
{
    m_line.plugIn(m_wantedName);
    return true;
}

void InProcessBeaconEnd::close()
{
    m_line.unplug();
}

QByteArray InProcessBeaconEnd::read(qsizetype maxBytes)
{
    return m_line.readAtBeacon(maxBytes);
}

bool InProcessBeaconEnd::hasPendingInput() const
{
    // Bytes still on the wire are input the tool has sent but the beacon has not yet seen.
    return m_line.waitingAtBeacon() > 0 || m_line.onTheWireToBeacon();
}

void InProcessBeaconEnd::write(const QByteArray& bytes)
{
    m_line.sendToTool(bytes);
}
