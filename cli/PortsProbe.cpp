/*
 * Lists the serial ports with what a beacon search found on them. start() keeps the port list and
 * hands its names to the search; searched() pairs the results with that list by position, prints a
 * line for a pair and ends the event loop with the exit code.
 */
#include "cli/PortsProbe.h"

#include <QCoreApplication>

PortsProbe::PortsProbe(Console& console, QObject* parent) : QObject(parent), m_console(console)
{
    connect(&m_search, &BeaconSearch::finished, this, &PortsProbe::searched);
}

void PortsProbe::start()
{
    m_ports = PortList::defaultPorts();
    QStringList names;
    for (const PortEntry& port : m_ports)
        names.append(port.name);
    m_search.start(names);
}

QString PortsProbe::line(const PortEntry& port, const BeaconSearch::Found& found)
{
    QString answer = QStringLiteral("-");
    // An answer without a firmware version gets the shorter text. A port that opened but stayed
    // silent matches no branch and keeps "-".
    if (found.answered && found.firmwareVersion.isEmpty())
        answer = tr("beacon %1").arg(found.ownMmsi);
    else if (found.answered)
        answer = tr("beacon %1 (firmware %2)").arg(found.ownMmsi, found.firmwareVersion);
    else if (!found.opened)
        answer = tr("not asked: %1").arg(found.problem);
    const QString dash = QStringLiteral("-");
    return QStringLiteral("%1\t%2\t%3\t%4")
        .arg(port.name, port.description.isEmpty() ? dash : port.description,
             port.usbIds.isEmpty() ? dash : port.usbIds, answer);
}

void PortsProbe::searched(const QList<BeaconSearch::Found>& results)
{
    // Bounded by both lists, so a result without a port is never looked up.
    for (qsizetype i = 0; i < results.size() && i < m_ports.size(); ++i)
        m_console.result(line(m_ports.at(i), results.at(i)));
    if (m_ports.isEmpty())
        m_console.message(tr("No serial ports found."));
    if (BeaconSearch::answering(results).isEmpty()) {
        m_console.message(tr("No beacon answered on any serial port."));
        QCoreApplication::exit(ExitCode::NoAnswer);
        return;
    }
    QCoreApplication::exit(ExitCode::Done);
}
