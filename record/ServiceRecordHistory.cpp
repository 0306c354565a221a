/*
 * Turns entries of a beacon's history into the jobs a service record lists, and can build a whole
 * record from a timeline. Data runs from a HistoryEntry through job(), which words what was done
 * and how it ended, to takeJobs(), which filters, sorts and appends. fromTimeline() fills the
 * header before it calls takeJobs(), and that order counts: a job names its bench or technician
 * only where they differ from the header's.
 */
#include "record/ServiceRecordHistory.h"

#include "history/HistoryChange.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace ServiceRecordHistory {

namespace {

// An empty side reads "free": "ShipID #2" going from nothing to 211000001 gives "ShipID #2 free →
// 211000001". An entry without changes gives an empty string, which job() takes as its cue to show
// the result's title instead.
QString changesText(const HistoryEntry& entry)
{
    QStringList changes;
    for (const HistoryChange& change : HistoryChange::of(entry)) {
        const QString before = change.before.isEmpty()
                                   ? QCoreApplication::translate("ServiceRecordHistory", "free")
                                   : change.before;
        const QString after = change.after.isEmpty()
                                  ? QCoreApplication::translate("ServiceRecordHistory", "free")
                                  : change.after;
        // One arg() call with three values fills the places in a single pass, so a "%1" inside a
        // value stays plain text.
        changes.append(QCoreApplication::translate("ServiceRecordHistory", "%1 %2 → %3")
                           .arg(change.what, before, after));
    }
    return changes.join(QStringLiteral("; "));
}

} // namespace

// Leaves `where` unset, since the entry alone cannot tell what the record's header names;
// takeJobs() fills it in.
ServiceRecord::Job job(const HistoryEntry& entry)
{
    ServiceRecord::Job job;
    job.at = entry.utc;
    job.ok = entry.result == HistoryEntry::Result::Ok;
    job.skipped = entry.result == HistoryEntry::Result::Skipped;
    job.what = HistoryEntry::jobTitle(entry.job);
    if (!entry.updateFileVersion.isEmpty() && (entry.job == HistoryEntry::Job::FirmwareUpdate ||
                                               entry.job == HistoryEntry::Job::DkUpdate))
        job.what = QCoreApplication::translate("ServiceRecordHistory", "%1 to %2")
                       .arg(job.what, entry.updateFileVersion);
    const QString changes = changesText(entry);
    // A skipped entry has ok false too, so it must be tested before the failures. A failed job
    // shows its reason, or the result's title without one, even if the entry also holds changes.
    if (job.skipped)
        job.result = HistoryEntry::resultTitle(entry.result);
    else if (!job.ok)
        job.result =
            entry.reason.isEmpty() ? HistoryEntry::resultTitle(entry.result) : entry.reason.text();
    else if (!changes.isEmpty())
        job.result = changes;
    else
        job.result = HistoryEntry::resultTitle(entry.result);
    return job;
}

namespace {

// Where and by whom, for a job of another bench or technician than the record's header names.
QString whereUnlike(const HistoryEntry& entry, const ServiceRecord& record)
{
    // An entry that doesn't name its bench or technician adds nothing. With an empty header field,
    // any name in the entry counts as different and is listed.
    QStringList where;
    if (!entry.bench.isEmpty() && entry.bench != record.bench)
        where.append(entry.bench);
    if (!entry.technician.isEmpty() && entry.technician != record.technician)
        where.append(entry.technician);
    return where.join(QStringLiteral(", "));
}

} // namespace

void takeJobs(ServiceRecord& record, const QList<HistoryEntry>& timeline,
              const QList<ServiceRecord::Job>& thisRunsJobs, const QSet<QUuid>& skipped)
{
    QList<HistoryEntry> earlier;
    for (const HistoryEntry& entry : timeline) {
        if (!skipped.contains(entry.id))
            earlier.append(entry);
    }
    // Stable, so entries with the same time keep their order in the timeline.
    std::stable_sort(earlier.begin(), earlier.end(),
                     [](const HistoryEntry& a, const HistoryEntry& b) { return a.utc < b.utc; });
    // A copy first: the caller may hand in the record's own jobs.
    const QList<ServiceRecord::Job> thisRun = thisRunsJobs;
    record.jobs.clear();
    for (const HistoryEntry& entry : earlier) {
        ServiceRecord::Job listed = job(entry);
        listed.where = whereUnlike(entry, record);
        record.jobs.append(listed);
    }
    // This run's jobs go last in the order given; they are not sorted in by time.
    record.jobs.append(thisRun);
    record.jobsFromHistory = true;
}

// Relies on newest first: the first value found wins. An empty timeline leaves just the creation
// time and the tool version set, with no jobs.
ServiceRecord fromTimeline(const QList<HistoryEntry>& timeline)
{
    ServiceRecord record;
    record.createdUtc = QDateTime::currentDateTimeUtc();
    record.toolVersion = QStringLiteral(ORVALO_VERSION);
    // The newest job that knew a value tells what the beacon holds now.
    for (const HistoryEntry& entry : timeline) {
        // The fields fill independently, so they may come from different entries. An entry with no
        // firmware after the job but "2.2" before it gives "2.2".
        if (record.ownMmsi.isEmpty())
            record.ownMmsi = entry.beaconMmsi();
        if (record.firmwareVersion.isEmpty())
            record.firmwareVersion =
                entry.firmwareAfter.isEmpty() ? entry.firmwareBefore : entry.firmwareAfter;
        if (record.port.isEmpty())
            record.port = entry.port;
        if (record.bench.isEmpty())
            record.bench = entry.bench;
        if (record.technician.isEmpty())
            record.technician = entry.technician;
        // Taken whole from one entry, never mixed from several readings.
        if (!record.device && entry.device) {
            const HistoryEntry::Device& device = *entry.device;
            record.device = ServiceRecord::DeviceInformation{
                device.partNumber,      device.hardwareRevision, device.bootloaderVersion,
                device.softwareVersion, device.productionDate,   device.serialNumber};
        }
    }
    for (const HistoryEntry& entry : timeline) {
        const std::optional<HistoryEntry::Ships>& ships =
            entry.shipsAfter ? entry.shipsAfter : entry.shipsBefore;
        // The test is whether a list was recorded, not what it holds: a newer list with every slot
        // free still wins over an older filled one.
        if (ships) {
            std::copy(ships->begin(), ships->end(), record.ships.begin());
            break;
        }
    }
    takeJobs(record, timeline);
    return record;
}

} // namespace ServiceRecordHistory
