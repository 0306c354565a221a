/*
 * Runs one crew job over several lanes at once and ends it once for all of them. start() hands the
 * same work to each lane, and their rows come back to takeRow(), which feeds the shared counts,
 * the history and the report. A full count, a report that fails or a caller leads to stop(), and
 * finished() goes out only when no lane runs any more. Call openReport() before start(), as the
 * first row is appended to it.
 */
#include "crew/CrewStation.h"

#include "crew/CrewHistoryEntry.h"

#include <algorithm>

CrewStation::CrewStation(QObject* parent) : QObject(parent) {}

CrewStation::~CrewStation() = default;

CrewLane& CrewStation::addLane(const QString& name, const QString& device)
{
    m_lanes.push_back(std::make_unique<CrewLane>(name, device));
    // The lane lives on the heap, so this pointer, the returned reference and the captures in
    // connectLane() stay valid when the vector grows.
    CrewLane* lane = m_lanes.back().get();
    lane->session().setRecorder(m_recorder);
    lane->session().setTechnicianSource(m_technician);
    connectLane(lane);
    return *lane;
}

void CrewStation::setHistoryRecorder(HistoryRecorder* recorder)
{
    m_recorder = recorder;
    for (const auto& lane : m_lanes)
        lane->session().setRecorder(recorder);
}

void CrewStation::setTechnicianSource(std::function<QString()> source)
{
    m_technician = std::move(source);
    for (const auto& lane : m_lanes)
        lane->session().setTechnicianSource(m_technician);
}

bool CrewStation::removeLane(CrewLane* lane)
{
    const auto found = std::find_if(m_lanes.begin(), m_lanes.end(),
                                    [lane](const auto& each) { return each.get() == lane; });
    if (found == m_lanes.end() || lane->isRunning())
        return false;
    m_lanes.erase(found);
    return true;
}

void CrewStation::connectLane(CrewLane* lane)
{
    lane->setDoneBefore([this](const QString& ownMmsi) {
        const std::optional<CrewRow> earlier = m_report.lastFor(ownMmsi);
        // An OK row with another ships list does not count as done, so such a beacon is programmed
        // again.
        return earlier && earlier->ok() && earlier->ships == m_work.ships;
    });
    // Only as many beacons begin as the count allows, over all lanes together.
    lane->setMayBegin([this] {
        if (m_stopping || (m_count > 0 && m_begun >= m_count))
            return false;
        // Asking takes a place: with a count of 1 and two lanes, the first call makes m_begun 1
        // and the second finds 1 >= 1 and is refused.
        ++m_begun;
        return true;
    });
    connect(lane, &CrewLane::rowReady, this,
            [this, lane](const CrewRow& row) { takeRow(lane, row); });
    connect(lane, &CrewLane::skipped, this, [this, lane](const CrewRow& row) {
        ++m_counts.skipped;
        lane->session().recordEntry(crewHistoryEntry(row, true));
        Q_EMIT beaconSkipped(lane, row);
    });
    connect(lane, &CrewLane::stopped, this, &CrewStation::laneStopped);
}

bool CrewStation::openReport(const QString& path, QString* error)
{
    return m_report.open(path, error);
}

bool CrewStation::isBusy() const
{
    return std::any_of(m_lanes.begin(), m_lanes.end(),
                       [](const auto& lane) { return lane->isBusy(); });
}

void CrewStation::start(const CrewLane::Work& work)
{
    m_work = work;
    m_counts = {};
    m_failure.clear();
    m_begun = 0;
    m_running = true;
    m_stopping = false;
    for (const auto& lane : m_lanes)
        lane->start(work);
}

void CrewStation::startLane(CrewLane& lane)
{
    // A lane started while the run is stopping would hold finished() back.
    if (m_running && !m_stopping && !lane.isRunning())
        lane.start(m_work);
}

void CrewStation::takeRow(CrewLane* lane, const CrewRow& row)
{
    if (row.ok())
        ++m_counts.done;
    else
        ++m_counts.failed;
    lane->session().recordEntry(crewHistoryEntry(row));
    QString error;
    const bool written = m_report.append(row, &error);
    Q_EMIT rowDone(lane, row, written);
    if (!written) {
        // The rows of the lanes that are stopped now are kept with this one.
        if (m_failure.isEmpty()) {
            // Set once, so later rows that fail too neither replace the reason nor emit
            // reportFailed() again.
            m_failure = error;
            Q_EMIT reportFailed(error);
        }
        stop();
        return;
    }
    if (m_count > 0 && m_counts.done + m_counts.failed >= m_count)
        stop();
}

void CrewStation::stop()
{
    if (!m_running || m_stopping)
        return;
    m_stopping = true;
    for (const auto& lane : m_lanes)
        lane->stop();
    // With no lanes, or with all of them stopped already, no signal would come to end the run. If
    // one has ended it in the loop, this call does nothing.
    laneStopped();
}

void CrewStation::laneStopped()
{
    if (!m_stopping || !m_running)
        return;
    const bool allStopped = std::none_of(m_lanes.begin(), m_lanes.end(),
                                         [](const auto& lane) { return lane->isRunning(); });
    if (!allStopped)
        return;
    // Cleared first, so that a slot of finished() sees the run as over.
    m_running = false;
    // The report is free for the next run, here or in another program.
    m_report.close();
    Q_EMIT finished();
}
