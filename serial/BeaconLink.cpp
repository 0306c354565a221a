#include "serial/BeaconLink.h"

BeaconLink::BeaconLink(const QByteArray& lineEnding) : m_capture(&m_port)
{
    m_capture.setDataFinish(lineEnding);
    m_capture.setHandler([this](const QByteArray& line) { m_lines.route(line); });
}
