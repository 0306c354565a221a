/*
 * Gives every port its own link and probe and gathers what they say into one list. start() opens
 * the ports and then sets the probes going; probeEnded() notes a result and has the port close,
 * and the port's closed signal leads to finishIfDone(). That method reports once no probe runs and
 * no port is open.
 */
#include "jobs/BeaconSearch.h"

#include "jobs/JobLog.h"
#include "serial/BeaconLink.h"

#include <algorithm>

struct BeaconSearch::Asked {
    explicit Asked(const QString& portName)
        : link(LineEnding::Lf), probe(link), found{portName, false, false, {}, {}, {}}
    {
    }

    // Declared before the probe, which keeps a reference to it and still releases its lines while
    // being destroyed.
    BeaconLink link;
    BeaconProbe probe;
    Found found;
    bool probing = false;
};

BeaconSearch::BeaconSearch(QObject* parent) : QObject(parent) {}

BeaconSearch::~BeaconSearch()
{
    for (const auto& asked : m_asked)
        asked->link.port().close();
}

void BeaconSearch::start(const QStringList& ports)
{
    m_asked.clear();
    m_state = State::Asking;
    for (const QString& port : ports) {
        auto asked = std::make_unique<Asked>(port);
        // Stays valid for the lambdas below: when the vector grows, it moves the owning pointers,
        // not the objects.
        Asked* raw = asked.get();
        PortSettings settings; // the beacon's line: 19200 baud, 8N1, no flow control
        settings.portName = port;
        raw->link.port().setSettings(settings);
        m_asked.push_back(std::move(asked));
        if (!raw->link.port().open()) {
            // Such a port keeps probing at false, so the search doesn't wait for it.
            raw->found.problem = raw->link.port().failureReason();
            continue;
        }
        raw->found.opened = true;
        raw->probing = true;
        connect(&raw->probe, &BeaconProbe::finished, this,
                [this, raw](const BeaconProbe::Result& result) { probeEnded(raw, result); });
        connect(&raw->link.port(), &SerialPort::closed, this, &BeaconSearch::portClosed);
        // A lost port ends its probe with Stopped instead of using up the remaining tries.
        connect(&raw->link.port(), &SerialPort::connectionLost, this, [raw] { raw->probe.stop(); });
    }
    // Every probe starts once every port is open: all of them ask at the same time.
    for (const auto& asked : m_asked) {
        if (asked->probing)
            asked->probe.start();
    }
    // With no port opened, no closed signal will come, so this call ends the search.
    finishIfDone();
}

void BeaconSearch::probeEnded(Asked* asked, const BeaconProbe::Result& result)
{
    asked->probing = false;
    if (result.outcome == BeaconProbe::Outcome::Answered) {
        asked->found.answered = true;
        asked->found.ownMmsi = result.ownMmsi;
        asked->found.firmwareVersion = result.firmwareVersion;
    }
    qCDebug(lcJobs) << "BeaconSearch:" << asked->found.port << result.outcome;
    // The request has to leave before the port closes; closed() says when.
    asked->link.port().closeWhenSent();
}

void BeaconSearch::portClosed()
{
    finishIfDone();
}

void BeaconSearch::finishIfDone()
{
    if (m_state != State::Asking && m_state != State::Closing)
        return;
    const bool asking = std::any_of(m_asked.begin(), m_asked.end(),
                                    [](const auto& asked) { return asked->probing; });
    if (asking)
        return;
    m_state = State::Closing;
    // With two ports whose probes have both ended, the first closed signal still finds the other
    // open and leaves the state at Closing; the second one gets past here and reports.
    const bool open = std::any_of(m_asked.begin(), m_asked.end(),
                                  [](const auto& asked) { return asked->link.port().isOpen(); });
    if (open)
        return;
    m_state = State::Done;
    QList<Found> results;
    for (const auto& asked : m_asked)
        results.append(asked->found);
    Q_EMIT finished(results);
}

QList<BeaconSearch::Found> BeaconSearch::answering(const QList<Found>& results)
{
    QList<Found> found;
    for (const Found& each : results) {
        if (each.answered)
            found.append(each);
    }
    return found;
}
