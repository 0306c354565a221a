#pragma once
// A service record: what the tool knows of one beacon after a visit to the bench, written as a
// PDF a customer, an insurer or an inspector can keep, and as the same content in HTML beside
// it. Built from plain values, so the window and the command line fill it alike.

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

struct ServiceRecord {
    // The beacon's device information, as its device-information sentence gave it (admin mode).
    struct DeviceInformation {
        QString partNo;
        QString hardwareRevision;
        QString bootloaderVersion;
        QString softwareVersion;
        QString productionDate;
        QString serialNumber;
    };

    // One job and how it ended. Only what reached the beacon is a job: values refused before
    // anything was sent are not.
    struct Job {
        Job() = default;
        Job(const QDateTime& when, const QString& job, const QString& outcome, bool succeeded)
            : at(when), what(job), result(outcome), ok(succeeded)
        {
        }

        QDateTime at;   // UTC
        QString what;   // "Save", "Firmware update", "Configuration write", "DK-Update", ...
        QString result; // in the tool's words: "Save verified", "Update confirmed", ...
        bool ok = false;
        bool skipped = false; // a crew row skipped: the beacon had its ships already
        // Where and by whom, when not the bench and technician of the record's header (an
        // earlier visit); empty otherwise.
        QString where;
    };

    QDateTime createdUtc; // when the record was made (shown in UTC and in local time)
    QString toolVersion;  // "2.3.0"
    QString port;         // "/dev/ttyUSB0", "COM3", "demo" (shown as "demo beacon")
    QString bench;        // the computer the record was made on; may be empty
    QString technician;   // may be empty

    QString ownMmsi;              // as the beacon reported it; empty when never read
    QString firmwareVersion;      // empty for older firmware, which reports none
    std::array<QString, 8> ships; // slot 0..7; empty = free slot
    std::optional<DeviceInformation> device;
    QList<Job> jobs;
    // The jobs are the beacon's from the service history (earlier visits too), not only this
    // session's.
    bool jobsFromHistory = false;
};

// The record as an HTML document (UTF-8 text, self-contained, no scripts or external files).
QString serviceRecordHtml(const ServiceRecord& record);

// The record as plain text, one fact a line: what tests and the terminal look at.
QString serviceRecordText(const ServiceRecord& record);

// The port as a technician names it: "demo beacon" for the built-in demo beacon ("demo"),
// "demo beacon 2" for "demo 2"; any other port as it is.
QString serviceRecordPortName(const QString& port);

// Where writeServiceRecord puts the HTML beside `pdfPath`: the same folder and base name,
// ending in ".html" ("/tmp/beacon.pdf" -> "/tmp/beacon.html").
QString serviceRecordHtmlPath(const QString& pdfPath);

// Writes `pdfPath` (A4, one or more pages) and, beside it, the same content as HTML (the same
// name with ".html"). False with a reason in `error` when a file cannot be written.
bool writeServiceRecord(const ServiceRecord& record, const QString& pdfPath, QString* error);
