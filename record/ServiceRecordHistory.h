#pragma once
// The service record from the service history: a beacon's jobs as the history keeps them, from
// every bench and every earlier visit, rather than only this run's. The window's record, the
// history window's record of any beacon, `orvalo-cli record` and a crew station's per-beacon
// records all take their jobs from here, so they tell a beacon's story alike.

#include "history/HistoryEntry.h"
#include "record/ServiceRecord.h"

#include <QList>
#include <QSet>
#include <QUuid>

namespace ServiceRecordHistory {

// One job of the history as the record lists it: what was done (with the update's version),
// how it ended (a skipped crew row as skipped), and what it changed ("Own MMSI 211538470 ->
// 972123456").
ServiceRecord::Job job(const HistoryEntry& entry);

// Replaces the record's jobs with the beacon's timeline (any order), oldest first, leaving
// out the entries in `skipped` (this run's, which the caller lists itself); `thisRunsJobs` are
// added after them. A job of another bench or technician than the record's names its own.
// The record says its jobs came from the history.
void takeJobs(ServiceRecord& record, const QList<HistoryEntry>& timeline,
              const QList<ServiceRecord::Job>& thisRunsJobs = {}, const QSet<QUuid>& skipped = {});

// A record of the beacon whose timeline this is (newest first, as HistorySearch gives it): the
// own MMSI, firmware, ships, device information as its latest jobs left them, and every job.
ServiceRecord fromTimeline(const QList<HistoryEntry>& timeline);

} // namespace ServiceRecordHistory
