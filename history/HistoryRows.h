#pragma once
// How an entry lies in the tables: the columns of history_jobs in one fixed order, the values
// of an entry in that order, and an entry read back from them. Every statement that writes or
// reads a job builds its column list from here, so a column is named once.

#include "history/HistoryEntry.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

class QSqlQuery;

namespace HistoryRows {

// The columns of history_jobs an entry fills, in the order values() gives them.
const QStringList& columns();
// "uuid, utc, ..." with every column prefixed (`prefix` "j." gives "j.uuid, j.utc, ...").
QString selectList(const QString& prefix = QString());
QVariantList values(const HistoryEntry& entry);
// The entry whose columns start at `first` in the query's current row.
HistoryEntry entry(const QSqlQuery& query, int first = 0);

// The beacon an entry belongs to, as history_jobs.beacon_mmsi holds it.
QString beaconKey(const HistoryEntry& entry);

// UTC time as stored: ISO 8601 to the millisecond with "Z", so that text order is time order.
QString timeText(const QDateTime& utc);

// Eight ship slots as stored: a JSON array of eight texts ("" = free slot); a null value when
// the job did not read them.
QVariant shipsText(const std::optional<HistoryEntry::Ships>& ships);
std::optional<HistoryEntry::Ships> shipsFromText(const QVariant& text);

// The values of a job's reason as stored: a JSON array of texts; an empty text for none.
QString valuesText(const QStringList& values);
QStringList valuesFromText(const QVariant& text);

// The statement that puts one occupied ship slot into history_ships, where the search by
// ship finds it: uuid, phase ("before" or "after"), slot (0..7), MMSI.
QString insertShipStatement();
// Runs `insert` (prepared with insertShipStatement()) for each occupied slot of a job.
bool insertShips(QSqlQuery& insert, const QString& uuid,
                 const std::optional<HistoryEntry::Ships>& before,
                 const std::optional<HistoryEntry::Ships>& after, QString* error);

} // namespace HistoryRows
