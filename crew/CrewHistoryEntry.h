#pragma once
// A crew row as an entry of the service history (job "crew row"): what the lane read and did.

#include "crew/CrewRow.h"
#include "history/HistoryEntry.h"

// `skipped`: the beacon was done before with these ships and nothing was written.
HistoryEntry crewHistoryEntry(const CrewRow& row, bool skipped = false);
