#pragma once
// One port of a crew station: the same mothership MMSIs into beacon after beacon.
//
// It waits for a beacon on its port (asking "$PQXY,GET,MMSI" once a second), updates its
// firmware when the crew has an update file (and waits for the beacon to answer again after its
// restart), reads it, writes the crew's ships list with read-back, hands one row to whoever runs
// the crew, and waits until that beacon is gone (no answer, or another own MMSI answers) before
// it takes the next. A beacon already done with these ships is skipped.
//
// The lane runs a BeaconSession on its port: the session owns the port, its line and the jobs
// (the firmware update, the Load, the Save), and records the lane's row of each beacon as its
// history entry, with the technician's name (the jobs inside a row are parts of it and are not
// recorded one by one). The watch asks on the session's line between beacons. A port
// that vanishes (adapter pulled) is reported and opened again once a second; nothing of it
// reaches another lane. stop() ends what runs (a beacon in the middle gets its row), lets what
// was sent reach the wire, closes the port and ends with stopped().
//
// States:
//   Idle               not started
//   WaitingForBeacon   the watch asks once a second (the port is opened again once a second
//                      while it is gone)
//   Updating           the firmware update
//   AwaitingRestart    the beacon restarts with its new firmware
//   Reading            the Load before the write: firmware, own MMSI, the ships it held
//   Writing            the Save of the crew's list, every value read back
//   WaitingUntilGone   the row is out; until the beacon is gone, or the next one answers
//   Stopping           the port is closing once everything sent has left
//   Stopped            stopped() has been emitted

#include "crew/CrewLanePrompts.h"
#include "crew/CrewRow.h"
#include "jobs/BeaconWatch.h"
#include "jobs/MmsiScan.h"
#include "session/BeaconSession.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

struct ScanResult;
struct UpdateResult;

class CrewLane : public QObject {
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
        Stopping,
        Stopped,
    };
    Q_ENUM(State)

    // What every beacon of the crew gets.
    struct Work {
        CrewRow::Ships ships;
        QString updateFile; // empty: no firmware update
        // Write MMSIs that the checks question for this beacon (the user said so at the start).
        bool force = false;
        // How long the bootloader may keep silent.
        int answerTimeoutMs = 5000;
    };

    // A beacon that is already done with these ships (the report says so): true skips it.
    using DoneBefore = std::function<bool(const QString& ownMmsi)>;
    // Asked before a beacon is begun: false leaves it alone (the crew has its count).
    using MayBegin = std::function<bool()>;

    // A beacon that has not answered this many requests in a row is gone.
    static constexpr int GoneAfterUnanswered = 3;
    // After its firmware update a beacon restarts; it answers again within this time.
    static constexpr int RestartAnswerMs = 20000;
    // A port that went away is looked for again this often.
    static constexpr int ReopenEveryMs = 1000;

    // `name` is what the technician calls the port (rows, messages); `device` is what is opened
    // (the same, or a simulated beacon's pseudo-terminal).
    CrewLane(const QString& name, const QString& device, QObject* parent = nullptr);
    ~CrewLane() override;

    // Opens the port; false with the reason for the user.
    bool open(QString* reason);
    // Starts the lane (opening the port first when it is not open; a port that cannot be
    // opened is looked for again once a second).
    void start(const Work& work);
    // Ends the lane: a beacon in the middle of its update or write is stopped and gets its
    // row, then the port closes once what was sent has left; stopped() follows (perhaps at
    // once).
    void stop();

    void setDoneBefore(DoneBefore check) { m_doneBefore = std::move(check); }
    void setMayBegin(MayBegin check) { m_mayBegin = std::move(check); }
    void setRestartAnswerTimeout(int milliseconds) { m_restartWait.setInterval(milliseconds); }

    const QString& name() const { return m_name; }
    State state() const { return m_state; }
    // Writing to a beacon: its update, its restart, its read and write.
    bool isBusy() const;
    bool isRunning() const { return m_state != State::Idle && m_state != State::Stopped; }
    // The state in the technician's words ("Updating 45 %", "Failed: <reason>").
    QString stateText() const;
    // The running step's progress, 0..100.
    int progress() const { return m_progress; }
    // The last row this lane handed out.
    const std::optional<CrewRow>& lastRow() const { return m_lastRow; }

    // The session on the lane's port: its jobs, and the row's history entry.
    BeaconSession& session() { return m_beacon; }
    BeaconLink& link() { return m_beacon.link(); }
    MmsiScan& scan() { return m_beacon.scan(); }
    BeaconWatch& watch() { return m_watch; }

Q_SIGNALS:
    // The state (or its words) changed.
    void stateChanged(CrewLane::State state);
    void progressChanged(int percent);
    // A beacon is done, well or not: everything its report row and its history entry need.
    void rowReady(const CrewRow& row);
    // A beacon already done with these ships answered; nothing was written.
    void skipped(const CrewRow& row);
    // A line for the technician ("Waiting for a beacon on /dev/ttyUSB0.").
    void told(const QString& text);
    // Trouble with the port, for the technician.
    void warned(const QString& text);
    // Wire traffic and what the jobs logged.
    void logLine(const QString& line);
    // The port is closed; the lane has ended.
    void stopped();

private:
    struct Answer {
        QString ownMmsi;
        QString version;
    };

    void enterState(State next);
    void setProgress(int percent);
    void watchForBeacon();
    void lookForPort();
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
    void connectionLost(const QString& reason);
    void close();

    QString m_name;
    QString m_device;
    BeaconSession m_beacon;
    CrewLanePrompts m_prompts;
    BeaconWatch m_watch;
    QTimer m_reopen;
    QTimer m_restartWait;
    State m_state = State::Idle;
    Work m_work;
    DoneBefore m_doneBefore;
    MayBegin m_mayBegin;
    CrewRow m_row;
    std::optional<CrewRow> m_lastRow;
    bool m_lastSkipped = false;
    QString m_goneFrom;
    // Another beacon answered while the last one was awaited to go: it is next.
    std::optional<Answer> m_next;
    bool m_stopping = false;
    int m_progress = 0;
};
