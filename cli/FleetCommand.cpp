/*
 * The fleet run lives on the stack until run() returns.
 */
#include "cli/Commands.h"
#include "cli/FleetRun.h"

int runFleet(const CliOptions& options, Console& console)
{
    FleetRun fleet(options, console);
    return fleet.run();
}
