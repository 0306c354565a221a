/*
 * Turns one finished row of a crew run into a service record, stamping it with the present time,
 * this computer and its technician, and listing the firmware update before the crew programming.
 */
#include "crewwindow/CrewServiceRecord.h"

#include "record/TechnicianSetting.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace {

} // namespace

ServiceRecord crewServiceRecord(const CrewRow& row)
{
    ServiceRecord record;
    record.createdUtc = QDateTime::currentDateTimeUtc();
    record.toolVersion = QStringLiteral(ORVALO_VERSION);
    record.port = row.port;
    record.bench = QSysInfo::machineHostName();
    record.technician = TechnicianSetting::load();
    record.ownMmsi = row.ownMmsi;
    record.firmwareVersion = row.firmwareAfter;
    record.ships = row.ok() ? row.ships : row.shipsBefore;
    if (!row.updateFile.isEmpty()) {
        // A firmware update that went wrong ends the row before the ships are read.
        const bool updated = row.ok() || row.shipsRead;
        record.jobs.append(
            {row.utc, QCoreApplication::translate("CrewServiceRecord", "Firmware update"),
             updated ? QCoreApplication::translate("CrewServiceRecord", "Update confirmed")
                     : row.reason.text(),
             updated});
    }
    // Added for every row, so a failed update gives two failed jobs with the same reason. If the
    // ships were read but the save failed, the update counts as confirmed and only this job fails.
    record.jobs.append({row.utc,
                        QCoreApplication::translate("CrewServiceRecord", "Crew programming"),
                        row.ok() ? QCoreApplication::translate("CrewServiceRecord", "Save verified")
                                 : row.reason.text(),
                        row.ok()});
    return record;
}
