#pragma once
// Fleet mode: the same mothership MMSIs into beacon after beacon, on one port or several at
// once, with one report.
//
// Each --port is a lane of a crew station (CrewLane): it waits for a beacon (asking
// "$PQXY,GET,MMSI" once a second), writes the ships file's MMSIs (with --update, after a
// firmware update), verifies them, appends a row to the report, says "Done: beacon 211234567
// (3 so far). Connect the next beacon." and waits until that beacon is gone before taking the
// next. A beacon already in the report with the same ships and result OK is skipped. With
// several ports every line starts with its port ("[/dev/ttyUSB1] Done: ..."); with one it reads
// as it always has. --count counts beacons over all lanes. Ctrl+C stops every lane (each port
// drained and closed) and prints the summary of all of them.

#include "cli/Command.h"
#include "crew/CrewStation.h"
#include "crew/ShipsFile.h"

#include <memory>
#include <vector>

class DemoBeacon;

class FleetRun : public Command {
    Q_OBJECT

public:
    // Its name, description, options and needs.
    static const CommandDeclaration& declaration();
    FleetRun(const CliOptions& options, Console& console, QObject* parent = nullptr);
    ~FleetRun() override;

    void start() override;
    void interrupted() override;

private:
    // Everything the run needs, before the first beacon: ExitCode::Done, or why not (the
    // reason printed).
    int checkInput();
    // Adds a lane for every --port; false (the reason printed, the command ended) when one
    // cannot be opened.
    bool addLanes();
    QString prefix(const CrewLane* lane) const;
    void rowDone(CrewLane* lane, const CrewRow& row, bool written);
    void end();

    CrewStation m_station;
    ShipsFile m_shipsFile;
    std::vector<std::unique_ptr<DemoBeacon>> m_demos;
    bool m_interrupted = false;
    bool m_ended = false;
};
