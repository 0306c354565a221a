#pragma once
// Turns the result of each job the tool ends into an entry of the service history, and hands it
// to the program's recorder. The windows and the command line use this one class, so that a
// job is remembered alike wherever it ran.
//
// "Before" is what the beacon held when the job started, as far as the tool knows: the last read
// on this connection (a Load, who answered after the port opened, the job before). "After" is
// what the job read back, or wrote and verified; a value a successful job did not touch (the
// firmware on a Save, the ships on a firmware update) is carried over from before. A job that
// failed leaves "after" empty where it may have changed the beacon.
//
// Recording never holds up the job: the recorder writes on threads of its own, and a failed
// write is kept and tried again there. Without a recorder the entries are only made.

#include "history/HistoryEntry.h"
#include "jobs/ConfigResult.h"
#include "jobs/DkResult.h"
#include "jobs/ScanResult.h"
#include "jobs/UpdateResult.h"

#include <QSet>
#include <QUuid>

#include <functional>
#include <optional>

class HistoryRecorder;

class JobHistory {
public:
    // What the tool knows the beacon on this connection holds.
    struct KnownBeacon {
        QString ownMmsi;
        QString firmware;
        std::optional<HistoryEntry::Ships> ships;
    };

    explicit JobHistory(HistoryRecorder* recorder = nullptr) : m_recorder(recorder) {}

    void setRecorder(HistoryRecorder* recorder) { m_recorder = recorder; }
    HistoryRecorder* recorder() const { return m_recorder; }
    // Where the technician's name comes from when a job ends (the window's setting, the command
    // line's --technician).
    void setTechnicianSource(std::function<QString()> source) { m_technician = std::move(source); }
    // The update file the next firmware update or DK-Update flashes: its name without the folder.
    void setUpdateFile(const QString& fileName, const QString& version);

    // A new connection: nothing is known of the beacon on it yet.
    void forgetBeacon() { m_known = {}; }
    // The beacon answered on the connection (who answers after the port opened).
    void beaconAnswered(const QString& ownMmsi, const QString& firmware);
    const KnownBeacon& known() const { return m_known; }
    // The entries recorded through this object (this run's), by id.
    const QSet<QUuid>& recordedIds() const { return m_recorded; }

    // Whether the scan reached the beacon: values refused, or a question declined, before
    // anything was sent are no job, and are neither recorded nor listed in a service record.
    static bool isJob(const ScanResult& result);

    // Each makes the job's entry, records it, learns what the job read or wrote, and returns the
    // entry. A DK conversion on its own is no job: its DkResult is; nor is a scan that isJob()
    // turns down (its entry is made, not recorded).
    HistoryEntry recordScan(const ScanResult& result, const QString& port);
    HistoryEntry recordUpdate(const UpdateResult& result, const QString& port);
    HistoryEntry recordDkUpdate(const DkResult& result, const QString& port);
    // A configuration write keeps the values its record held, as the beacon got them.
    HistoryEntry recordConfig(const ConfigResult& result, const QString& port);
    // Records an entry made elsewhere of several jobs (a crew row), with the technician's name
    // as the source gives it now.
    HistoryEntry recordMade(HistoryEntry entry);

    // The entry of a job, without recording it or learning from it.
    HistoryEntry entryFor(const ScanResult& result, const QString& port) const;
    HistoryEntry entryFor(const UpdateResult& result, const QString& port) const;
    HistoryEntry entryFor(const DkResult& result, const QString& port) const;
    HistoryEntry entryFor(const ConfigResult& result, const QString& port) const;

private:
    HistoryEntry newEntry(HistoryEntry::Job job, const QString& port) const;
    HistoryEntry record(const HistoryEntry& entry);
    // What the beacon holds after the entry's job, as far as the entry tells.
    void learn(const HistoryEntry& entry);

    HistoryRecorder* m_recorder = nullptr;
    std::function<QString()> m_technician;
    KnownBeacon m_known;
    QString m_updateFileName;
    QString m_updateFileVersion;
    QSet<QUuid> m_recorded;
};
