#include "cli/BeaconLine.h"

#ifdef ORVALO_DEMO_BEACON
#include "demo/DemoBeacon.h"
#endif

const QString BeaconLine::DemoPort = QStringLiteral("demo");

BeaconLine::BeaconLine(Console& console) : m_console(console), m_capture(&m_port)
{
    m_capture.setErrorReporter(
        [this](const QString& message) { m_console.message(QStringLiteral("Error: ") + message); });
    QObject::connect(&m_port, &SerialPort::connectionLost, &m_port, [this](const QString& reason) {
        m_lost = true;
        m_console.message(QStringLiteral("The connection to the beacon was lost. ") + reason);
    });
}

BeaconLine::~BeaconLine()
{
    close();
}

bool BeaconLine::open(const QString& portName, QString* reason)
{
    m_portName = portName;
    QString device = portName;
    if (portName == DemoPort && !m_demo) {
#ifdef ORVALO_DEMO_BEACON
        m_demo = std::make_unique<DemoBeacon>();
        device = m_demo->portName();
        if (device.isEmpty()) {
            *reason =
                QStringLiteral("The demo beacon could not be started: ") + m_demo->errorString();
            return false;
        }
#else
        *reason = QStringLiteral("The demo beacon needs pseudo-terminals, which this system "
                                 "does not have.");
        return false;
#endif
    } else if (portName == DemoPort) {
#ifdef ORVALO_DEMO_BEACON
        device = m_demo->portName();
#endif
    }
    PortSettings settings; // the beacon's line: 19200 baud, 8N1, no flow control
    settings.portName = device;
    m_port.setSettings(settings);
    if (!m_port.open()) {
        *reason = QStringLiteral("Cannot open COM-Port! ") + m_port.failureReason();
        return false;
    }
    m_capture.reset();
    return true;
}

bool BeaconLine::openFor(const QString& portName)
{
    QString reason;
    if (open(portName, &reason))
        return true;
    m_console.message(reason);
    return false;
}

bool BeaconLine::reopen(QString* reason)
{
    if (m_port.isOpen())
        return true;
    m_lost = false;
    return open(m_portName, reason);
}

void BeaconLine::close()
{
    if (m_port.isOpen())
        m_port.finishAndClose();
}

void BeaconLine::listen(const QByteArray& delimiter, std::function<void(const QByteArray&)> handler)
{
    m_capture.setDataFinish(delimiter);
    m_capture.reset();
    m_capture.setHandler(std::move(handler));
}
