#include "crew/CrewHistoryEntry.h"

#include <QFileInfo>

HistoryEntry crewHistoryEntry(const CrewRow& row, bool skipped)
{
    HistoryEntry entry = HistoryEntry::forJob(HistoryEntry::Job::CrewRow);
    if (row.utc.isValid())
        entry.utc = row.utc.toUTC();
    entry.port = row.port;
    entry.result = skipped    ? HistoryEntry::Result::Skipped
                   : row.ok() ? HistoryEntry::Result::Ok
                              : HistoryEntry::Result::Failed;
    entry.reason = row.reason;
    entry.ownMmsiBefore = row.ownMmsi;
    entry.ownMmsiAfter = row.ownMmsi;
    entry.firmwareBefore = row.firmwareBefore;
    entry.firmwareAfter = row.firmwareAfter;
    if (row.shipsRead)
        entry.shipsBefore = row.shipsBefore;
    if (row.ok())
        entry.shipsAfter = row.ships;
    if (!row.updateFile.isEmpty()) {
        entry.updateFileName = QFileInfo(row.updateFile).fileName();
        entry.updateFileVersion = row.firmwareAfter;
    }
    return entry;
}
