#pragma once
// What a search of the history asks for. Every field that is set must match (an empty field
// matches everything); the values are compared whole, as the beacon or the technician wrote
// them.

#include <QDateTime>
#include <QString>

struct HistoryQuery {
    QString ownMmsi;      // the beacon's own MMSI before or after the job
    QString shipMmsi;     // a mothership MMSI in any slot, before or after the job
    QString serialNumber; // from the device information or the configuration record
    QString firmware;     // the firmware version before or after the job
    QDateTime since;      // jobs at or after this time; invalid: any time
    // The window's one search field: an own MMSI, a ship MMSI, a serial number or a firmware
    // version, whichever it is.
    QString anyOf;
    int limit = 0; // at most this many rows, newest first; 0: all

    bool operator==(const HistoryQuery&) const = default;
};
