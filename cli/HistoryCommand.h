#pragma once
// history: the jobs the service history holds, newest first: a table for the terminal, or the
// history's own CSV or JSON for other programs. A read of the database, no beacon. On a bench
// whose history is shared, the program sends what waits in this computer's outbox first (as
// every start of either program does), and the entries that still wait are listed too, marked
// as not yet shared ("(not yet shared)" in the table, "notYetShared": true in the JSON).
//
//   orvalo-cli history --mmsi 972123456
//   orvalo-cli history --firmware 2.1 --since 2026-01-01 --csv > beacons.csv

#include "cli/CommandDeclaration.h"

namespace HistoryCommand {

// Its name, description, options and needs; its run sends the outbox first where the history
// is shared.
const CommandDeclaration& declaration();

} // namespace HistoryCommand
