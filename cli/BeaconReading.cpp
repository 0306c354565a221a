#include "cli/BeaconReading.h"

int scanStopped(const ScanRun& run, Console& console, const QString& whatMayBeLeft)
{
    if (run.end == JobEnd::Interrupted) {
        console.message(QStringLiteral("Interrupted.") +
                        (whatMayBeLeft.isEmpty() ? QString() : QLatin1Char(' ') + whatMayBeLeft));
        return ExitCode::Interrupted;
    }
    // The connection went away: the line said so already.
    if (!whatMayBeLeft.isEmpty())
        console.message(whatMayBeLeft);
    return ExitCode::NoAnswer;
}

int readBeacon(BeaconLine& line, MmsiScan& scan, Console& console, BeaconReading* reading)
{
    std::array<bool, 8> slotRead{};
    const QMetaObject::Connection shipSeen =
        QObject::connect(&scan, &MmsiScan::shipRead, &scan, [&slotRead](int slot, const QString&) {
            slotRead[std::size_t(slot)] = true;
        });
    const ScanRun run = runScan(line, scan, [&scan] {
        scan.startLoad();
        return true;
    });
    QObject::disconnect(shipSeen);
    if (run.end != JobEnd::Finished)
        return scanStopped(run, console, QString());
    if (run.outcome == MmsiScan::Outcome::NoAnswer) {
        console.message(QStringLiteral("No information! Please check COM-Port."));
        return ExitCode::NoAnswer;
    }
    reading->ownMmsi = scan.ownMmsi();
    reading->dialect = scan.dialect();
    reading->ships = scan.ships();
    reading->slotRead = slotRead;
    const int reportable = reading->dialect.indexed() ? 8 : 1;
    for (int slot = 0; slot < reportable; ++slot) {
        if (!slotRead[std::size_t(slot)]) {
            console.message(
                QStringLiteral("No answer from the beacon for ShipID #%1.").arg(slot + 1));
            return ExitCode::NoAnswer;
        }
    }
    return ExitCode::Done;
}
