#pragma once
// The history's tables and their numbered versions. A database records its version in
// history_schema; opening an older one applies the upgrades after it, in order, each in the
// same transaction as the new version number, so that a database is always at one version.
//
//   1  history_jobs: one row per job (who, where, what, result, own MMSI, firmware, the ship
//      slots as JSON text, the update file), indexes by time and own MMSI
//   2  the device information and the configuration record of a job, the beacon's key
//      (beacon_mmsi), history_ships (the occupied ship slots, for finding a ship),
//      history_beacons (each beacon's last job), the outbox of entries not yet sent to a
//      shared database, indexes for the searches
//   3  a job's reason as a code with its values (reason_code, reason_values), so that every
//      program shows it in its own language; reason keeps the text in English for other
//      readers, and the reasons stored before keep their text (their code is empty)
//   4  the time index of history_jobs by time and id (history_jobs_time, in place of
//      history_jobs_utc), and the firmware versions' indexes in time order: every list is read
//      in pages in that order
//
// The tables are the same on SQLite and PostgreSQL; their names all start with "history_", so
// that a shared server database may hold other programs' tables beside them.

#include "history/HistoryDialect.h"

#include <QSqlDatabase>
#include <QString>

namespace HistorySchema {

inline constexpr int CurrentVersion = 4;
// What history_schema.application holds in every history database.
inline constexpr const char* Application = "Orvalo service history";

// What an opened database turned out to be.
struct Finding {
    enum class Kind {
        Empty,      // nothing of ours (and, in a file, nothing of anyone's): ours to make
        History,    // a service history, at `version`
        Foreign,    // another program's data
        Unreadable, // the database answered a question about itself with an error
    };
    Kind kind = Kind::Empty;
    int version = 0;
    QString detail; // the database's own words, when Unreadable
};

// Looks without changing anything.
Finding inspect(QSqlDatabase& database, const HistoryDialect& dialect);

// Brings an empty database or a history of an older version to `version` (at most
// CurrentVersion), under the dialect's schema lock. Looks again once it holds the lock: another
// bench may have done it meanwhile. False with the reason in `error`; nothing is changed then.
bool upgrade(QSqlDatabase& database, const HistoryDialect& dialect, int version, QString* error);

} // namespace HistorySchema
