#pragma once
// A crew station: any number of lanes, one per port, programming the same ships list into the
// crew's beacons at once, with one report for all of them. The window and the command line
// both run their crew through it.
//
// Every lane's row goes through the one report, written whole and flushed before the next is
// looked at, so rows never interleave and none is lost to a crash. A report that cannot be
// written stops the whole run with the reason; the rows it could not take are kept
// (report().unwritten()) for whoever shows them. With a count, the station lets only that many
// beacons begin over all lanes and stops once their rows are in. Each row also becomes an
// entry of the service history, recorded by its lane's session with the technician's name,
// when a recorder is given.

#include "crew/CrewLane.h"
#include "crew/CrewReport.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class HistoryRecorder;

class CrewStation : public QObject {
    Q_OBJECT

public:
    struct Counts {
        int done = 0;
        int failed = 0;
        int skipped = 0;
    };

    explicit CrewStation(QObject* parent = nullptr);
    ~CrewStation() override;

    // A lane for the port `name` (opening `device`), not yet started.
    CrewLane& addLane(const QString& name, const QString& device);
    // Removes a lane that does not run; false otherwise.
    bool removeLane(CrewLane* lane);
    const std::vector<std::unique_ptr<CrewLane>>& lanes() const { return m_lanes; }

    // Opens the report (read first when it exists) and holds it until the run has finished;
    // false with the reason (report().inUse(): another run has it).
    bool openReport(const QString& path, QString* error);
    // Stop after this many beacons over all lanes (0: until stopped).
    void setCount(int beacons) { m_count = beacons; }
    // Where each row is recorded; null: nowhere. Every lane's session records there.
    void setHistoryRecorder(HistoryRecorder* recorder);
    // Where the technician's name of each row comes from.
    void setTechnicianSource(std::function<QString()> source);

    // Starts every lane with the crew's work.
    void start(const CrewLane::Work& work);
    // A lane added while the crew runs joins it.
    void startLane(CrewLane& lane);
    // Stops every lane (each drained and closed); finished() follows once all have stopped.
    void stop();
    bool isRunning() const { return m_running; }
    // A lane is writing to a beacon.
    bool isBusy() const;

    const Counts& counts() const { return m_counts; }
    const CrewReport& report() const { return m_report; }
    // Why the run stopped on its own (the report), empty otherwise.
    const QString& failure() const { return m_failure; }

Q_SIGNALS:
    // A lane's row, after the report took it (`written`) or could not (the run stops).
    void rowDone(CrewLane* lane, const CrewRow& row, bool written);
    void beaconSkipped(CrewLane* lane, const CrewRow& row);
    // The report could not be written: the run stops.
    void reportFailed(const QString& reason);
    // Every lane has stopped.
    void finished();

private:
    void connectLane(CrewLane* lane);
    void takeRow(CrewLane* lane, const CrewRow& row);
    void laneStopped();

    std::vector<std::unique_ptr<CrewLane>> m_lanes;
    CrewReport m_report;
    HistoryRecorder* m_recorder = nullptr;
    std::function<QString()> m_technician;
    CrewLane::Work m_work;
    Counts m_counts;
    QString m_failure;
    int m_count = 0;
    int m_begun = 0;
    bool m_running = false;
    bool m_stopping = false;
};
