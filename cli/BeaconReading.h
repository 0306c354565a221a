#pragma once
// A Load from the command line: the own MMSI, the firmware's dialect and the ship MMSIs, with
// the slots the beacon actually reported.

#include "cli/BeaconJobs.h"
#include "core/Dialect.h"

#include <array>

struct BeaconReading {
    QString ownMmsi;
    Dialect dialect;
    ShipMmsis ships;
    // Older firmware reports one ship per request, always its first: only slot 1 is read.
    std::array<bool, 8> slotRead{};
};

// Runs a Load with `scan` on the line and fills `reading`. ExitCode::Done when the own MMSI and
// every ship the firmware can report arrived; otherwise the exit code, the reason printed.
int readBeacon(BeaconLine& line, MmsiScan& scan, Console& console, BeaconReading* reading);

// The exit code and message for a scan that did not get to its finish.
int scanStopped(const ScanRun& run, Console& console, const QString& whatMayBeLeft);
