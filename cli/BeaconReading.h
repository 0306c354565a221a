#pragma once
// A Load as the command line uses it: the own MMSI, the firmware's dialect and the ship
// MMSIs, with the slots the beacon actually reported, and the exit code of how it ended.

#include "cli/CliContext.h"
#include "jobs/Dialect.h"
#include "jobs/ScanResult.h"

#include <array>

struct BeaconReading {
    QString ownMmsi;
    Dialect dialect;
    ShipMmsis ships;
    // Older firmware reports one ship per request, always its first: only slot 1 is read.
    std::array<bool, 8> slotRead{};

    static BeaconReading from(const ScanResult& load);
};

// ExitCode::Done for a Load that read the own MMSI and every slot; otherwise the exit code,
// the reason told (an incomplete Load names its slots in a warning of the scan). A stopped
// Load is the caller's to tell.
int loadExitCode(const ScanResult& load, Console& console);
