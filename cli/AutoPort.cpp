/*
 * Hands the ports to BeaconSearch and turns its results into a single answer: searched() runs when
 * the search has finished and emits either resolved() or failed(), once for each search.
 */
#include "cli/AutoPort.h"

#include "cli/CliContext.h"

AutoPort::AutoPort(QObject* parent) : QObject(parent)
{
    connect(&m_search, &BeaconSearch::finished, this, &AutoPort::searched);
}

void AutoPort::start(const QStringList& ports)
{
    m_search.start(ports);
}

void AutoPort::searched(const QList<BeaconSearch::Found>& results)
{
    const QList<BeaconSearch::Found> answering = BeaconSearch::answering(results);
    if (answering.size() == 1) {
        Q_EMIT resolved(answering.first().port);
        return;
    }
    if (answering.isEmpty()) {
        Q_EMIT failed(ExitCode::NoAnswer, tr("No beacon answered on any serial port."));
        return;
    }
    QStringList lines;
    // Each port is listed with its beacon's own MMSI, so the user can tell which one to name.
    for (const BeaconSearch::Found& found : answering)
        lines.append(tr("  %1: beacon %2").arg(found.port, found.ownMmsi));
    Q_EMIT failed(ExitCode::BadInput,
                  tr("A beacon answered on more than one serial port; give --port with one "
                     "of them:\n%1")
                      .arg(lines.join(QLatin1Char('\n'))));
}
