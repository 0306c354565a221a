#pragma once
// One beacon on one open port: the port's link, every job that runs on it, one at a time, what
// the beacon is known to hold, and the history entry of every job that ended.
//
// Whoever connects to a beacon makes a session and opens it (the main window on Open COM, a
// crew lane on its port, each orvalo-cli command); every view of that beacon works through
// the same session: the update window runs its firmware update and its configuration jobs on
// the main window's session, on the port the main window opened, which stays open.
//
//   Load, Save            MmsiScan, on the session's line ending for the MMSI sentences
//   DK-Update             DkUpdate: the conversion, then the firmware update as its second half
//   Firmware update       BootloaderSession, on LF line ends and the bootloader's line settings
//   Device information,   ConfigSession
//   configuration write
//   Who answers           BeaconProbe: asked after the port opened; it gives way to any job
//
// One job at a time: a job asked for while another runs is refused with the reason told
// through the prompts it was asked with, and nothing goes out (a Load asked for during a Load
// starts that Load over). Each job ends with the job's own finished(result) and, for what
// reached the beacon, with jobEnded(entry): the entry the session recorded in the service
// history (with the technician's name), its values, outcome and reason in plain words. The
// service record is made from those entries.

#include "jobs/BeaconProbe.h"
#include "jobs/BootloaderSession.h"
#include "jobs/ConfigSession.h"
#include "jobs/DkUpdate.h"
#include "jobs/MmsiScan.h"
#include "jobs/Prompts.h"
#include "serial/BeaconLink.h"
#include "serial/PortSettings.h"
#include "session/JobHistory.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class HistoryRecorder;

class BeaconSession : public QObject {
    Q_OBJECT

public:
    // The job that holds the session, if any.
    enum class Job {
        None,
        Load,
        Save,
        DkUpdate,
        FirmwareUpdate,
        DeviceInformation,
        ConfigurationWrite,
    };
    Q_ENUM(Job)

    // `mmsiLineEnding`: how the MMSI sentences' answers end on this port (CR LF for the main
    // window, LF where one line serves every job); the bootloader's always end at LF.
    explicit BeaconSession(LineEnding mmsiLineEnding, QObject* parent = nullptr);
    ~BeaconSession() override;

    // ---- The port -----------------------------------------------------------------------------
    // Opens the port with `settings` as a new connection: nothing of an earlier beacon counts.
    // False, and the port closed, when it cannot be opened (port().failureReason() says why).
    bool open(const PortSettings& settings);
    // Opens the port again with the settings it had, as the same connection (after the adapter
    // went away): what is known of the beacon stays.
    bool reopen();
    // Closes once everything handed to the port has gone out; port().closed() follows.
    void closeWhenSent() { m_link.port().closeWhenSent(); }
    bool isOpen() const { return m_link.port().isOpen(); }
    // The port as the history and the record keep its name ("demo" for the demo beacon).
    QString portName() const;

    // ---- The service history ------------------------------------------------------------------
    void setRecorder(HistoryRecorder* recorder) { m_history.setRecorder(recorder); }
    HistoryRecorder* recorder() const { return m_history.recorder(); }
    // Where the technician's name comes from when a job ends.
    void setTechnicianSource(std::function<QString()> source)
    {
        m_history.setTechnicianSource(std::move(source));
    }
    // Off: the jobs' ends are not recorded one by one (a crew lane records one crew row for
    // each beacon instead).
    void setRecordingJobs(bool on) { m_recordingJobs = on; }
    // The entries of the jobs this session ended, oldest first (none kept while its jobs are
    // not recorded one by one).
    const QList<HistoryEntry>& entries() const { return m_entries; }
    // Records an entry that whoever runs the session made of several of its jobs (a crew
    // row: one beacon of a crew run), with the technician's name, as a job of this session.
    HistoryEntry recordEntry(HistoryEntry entry);

    // ---- The jobs (each told through `prompts`; false when refused or ended at once) ----------
    bool startLoad(Prompts& prompts);
    // Save of what is typed: the checks and the questions are MmsiScan::startSave's.
    bool startSave(Prompts& prompts, const QString& ownMmsi, const ShipMmsis& shipCells,
                   MmsiScan::SaveQuestions questions = MmsiScan::SaveQuestions::Ask);
    // DK-Update: the conversion now; its firmware update comes with startFirmwareUpdate().
    bool startDkUpdate(Prompts& prompts);
    // The firmware update with `updateFile` (the second half of a DK-Update that waits for
    // it). The file's name and `version` are what the history keeps of the file.
    BootloaderJob::Start startFirmwareUpdate(Prompts& prompts, const QString& updateFile,
                                             const QString& version);
    bool requestDeviceInformation(Prompts& prompts);
    BootloaderJob::Start startConfigurationWrite(Prompts& prompts, const ConfigValues& values);
    // Who answers; nothing while a job runs (the jobs tell it themselves).
    void probe();
    // The beacon answered on this connection, as who answers found it.
    void knowAnswer(const QString& ownMmsi, const QString& firmware);
    // Stops whatever runs where it stands (each job ends with its result); a DK-Update waiting
    // for its firmware update ends not confirmed.
    void stop();
    // The DK-Update waiting for its firmware update gets none: it ends not confirmed.
    void abandonDkUpdate();

    // The job that runs (None while the session is free; who answers is no job).
    Job runningJob() const;
    bool isBusy() const { return runningJob() != Job::None; }
    // Why `job` cannot start now ("Save is running on this port ..."); empty when it can.
    QString refusal(Job job) const;

    // ---- What the beacon holds, as far as the session knows -----------------------------------
    QString ownMmsi() const { return m_history.known().ownMmsi; }
    QString firmware() const { return m_history.known().firmware; }
    const std::optional<HistoryEntry::Ships>& ships() const { return m_history.known().ships; }
    const std::optional<DeviceInformation>& device() const { return m_device; }
    const JobHistory& history() const { return m_history; }

    // ---- The jobs, for the views to bind to ---------------------------------------------------
    BeaconLink& link() { return m_link; }
    SerialPort& port() { return m_link.port(); }
    LineCapture& capture() { return m_link.capture(); }
    const SerialPort& port() const { return m_link.port(); }
    MmsiScan& scan() { return m_scan; }
    const MmsiScan& scan() const { return m_scan; }
    DkUpdate& dkUpdate() { return m_dkUpdate; }
    const DkUpdate& dkUpdate() const { return m_dkUpdate; }
    BootloaderSession& update() { return m_update; }
    ConfigSession& config() { return m_config; }
    BeaconProbe& prober() { return m_probe; }

Q_SIGNALS:
    // A job ended and was recorded: its entry. Not for values refused or a question declined
    // before anything was sent, which is no job.
    void jobEnded(const HistoryEntry& entry);
    // A job started or ended: runningJob() tells which.
    void busyChanged();
    // What the beacon is known to hold changed (own MMSI, firmware, ships, device information).
    void beaconChanged();

private:
    // The prompts of the job about to start; the jobs ask through this one object.
    class JobPrompts : public Prompts {
    public:
        void inform(const QString& text, const QString& caption, Icon icon) override;
        void warn(const QString& text, const QString& caption) override;
        void error(const QString& text, const QString& caption) override;
        void ask(const QString& text, const QString& caption, bool critical,
                 Answer answer) override;
        Prompts* target = nullptr;
    };

    bool mayStart(Prompts& prompts, Job job);
    // The MMSI sentences' line: their line ending, and the line settings the connection was
    // opened with (the port opened again when the bootloader's were put on it).
    void useMmsiLine();
    // Opens the port again with `settings`; false, and the port closed, when it cannot.
    bool reopenWith(const PortSettings& settings);
    // The bootloader's line: LF line ends, 19200 baud 8N1 (the port opened again when the
    // connection was opened with other settings).
    bool useBootloaderLine();
    void record(const HistoryEntry& entry);
    void onScanFinished(const ScanResult& result);
    void onUpdateFinished(const UpdateResult& result);
    void onDkUpdateFinished(const DkResult& result);
    void onConfigFinished(const ConfigResult& result);

    LineEnding m_mmsiLineEnding;
    PortSettings m_connectionSettings;
    BeaconLink m_link;
    JobPrompts m_prompts;
    MmsiScan m_scan;
    DkUpdate m_dkUpdate;
    BootloaderSession m_update;
    ConfigSession m_config;
    BeaconProbe m_probe;
    JobHistory m_history;
    bool m_recordingJobs = true;
    std::optional<DeviceInformation> m_device;
    QList<HistoryEntry> m_entries;
};
