#include "cli/BeaconReading.h"

#include <QCoreApplication>

BeaconReading BeaconReading::from(const ScanResult& load)
{
    BeaconReading reading;
    reading.ownMmsi = load.ownMmsi;
    reading.dialect = Dialect::fromVersion(load.firmwareVersion);
    reading.ships = load.ships;
    // Kept beside the ships, so that a slot the beacon did not report can be told from one that
    // was read.
    reading.slotRead = load.slotsAnswered;
    return reading;
}

int loadExitCode(const ScanResult& load, Console& console)
{
    switch (load.outcome) {
    case ScanResult::Outcome::Read:
        return ExitCode::Done;
    case ScanResult::Outcome::NoAnswer:
        console.message(load.reason.text());
        return ExitCode::NoAnswer;
    case ScanResult::Outcome::ReadIncomplete:
        // The scan's warning named the slots; what is unknown must not count as read.
        return ExitCode::Refused;
    default:
        return ExitCode::NoAnswer;
    }
}
