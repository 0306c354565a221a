#pragma once
// Fleet mode: the same mothership MMSIs into beacon after beacon, with a report.
//
// It waits for a beacon on the port (asking "$PQXY,GET,MMSI" once a second), writes the ships
// file's MMSIs (with --update, after a firmware update), verifies them, appends a row to the
// report, says "Done: beacon 211234567 (3 so far). Connect the next beacon." and waits until
// that beacon is gone (no answer, or another own MMSI answers) before taking the next. A beacon
// already in the report with the same ships and result OK is reported and skipped.

#include "cli/BeaconLine.h"
#include "cli/CliContext.h"
#include "cli/FleetReport.h"
#include "cli/ShipsFile.h"
#include "cli/TerminalPrompts.h"
#include "core/BeaconWatch.h"

#include <optional>

class FleetRun {
public:
    FleetRun(const CliOptions& options, Console& console);

    int run();

private:
    struct Answer {
        QString ownMmsi;
        QString version;
    };

    std::optional<Answer> waitForBeacon(int timeoutMs = -1);
    // False when the user ended the run meanwhile.
    bool waitUntilGone(const QString& ownMmsi);
    FleetRow program(const Answer& beacon);
    void listenForAnswers();

    const CliOptions& m_options;
    Console& m_console;
    TerminalPrompts m_prompts;
    BeaconLine m_line;
    BeaconWatch m_watch;
    FleetReport m_report;
    ShipsFile m_shipsFile;
    // Another beacon answered while the last one was awaited to go: it is next.
    std::optional<Answer> m_next;
    std::optional<Answer> m_heard;
    bool m_interrupted = false;
    int m_done = 0;
    int m_failed = 0;
    int m_skipped = 0;
};
