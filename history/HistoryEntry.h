#pragma once
// One job the tool ended on a beacon, as the service history keeps it: when and where, who,
// what was done and how it ended, and what the beacon held before and after. Made when the job
// ends (forJob() gives it its id, the time and the bench), filled by whoever ran the job, and
// handed to HistoryRecorder::record().
//
// The id is made with the entry and travels with it: an entry sent twice (a retry after a lost
// answer from the shared database) is stored once.

#include "history/JobReason.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

struct HistoryEntry {
    // What was done. Stored as the stable text of jobText(); the order here means nothing.
    enum class Job {
        Load,
        Save,
        DkUpdate,
        FirmwareUpdate,
        DeviceInformation,
        ConfigurationWrite,
        CrewRow,
        Unknown, // a job a newer version of the tool recorded
    };

    // How it ended. Stored as the stable text of resultText().
    enum class Result {
        Ok,
        Failed,       // the beacon refused, a read-back differed, a write failed
        NotConfirmed, // the image went out, but the beacon did not confirm the restart
        NoAnswer,     // the beacon did not answer
        Cancelled,    // the bootloader reported an error and gave up
        Stopped,      // the technician stopped it (Close, Ctrl+C)
        Skipped,      // a crew row: this beacon was done already
        Unknown,      // a result a newer version of the tool recorded
    };

    // The beacon's device information, as its device-information sentence gave it.
    struct Device {
        QString partNumber;
        QString hardwareRevision;
        QString bootloaderVersion;
        QString softwareVersion;
        QString productionDate;
        QString serialNumber;
        bool operator==(const Device&) const = default;
    };

    // The production configuration record that was written (or read back).
    struct Configuration {
        QString hardwareRevision;
        QString serialNumber;
        QString modelNumber;
        QString productionDate; // DDMMYY as written
        QString crc;            // the record's CRC-32 as the window shows it ("24EF568C")
        bool operator==(const Configuration&) const = default;
    };

    static constexpr int ShipSlots = 8;
    // Slot 0..7; an empty text is a free slot.
    using Ships = std::array<QString, ShipSlots>;

    QUuid id;
    QDateTime utc;       // when the job ended, UTC, to the millisecond
    QString bench;       // the computer's host name
    QString technician;  // may be empty
    QString port;        // "/dev/ttyUSB0", "COM3", "demo"
    QString toolVersion; // "2.3.0"
    Job job = Job::Load;
    Result result = Result::Failed;
    JobReason reason; // why it ended so; none when OK

    // Empty texts where the job did not learn the value.
    QString ownMmsiBefore;
    QString ownMmsiAfter;
    QString firmwareBefore;
    QString firmwareAfter;
    // Empty optionals where the job did not read the ship slots.
    std::optional<Ships> shipsBefore;
    std::optional<Ships> shipsAfter;
    std::optional<Device> device;
    std::optional<Configuration> configuration;

    QString updateFileName; // the update file's name, without its folder
    QString updateFileVersion;

    // A new entry for a job that ends now: a fresh id, the current UTC time, this computer's
    // host name and this tool's version.
    static HistoryEntry forJob(Job job);

    // The beacon this entry belongs to: its own MMSI after the job, or before it when the job
    // did not learn it after (a Load that got no answer); empty when neither is known.
    QString beaconMmsi() const { return ownMmsiAfter.isEmpty() ? ownMmsiBefore : ownMmsiAfter; }

    bool operator==(const HistoryEntry&) const = default;

    // The stable texts in the database and in exports ("dk-update", "not-confirmed"). A text
    // that is none of them reads as Unknown.
    static QString jobText(Job job);
    static Job jobFromText(const QString& text);
    static QString resultText(Result result);
    static Result resultFromText(const QString& text);
    // The words for the technician ("DK-Update", "not confirmed"), in English as exports keep
    // them, and in the technician's language for windows, records and the terminal.
    static QString jobName(Job job);
    static QString resultName(Result result);
    static QString jobTitle(Job job);
    static QString resultTitle(Result result);
};
