#pragma once
// history: the jobs the service history holds, newest first: a table for the terminal, or the
// history's own CSV or JSON for other programs. Answers at once (a read of the database, no
// beacon), like "ports".
//
//   orvalo-cli history --mmsi 972123456
//   orvalo-cli history --firmware 2.1 --since 2026-01-01 --csv > beacons.csv

#include "cli/CliContext.h"
#include "history/HistoryEntry.h"
#include "history/HistoryLocation.h"

int runHistory(const CliOptions& options, Console& console, const HistoryLocation& location);

// One job as a line of the terminal's table.
QString historyLine(const HistoryEntry& entry);
