#include "history/HistoryEntry.h"

#include <QSysInfo>

#include <iterator>

namespace {

// Stable text and the technician's words for each job. The stable texts are in databases
// already written: never change one, only add.
struct JobTerm {
    HistoryEntry::Job job;
    const char* text;
    const char* name;
};
constexpr JobTerm JobTerms[] = {
    {HistoryEntry::Job::Load, "load", "Load"},
    {HistoryEntry::Job::Save, "save", "Save"},
    {HistoryEntry::Job::DkUpdate, "dk-update", "DK-Update"},
    {HistoryEntry::Job::FirmwareUpdate, "firmware-update", "Firmware update"},
    {HistoryEntry::Job::DeviceInformation, "device-information", "Device information"},
    {HistoryEntry::Job::ConfigurationWrite, "configuration-write", "Configuration write"},
    {HistoryEntry::Job::CrewRow, "crew-row", "Crew row"},
    {HistoryEntry::Job::Unknown, "unknown", "Unknown job"},
};

struct ResultTerm {
    HistoryEntry::Result result;
    const char* text;
    const char* name;
};
constexpr ResultTerm ResultTerms[] = {
    {HistoryEntry::Result::Ok, "ok", "OK"},
    {HistoryEntry::Result::Failed, "failed", "FAILED"},
    {HistoryEntry::Result::NotConfirmed, "not-confirmed", "not confirmed"},
    {HistoryEntry::Result::NoAnswer, "no-answer", "no answer"},
    {HistoryEntry::Result::Cancelled, "cancelled", "cancelled"},
    {HistoryEntry::Result::Stopped, "stopped", "stopped"},
    {HistoryEntry::Result::Skipped, "skipped", "skipped"},
    {HistoryEntry::Result::Unknown, "unknown", "unknown"},
};

const JobTerm& jobTerm(HistoryEntry::Job job)
{
    for (const JobTerm& term : JobTerms) {
        if (term.job == job)
            return term;
    }
    return JobTerms[std::size(JobTerms) - 1];
}

const ResultTerm& resultTerm(HistoryEntry::Result result)
{
    for (const ResultTerm& term : ResultTerms) {
        if (term.result == result)
            return term;
    }
    return ResultTerms[std::size(ResultTerms) - 1];
}

} // namespace

HistoryEntry HistoryEntry::forJob(Job job)
{
    HistoryEntry entry;
    entry.id = QUuid::createUuid();
    entry.utc = QDateTime::currentDateTimeUtc(); // to the millisecond, as it is stored
    entry.bench = QSysInfo::machineHostName();
#ifdef ORVALO_VERSION
    entry.toolVersion = QStringLiteral(ORVALO_VERSION);
#endif
    entry.job = job;
    return entry;
}

QString HistoryEntry::jobText(Job job)
{
    return QString::fromLatin1(jobTerm(job).text);
}

HistoryEntry::Job HistoryEntry::jobFromText(const QString& text)
{
    for (const JobTerm& term : JobTerms) {
        if (text == QLatin1String(term.text))
            return term.job;
    }
    return Job::Unknown;
}

QString HistoryEntry::resultText(Result result)
{
    return QString::fromLatin1(resultTerm(result).text);
}

HistoryEntry::Result HistoryEntry::resultFromText(const QString& text)
{
    for (const ResultTerm& term : ResultTerms) {
        if (text == QLatin1String(term.text))
            return term.result;
    }
    return Result::Unknown;
}

QString HistoryEntry::jobName(Job job)
{
    return QString::fromLatin1(jobTerm(job).name);
}

QString HistoryEntry::resultName(Result result)
{
    return QString::fromLatin1(resultTerm(result).name);
}
