#pragma once
// What a search of the history asks for. Every field that is set must match (an empty field
// matches everything); the values are compared whole, as the beacon or the technician wrote
// them.

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

// A row's place in the newest-first order: its time, and its id among rows of the same time.
// The next page of a list starts after the last row shown.
struct HistoryPosition {
    QDateTime utc;
    QUuid id;

    bool operator==(const HistoryPosition&) const = default;
};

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
    // Only rows that come after this one in the newest-first order (for a list of beacons: after
    // the beacon whose last job this is); none: from the newest.
    std::optional<HistoryPosition> after;

    bool operator==(const HistoryQuery&) const = default;
};
