/*
 * Starts a new history entry and turns its job and result into text and back. Two tables drive
 * this, with rows that tie an enum value to a stored text and an English name. Writing finds a row
 * by its value, reading by its stored text, and what has no row becomes Unknown. Names are given
 * either as they stand or translated at the moment of the call.
 */
#include "history/HistoryEntry.h"

#include <QCoreApplication>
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
// QT_TRANSLATE_NOOP only marks a name for Qt's translation tools; its context must match the one
// jobTitle() passes, or the translation is not found.
constexpr JobTerm JobTerms[] = {
    {HistoryEntry::Job::Load, "load", QT_TRANSLATE_NOOP("HistoryEntry", "Load")},
    {HistoryEntry::Job::Save, "save", QT_TRANSLATE_NOOP("HistoryEntry", "Save")},
    {HistoryEntry::Job::DkUpdate, "dk-update", QT_TRANSLATE_NOOP("HistoryEntry", "DK-Update")},
    {HistoryEntry::Job::FirmwareUpdate, "firmware-update", QT_TRANSLATE_NOOP("HistoryEntry", "Firmware update")},
    {HistoryEntry::Job::DeviceInformation, "device-information", QT_TRANSLATE_NOOP("HistoryEntry", "Device information")},
    {HistoryEntry::Job::ConfigurationWrite, "configuration-write", QT_TRANSLATE_NOOP("HistoryEntry", "Configuration write")},
    {HistoryEntry::Job::CrewRow, "crew-row", QT_TRANSLATE_NOOP("HistoryEntry", "Crew row")},
    {HistoryEntry::Job::Unknown, "unknown", QT_TRANSLATE_NOOP("HistoryEntry", "Unknown job")},
};

struct ResultTerm {
    HistoryEntry::Result result;
    const char* text;
    const char* name;
};
constexpr ResultTerm ResultTerms[] = {
    {HistoryEntry::Result::Ok, "ok", QT_TRANSLATE_NOOP("HistoryEntry", "OK")},
    {HistoryEntry::Result::Failed, "failed", QT_TRANSLATE_NOOP("HistoryEntry", "FAILED")},
    {HistoryEntry::Result::NotConfirmed, "not-confirmed", QT_TRANSLATE_NOOP("HistoryEntry", "not confirmed")},
    {HistoryEntry::Result::NoAnswer, "no-answer", QT_TRANSLATE_NOOP("HistoryEntry", "no answer")},
    {HistoryEntry::Result::Cancelled, "cancelled", QT_TRANSLATE_NOOP("HistoryEntry", "cancelled")},
    {HistoryEntry::Result::Stopped, "stopped", QT_TRANSLATE_NOOP("HistoryEntry", "stopped")},
    {HistoryEntry::Result::Skipped, "skipped", QT_TRANSLATE_NOOP("HistoryEntry", "skipped")},
    {HistoryEntry::Result::Unknown, "unknown", QT_TRANSLATE_NOOP("HistoryEntry", "unknown")},
};

const JobTerm& jobTerm(HistoryEntry::Job job)
{
    for (const JobTerm& term : JobTerms) {
        if (term.job == job)
            return term;
    }
    // A job without a row falls back to the last one, so Unknown must stay last: a row added after
    // it would become the answer for such jobs.
    return JobTerms[std::size(JobTerms) - 1];
}

const ResultTerm& resultTerm(HistoryEntry::Result result)
{
    for (const ResultTerm& term : ResultTerms) {
        if (term.result == result)
            return term;
    }
    // The same rule as for jobs: Unknown has to remain the last row.
    return ResultTerms[std::size(ResultTerms) - 1];
}

} // namespace

HistoryEntry HistoryEntry::forJob(Job job)
{
    HistoryEntry entry;
    // Made without a shared counter, so benches that record at the same time need not agree on
    // ids.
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
        // An exact match, case included: "Load" is not "load" and gives Unknown.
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
    // A stored text that no row has reads as Unknown; writing that value back would store
    // "unknown" and lose the original text.
    return Result::Unknown;
}

QString HistoryEntry::jobName(Job job)
{
    // Not translated, so it reads the same in whatever language the tool runs.
    return QString::fromLatin1(jobTerm(job).name);
}

QString HistoryEntry::resultName(Result result)
{
    return QString::fromLatin1(resultTerm(result).name);
}

QString HistoryEntry::jobTitle(Job job)
{
    return QCoreApplication::translate("HistoryEntry", jobTerm(job).name);
}

QString HistoryEntry::resultTitle(Result result)
{
    // Looked up on each call, so a translator installed later takes effect the next time a title
    // is asked for.
    return QCoreApplication::translate("HistoryEntry", resultTerm(result).name);
}
