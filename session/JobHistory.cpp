/*
 * Maps the four kinds of job result onto one HistoryEntry and keeps a running picture, m_known, of
 * what the beacon holds. A record method builds the entry with its entryFor() overload, which
 * fills "before" from m_known through newEntry(), then stores it with record() and last folds the
 * "after" values back with learn(). That order matters: updating m_known first would put the job's
 * outcome into its own "before". An empty "after" value means not known, and learn() skips it, so
 * the record methods themselves clear what a job made doubtful.
 */
#include "session/JobHistory.h"

#include "history/HistoryRecorder.h"

#include <QCoreApplication>

namespace {

using Result = HistoryEntry::Result;

// Copies slot by slot up to the entry's own slot count, so the source must hold at least that
// many.
HistoryEntry::Ships shipsOf(const ShipMmsis& ships)
{
    HistoryEntry::Ships copy;
    for (std::size_t slot = 0; slot < copy.size(); ++slot)
        copy[slot] = ships[slot];
    return copy;
}

// Also serves the DK-Update entry, which passes its conversion's outcome here. The switch has no
// default, so a compiler that checks enum switches can point out a new outcome; until it is
// mapped, it counts as Failed.
Result scanResult(ScanResult::Outcome outcome)
{
    switch (outcome) {
    case ScanResult::Outcome::Read:
    case ScanResult::Outcome::Saved:
    case ScanResult::Outcome::DkConverted:
        return Result::Ok;
    case ScanResult::Outcome::NoAnswer:
        return Result::NoAnswer;
    case ScanResult::Outcome::Stopped:
    case ScanResult::Outcome::SaveDeclined:
    case ScanResult::Outcome::DkDeclined:
        return Result::Stopped;
    case ScanResult::Outcome::ReadIncomplete:
    case ScanResult::Outcome::SaveFailed:
    case ScanResult::Outcome::SaveRefused:
    case ScanResult::Outcome::DkRefused:
        return Result::Failed;
    }
    return Result::Failed;
}

Result updateResult(UpdateResult::Outcome outcome)
{
    switch (outcome) {
    case UpdateResult::Outcome::Confirmed:
        return Result::Ok;
    case UpdateResult::Outcome::NotConfirmed:
        return Result::NotConfirmed;
    case UpdateResult::Outcome::Cancelled:
        return Result::Cancelled;
    case UpdateResult::Outcome::Failed:
        return Result::Failed;
    // A silent bootloader is filed under the same result as a beacon that did not answer a scan.
    case UpdateResult::Outcome::BootloaderSilent:
        return Result::NoAnswer;
    case UpdateResult::Outcome::Stopped:
        return Result::Stopped;
    }
    return Result::Failed;
}

Result configResult(ConfigResult::Outcome outcome)
{
    switch (outcome) {
    case ConfigResult::Outcome::Read:
    case ConfigResult::Outcome::Written:
        return Result::Ok;
    case ConfigResult::Outcome::Silent:
        return Result::NoAnswer;
    case ConfigResult::Outcome::Stopped:
        return Result::Stopped;
    case ConfigResult::Outcome::Incomplete:
    case ConfigResult::Outcome::Failed:
        return Result::Failed;
    }
    return Result::Failed;
}

} // namespace

// Both values stay until the next call and are read when the entry is made, so they must be set
// before the job is recorded.
void JobHistory::setUpdateFile(const QString& fileName, const QString& version)
{
    m_updateFileName = fileName;
    m_updateFileVersion = version;
}

void JobHistory::beaconAnswered(const QString& ownMmsi, const QString& firmware)
{
    // An answer without an MMSI identifies no beacon, so everything known stays as it was, the
    // firmware included.
    if (ownMmsi.isEmpty())
        return;
    if (ownMmsi != m_known.ownMmsi)
        m_known.ships.reset(); // another beacon on the line: its ships are not known yet
    m_known.ownMmsi = ownMmsi;
    // Taken over even when empty: a beacon that reports no version must not keep the one known
    // before.
    m_known.firmware = firmware;
}

HistoryEntry JobHistory::newEntry(HistoryEntry::Job job, const QString& port) const
{
    HistoryEntry entry = HistoryEntry::forJob(job);
    entry.port = port;
    // Calling an empty std::function throws, so without a source the name keeps what forJob() gave
    // it.
    if (m_technician)
        entry.technician = m_technician();
    entry.ownMmsiBefore = m_known.ownMmsi;
    entry.firmwareBefore = m_known.firmware;
    entry.shipsBefore = m_known.ships;
    return entry;
}

// Replaces whatever name the entry came with, by an empty one if there is no source. Nothing is
// learned from the entry, so m_known stays as it is.
HistoryEntry JobHistory::recordMade(HistoryEntry entry)
{
    entry.technician = m_technician ? m_technician() : QString();
    return record(entry);
}

HistoryEntry JobHistory::record(const HistoryEntry& entry)
{
    // The id is noted even without a recorder; recording the same id again leaves it in the set
    // once.
    m_recorded.insert(entry.id);
    if (m_recorder)
        m_recorder->record(entry);
    return entry;
}

// ---- Load and Save --------------------------------------------------------------------------

HistoryEntry JobHistory::entryFor(const ScanResult& result, const QString& port) const
{
    const bool save = result.command == ScanResult::Command::Save;
    HistoryEntry entry = newEntry(save ? HistoryEntry::Job::Save : HistoryEntry::Job::Load, port);
    entry.result = scanResult(result.outcome);
    if (entry.result != Result::Ok)
        entry.reason = result.reason;
    // The own MMSI and the firmware arrive first: a Load that read them knows them even when a
    // ship slot stayed silent.
    if (!save && !result.ownMmsi.isEmpty()) {
        entry.ownMmsiAfter = result.ownMmsi;
        entry.firmwareAfter = result.firmwareVersion;
    }
    // Outcomes that fall to the default leave shipsAfter unset, which recordScan() takes as the
    // sign that a Save left the slots in doubt.
    switch (result.outcome) {
    case ScanResult::Outcome::Read:
        entry.shipsAfter = shipsOf(result.ships);
        break;
    case ScanResult::Outcome::Saved:
        entry.ownMmsiAfter = result.written.ownMmsi;
        // A Save writes MMSIs only, so the version known before still holds.
        entry.firmwareAfter = entry.firmwareBefore;
        entry.shipsAfter = shipsOf(result.written.ships);
        break;
    case ScanResult::Outcome::SaveRefused:
    case ScanResult::Outcome::SaveDeclined:
        // Nothing went out: the beacon holds what it held.
        entry.ownMmsiAfter = entry.ownMmsiBefore;
        entry.firmwareAfter = entry.firmwareBefore;
        entry.shipsAfter = entry.shipsBefore;
        break;
    default:
        break;
    }
    return entry;
}

bool JobHistory::isJob(const ScanResult& result)
{
    // A Save whose values were refused, or that the technician declined at its question, sent
    // nothing: the beacon saw no job.
    return result.outcome != ScanResult::Outcome::SaveRefused &&
           result.outcome != ScanResult::Outcome::SaveDeclined;
}

HistoryEntry JobHistory::recordScan(const ScanResult& result, const QString& port)
{
    if (!isJob(result))
        return entryFor(result, port);
    // The entry is made before the resets below, so its shipsBefore still shows the slots as they
    // were known when the job began.
    const HistoryEntry entry = record(entryFor(result, port));
    if (result.command == ScanResult::Command::Save && entry.result != Result::Ok &&
        !entry.shipsAfter) {
        // A Save that failed half-way may have written some slots: they are unknown now.
        m_known.ships.reset();
    }
    // Some slots may have been read, but the entry carries none of them, so learn() could not
    // replace the old set; it is dropped instead.
    if (result.outcome == ScanResult::Outcome::ReadIncomplete)
        m_known.ships.reset();
    learn(entry);
    return entry;
}

// ---- Firmware update and DK-Update ----------------------------------------------------------

HistoryEntry JobHistory::entryFor(const UpdateResult& result, const QString& port) const
{
    HistoryEntry entry = newEntry(HistoryEntry::Job::FirmwareUpdate, port);
    entry.result = updateResult(result.outcome);
    if (entry.result != Result::Ok)
        entry.reason = result.reason;
    entry.updateFileName = m_updateFileName;
    entry.updateFileVersion = m_updateFileVersion;
    if (result.confirmed()) {
        // The bootloader took the whole image and restarts with it; the MMSIs stay. The
        // firmware is what the restarted beacon reported (empty: not known), never what the
        // update file claims.
        entry.firmwareAfter = result.firmwareAfter;
        entry.ownMmsiAfter = entry.ownMmsiBefore;
        entry.shipsAfter = entry.shipsBefore;
    }
    return entry;
}

HistoryEntry JobHistory::recordUpdate(const UpdateResult& result, const QString& port)
{
    // The firmware is assigned directly afterwards because learn() skips empty values. With "2.3"
    // known, a confirmed update that reports "2.4.7" leaves "2.4.7", and one that reports nothing
    // leaves an empty version, not "2.3".
    const HistoryEntry entry = record(entryFor(result, port));
    // Whatever the beacon runs after an update that was not confirmed, the tool does not know.
    m_known.firmware = entry.firmwareAfter;
    learn(entry);
    return entry;
}

HistoryEntry JobHistory::entryFor(const DkResult& result, const QString& port) const
{
    HistoryEntry entry = newEntry(HistoryEntry::Job::DkUpdate, port);
    // The MMSI the DK job itself found outranks the one known on the connection.
    if (!result.originalMmsi.isEmpty())
        entry.ownMmsiBefore = result.originalMmsi;
    entry.updateFileName = m_updateFileName;
    entry.updateFileVersion = m_updateFileVersion;
    switch (result.outcome) {
    case DkResult::Outcome::Updated:
        entry.result = Result::Ok;
        // What the restarted beacon reported, as after a firmware update.
        entry.firmwareAfter = result.update ? result.update->firmwareAfter : QString();
        break;
    case DkResult::Outcome::NotConfirmed:
        // The flash's own outcome gives the finer result, such as NoAnswer for a silent
        // bootloader. If it maps to Ok, the DK outcome wins and the entry says NotConfirmed.
        entry.result = result.update ? updateResult(result.update->outcome) : Result::NotConfirmed;
        if (entry.result == Result::Ok)
            entry.result = Result::NotConfirmed;
        break;
    case DkResult::Outcome::ConversionFailed:
        // A declined conversion becomes Stopped and a refused one Failed. DkConverted would map to
        // Ok, which cannot stand in a failed job, so it is turned into Failed.
        entry.result = scanResult(result.conversion.outcome);
        if (entry.result == Result::Ok)
            entry.result = Result::Failed;
        break;
    }
    if (entry.result != Result::Ok) {
        // The job's own reason comes first, then the conversion's. Only a failed conversion gets
        // the general code when both are empty; an unconfirmed update may be left without a
        // reason.
        entry.reason = !result.reason.isEmpty() ? result.reason : result.conversion.reason;
        if (entry.reason.isEmpty() && result.outcome == DkResult::Outcome::ConversionFailed)
            entry.reason = JobReason(JobReason::Code::ProgrammingFailed);
    }
    // The conversion writes the own MMSI only; the ship slots stay as they were.
    if (!result.convertedMmsi.isEmpty()) {
        // Depends on the conversion alone, not on the job's outcome: if 211234567 became 972234567
        // and the flash then failed, the entry still shows the new number.
        entry.ownMmsiAfter = result.convertedMmsi;
        // Without this, learn() would see a changed MMSI with no ships and forget the slots.
        entry.shipsAfter = entry.shipsBefore;
    }
    return entry;
}

HistoryEntry JobHistory::recordDkUpdate(const DkResult& result, const QString& port)
{
    // The known firmware is overwritten, possibly with nothing, only if the MMSI was converted.
    // Otherwise the version known before is kept.
    const HistoryEntry entry = record(entryFor(result, port));
    if (!result.convertedMmsi.isEmpty())
        m_known.firmware = entry.firmwareAfter;
    learn(entry);
    return entry;
}

// ---- Device information and configuration write ---------------------------------------------

HistoryEntry JobHistory::entryFor(const ConfigResult& result, const QString& port) const
{
    // Any job other than DeviceInformation is treated as a configuration write.
    const bool reading = result.job == ConfigResult::Job::DeviceInformation;
    HistoryEntry entry = newEntry(reading ? HistoryEntry::Job::DeviceInformation
                                          : HistoryEntry::Job::ConfigurationWrite,
                                  port);
    entry.result = configResult(result.outcome);
    if (entry.result != Result::Ok)
        entry.reason = result.reason;
    if (reading && result.outcome == ConfigResult::Outcome::Read) {
        const DeviceInformation& device = result.device;
        // The values are matched by position, so their order must follow the members of
        // HistoryEntry::Device.
        entry.device = HistoryEntry::Device{device.partNumber,        device.hardwareRevision,
                                            device.bootloaderVersion, device.softwareVersion,
                                            device.productionDate,    device.serialNumber};
        entry.firmwareAfter =
            device.softwareVersion.isEmpty() ? entry.firmwareBefore : device.softwareVersion;
        entry.ownMmsiAfter = entry.ownMmsiBefore;
        entry.shipsAfter = entry.shipsBefore;
    }
    // Does not look at the outcome: a write that failed after its record was made still keeps the
    // values in the entry.
    if (!reading && result.written) {
        // Read back from the record's bytes: what the beacon got, not what was typed.
        const ConfigValues& written = *result.written;
        entry.configuration = HistoryEntry::Configuration{written.hardwareRevision,
                                                          written.serialNumber, written.modelNumber,
                                                          written.productionDate, result.crcText};
    }
    return entry;
}

HistoryEntry JobHistory::recordConfig(const ConfigResult& result, const QString& port)
{
    // A configuration write fills no "after" values, so learn() changes nothing for it; a
    // successful device information read can bring a new firmware version.
    const HistoryEntry entry = record(entryFor(result, port));
    learn(entry);
    return entry;
}

// Merges only what the entry tells: an empty string or unset ships leave the known value alone.
void JobHistory::learn(const HistoryEntry& entry)
{
    // The comparison has to come before the assignment. If 211234567 was known and a Load reads
    // 366000007 but misses a slot, the old ships belong to another number and are dropped.
    if (!entry.ownMmsiAfter.isEmpty()) {
        if (entry.ownMmsiAfter != m_known.ownMmsi && !entry.shipsAfter)
            m_known.ships.reset();
        m_known.ownMmsi = entry.ownMmsiAfter;
    }
    if (!entry.firmwareAfter.isEmpty())
        m_known.firmware = entry.firmwareAfter;
    if (entry.shipsAfter)
        m_known.ships = entry.shipsAfter;
}
