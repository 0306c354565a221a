/*
 * Passes each line the capture cuts from the port's bytes to the router.
 */
#include "serial/BeaconLink.h"

BeaconLink::BeaconLink(LineEnding lineEnding) : m_capture(&m_port)
{
    m_capture.setLineEnding(lineEnding);
    m_capture.setHandler([this](const QByteArray& line) { m_lines.route(line); });
}
