#pragma once
// One beacon of a crew run, as its lane ends it: what the report keeps (time, own MMSI,
// firmware before and after, the ships written, the result and why) and what the service
// history and the beacon's service record also want (the port, the ships the beacon held
// before, the update file).

#include "history/JobReason.h"

#include <QDateTime>
#include <QString>

#include <array>

struct CrewRow {
    using Ships = std::array<QString, 8>;

    QDateTime utc;
    QString port; // as the lane is named: "/dev/ttyUSB1", "COM3", "demo"
    QString ownMmsi;
    QString firmwareBefore;
    QString firmwareAfter;
    Ships shipsBefore; // as read before the write (shipsRead)
    bool shipsRead = false;
    Ships ships;    // the crew's list, as written
    QString result; // "OK" or "FAILED"
    JobReason reason; // why it failed; none when OK (read from a report: its text as it is)
    QString warnings;
    QString updateFile; // the update file's path; empty without an update

    static inline const QString Ok = QStringLiteral("OK");
    static inline const QString Failed = QStringLiteral("FAILED");

    bool ok() const { return result == Ok; }
    bool operator==(const CrewRow&) const = default;
};
