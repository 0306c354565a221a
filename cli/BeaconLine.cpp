#include "cli/BeaconLine.h"

#include "demo/DemoBeacon.h"
#include "serial/DemoPortHook.h"

#include <QCoreApplication>

const QString BeaconLine::DemoPort = DemoPortHook::DemoPort;

BeaconLine::BeaconLine(Console& console, QObject* parent)
    : QObject(parent), m_console(console), m_session(LineEnding::Lf)
{
    m_session.capture().setErrorReporter([this](const QString& message) {
        m_console.message(QCoreApplication::translate("CommandLine", "Error: %1").arg(message));
    });
    // What no job holds is wire traffic all the same.
    m_session.link().lines().setFallback(
        [this](const QByteArray& line) { m_console.detail(QString::fromLatin1(line).trimmed()); });
    connect(&m_session.port(), &SerialPort::connectionLost, this, [this](const QString& reason) {
        m_console.message(
            QCoreApplication::translate("CommandLine", "The connection to the beacon was lost. %1")
                .arg(reason));
        Q_EMIT lost();
    });
    connect(&m_session.port(), &SerialPort::closed, this, &BeaconLine::closed);
}

// Defaulted here, where DemoBeacon is a complete type: the unique_ptr needs that to delete it.
BeaconLine::~BeaconLine() = default;

bool BeaconLine::open(const QString& portName, QString* reason)
{
    QString device = portName;
    if (portName == DemoPort) {
        if (!m_demo)
            m_demo = std::make_unique<DemoBeacon>();
        device = m_demo->portName();
        if (device.isEmpty()) {
            *reason = QCoreApplication::translate("CommandLine",
                                                  "The demo beacon could not be started: %1")
                          .arg(m_demo->errorString());
            return false;
        }
    }
    PortSettings settings; // the beacon's line: 19200 baud, 8N1, no flow control
    settings.portName = device;
    if (!m_session.open(settings)) {
        *reason = QCoreApplication::translate("CommandLine", "Cannot open COM-Port! %1")
                      .arg(m_session.port().failureReason());
        return false;
    }
    return true;
}

void BeaconLine::closeWhenSent()
{
    m_session.closeWhenSent();
}
