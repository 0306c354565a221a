#include "record/ServiceRecordHistory.h"

#include "history/HistoryChange.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace ServiceRecordHistory {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ServiceRecordHistory", text);
}

QString changesText(const HistoryEntry& entry)
{
    QStringList changes;
    for (const HistoryChange& change : HistoryChange::of(entry)) {
        const QString before = change.before.isEmpty() ? tr("free") : change.before;
        const QString after = change.after.isEmpty() ? tr("free") : change.after;
        changes.append(tr("%1 %2 → %3").arg(change.what, before, after));
    }
    return changes.join(QStringLiteral("; "));
}

} // namespace

ServiceRecord::Job job(const HistoryEntry& entry)
{
    ServiceRecord::Job job;
    job.at = entry.utc;
    job.ok = entry.result == HistoryEntry::Result::Ok;
    job.what = HistoryEntry::jobTitle(entry.job);
    if (!entry.updateFileVersion.isEmpty() && (entry.job == HistoryEntry::Job::FirmwareUpdate ||
                                               entry.job == HistoryEntry::Job::DkUpdate))
        job.what = tr("%1 to %2").arg(job.what, entry.updateFileVersion);
    const QString changes = changesText(entry);
    if (!job.ok)
        job.result = entry.reason.isEmpty() ? HistoryEntry::resultTitle(entry.result) : entry.reason;
    else if (!changes.isEmpty())
        job.result = changes;
    else
        job.result = HistoryEntry::resultTitle(entry.result);
    // Where and by whom, for a record that spans visits and benches.
    const QString who =
        entry.technician.isEmpty() ? entry.bench : tr("%1, %2").arg(entry.bench, entry.technician);
    if (!who.isEmpty())
        job.result = tr("%1 (%2)").arg(job.result, who);
    return job;
}

void takeJobs(ServiceRecord& record, const QList<HistoryEntry>& timeline,
              const QList<ServiceRecord::Job>& thisRunsJobs, const QSet<QUuid>& skipped)
{
    QList<HistoryEntry> earlier;
    for (const HistoryEntry& entry : timeline) {
        if (!skipped.contains(entry.id))
            earlier.append(entry);
    }
    std::stable_sort(earlier.begin(), earlier.end(),
                     [](const HistoryEntry& a, const HistoryEntry& b) { return a.utc < b.utc; });
    // A copy first: the caller may hand in the record's own jobs.
    const QList<ServiceRecord::Job> thisRun = thisRunsJobs;
    record.jobs.clear();
    for (const HistoryEntry& entry : earlier)
        record.jobs.append(job(entry));
    record.jobs.append(thisRun);
    record.jobsFromHistory = true;
}

ServiceRecord fromTimeline(const QList<HistoryEntry>& timeline)
{
    ServiceRecord record;
    record.createdUtc = QDateTime::currentDateTimeUtc();
    record.toolVersion = QStringLiteral(ORVALO_VERSION);
    // The newest job that knew a value tells what the beacon holds now.
    for (const HistoryEntry& entry : timeline) {
        if (record.ownMmsi.isEmpty())
            record.ownMmsi = entry.beaconMmsi();
        if (record.firmwareVersion.isEmpty())
            record.firmwareVersion =
                entry.firmwareAfter.isEmpty() ? entry.firmwareBefore : entry.firmwareAfter;
        if (record.port.isEmpty())
            record.port = entry.port;
        if (record.technician.isEmpty())
            record.technician = entry.technician;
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
        if (ships) {
            std::copy(ships->begin(), ships->end(), record.ships.begin());
            break;
        }
    }
    takeJobs(record, timeline);
    return record;
}

} // namespace ServiceRecordHistory
