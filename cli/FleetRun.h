#pragma once
// Fleet mode: the same mothership MMSIs into beacon after beacon, with a report.
//
// It waits for a beacon on the port (asking "$PQXY,GET,MMSI" once a second), writes the ships
// file's MMSIs (with --update, after a firmware update), verifies them, appends a row to the
// report, says "Done: beacon 211234567 (3 so far). Connect the next beacon." and waits until
// that beacon is gone (no answer, or another own MMSI answers) before taking the next. A beacon
// already in the report with the same ships and result OK is reported and skipped.
//
// A command in the event loop like every other, its steps as states:
//   WaitingForBeacon   the watch asks once a second; an adapter that went away is opened
//                      again once a second
//   Updating           the firmware update (--update)
//   AwaitingRestart    the beacon restarts with its new firmware (20 s)
//   Reading, Writing   the Load, then the Save of the ships file's MMSIs
//   WaitingUntilGone   until the beacon is gone, or the next one answers
//   Done               the summary is out

#include "cli/Command.h"
#include "cli/FleetReport.h"
#include "cli/ShipsFile.h"
#include "core/BeaconWatch.h"
#include "core/BootloaderSession.h"
#include "core/MmsiScan.h"

#include <QTimer>

#include <memory>
#include <optional>

class FleetRun : public Command {
    Q_OBJECT

public:
    enum class State {
        Idle,
        WaitingForBeacon,
        Updating,
        AwaitingRestart,
        Reading,
        Writing,
        WaitingUntilGone,
        Done,
    };
    Q_ENUM(State)

    FleetRun(const CliOptions& options, Console& console, QObject* parent = nullptr);
    ~FleetRun() override;

    void start() override;
    void interrupted() override;

protected:
    void lineLost() override;

private:
    struct Answer {
        QString ownMmsi;
        QString version;
    };

    bool checkInput();
    void enterState(State next);
    void watchForBeacon();
    void beaconAnswered(const QString& ownMmsi, const QString& version);
    void watchAsked();
    void beaconFound(const Answer& beacon);
    void program(const Answer& beacon);
    void updateEnded(const UpdateResult& result);
    void restartTimedOut();
    void read();
    void scanEnded(const ScanResult& result);
    void loadEnded(const ScanResult& result);
    void saveEnded(const ScanResult& result);
    void endRow();
    void waitUntilGone(const QString& ownMmsi);
    void lookForAdapter();
    void end();

    State m_state = State::Idle;
    BeaconWatch m_watch;
    MmsiScan m_scan;
    std::unique_ptr<BootloaderSession> m_session;
    FleetReport m_report;
    ShipsFile m_shipsFile;
    QTimer m_reopen;
    QTimer m_restartWait;
    FleetRow m_row;
    QString m_goneFrom;
    // Another beacon answered while the last one was awaited to go: it is next.
    std::optional<Answer> m_next;
    bool m_interrupted = false;
    int m_done = 0;
    int m_failed = 0;
    int m_skipped = 0;
};
