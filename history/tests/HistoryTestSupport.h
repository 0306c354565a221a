/*
 * Builds history entries with fixed, repeatable contents and looks at a database beneath the
 * classes under test. Entries come either with nearly every field filled or with the few a test
 * needs, and their times are set by hand so that order does not hang on the clock. The old-version
 * builder first makes the tables through HistorySchema, then writes its rows with its own SQL, so
 * later changes to the tool's insert do not alter what an upgrade starts from. Failures here are
 * printed as warnings and show in the result, which the calling test has to check.
 */
#pragma once
// Shared by the history's tests: entries as a bench makes them, a version-1 database made with
// the statements of that version, and reading a whole table back.

#include "history/HistoryConnection.h"
#include "history/HistoryEntry.h"
#include "history/HistoryRows.h"
#include "history/HistorySchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>

namespace HistoryTestSupport {

// Counts minutes from 09:00 UTC: at(90) is 10:30 on 14 December 2026.
inline QDateTime at(int minute, int day = 14)
{
    // QTime wraps at midnight without moving the date, so minutes order the entries of a day only
    // up to 899, which is 23:59.
    return QDateTime(QDate(2026, 12, day), QTime(9, 0).addSecs(minute * 60), Qt::UTC);
}

// A Save on a beacon whose every value is known: device information, configuration record,
// update file, ships before and after.
inline HistoryEntry fullEntry()
{
    // Two calls give two different entries: the PostgreSQL test stores two of them and finds both.
    HistoryEntry entry = HistoryEntry::forJob(HistoryEntry::Job::Save);
    entry.utc = QDateTime(QDate(2026, 12, 14), QTime(9, 33, 42, 125), Qt::UTC);
    entry.bench = QStringLiteral("bench-2");
    entry.technician = QStringLiteral("Jörg Lindqvist");
    entry.port = QStringLiteral("/dev/ttyUSB0");
    entry.toolVersion = QStringLiteral("2.3.0");
    entry.result = HistoryEntry::Result::Failed;
    // Agrees with shipsAfter below, where the third slot holds this MMSI.
    entry.reason = JobReason(JobReason::Code::ProgrammingFailed, {QStringLiteral("3=211999999")});
    entry.ownMmsiBefore = QStringLiteral("211538470");
    entry.ownMmsiAfter = QStringLiteral("211538470");
    entry.firmwareBefore = QStringLiteral("2.1");
    entry.firmwareAfter = QStringLiteral("2.3");
    // Slots 1 and 8 filled and the six between them free, so a list that lost its gaps would read
    // back differently.
    entry.shipsBefore = HistoryEntry::Ships{QStringLiteral("211220480"), {}, {}, {}, {}, {}, {},
                                            QStringLiteral("366000007")};
    entry.shipsAfter = HistoryEntry::Ships{QStringLiteral("211220480"),
                                           QStringLiteral("218004630"),
                                           QStringLiteral("211999999"),
                                           {},
                                           {},
                                           {},
                                           {},
                                           {}};
    entry.device = HistoryEntry::Device{QStringLiteral("OMB-100"), QStringLiteral("C"),
                                        QStringLiteral("1.07"),    QStringLiteral("2.3.0"),
                                        QStringLiteral("2023-11"), QStringLiteral("SN-004711")};
    // Texts, not numbers: "0042" would lose its leading zeros otherwise.
    entry.configuration = HistoryEntry::Configuration{
        QStringLiteral("2"), QStringLiteral("123456789"), QStringLiteral("0042"),
        QStringLiteral("010124"), QStringLiteral("24EF568C")};
    entry.updateFileName = QStringLiteral("orvalo-2.3.qxy");
    entry.updateFileVersion = QStringLiteral("2.3");
    return entry;
}

// A short entry: a job on beacon `own` at minute `minute`.
inline HistoryEntry entryOn(const QString& own, int minute,
                            HistoryEntry::Job job = HistoryEntry::Job::Load)
{
    HistoryEntry entry = HistoryEntry::forJob(job);
    entry.utc = at(minute);
    entry.result = HistoryEntry::Result::Ok;
    entry.ownMmsiBefore = own;
    entry.ownMmsiAfter = own;
    return entry;
}

// The rows of history_jobs in the order they were added, as their uuids.
inline QStringList storedIds(const HistoryConnection& connection)
{
    // A failed query leaves the list empty after the warning, so a comparison with expected ids
    // fails.
    QSqlQuery query(connection.database());
    if (!query.exec(QStringLiteral("SELECT uuid FROM history_jobs ORDER BY seq")))
        qWarning("%s", qPrintable(query.lastError().text()));
    QStringList ids;
    while (query.next())
        ids << query.value(0).toString();
    return ids;
}

// The form the uuid column holds, so ids can be compared with what storedIds() returns.
inline QString idOf(const HistoryEntry& entry)
{
    return entry.id.toString(QUuid::WithoutBraces);
}

// A history of version 1 holding `entries`, written with the insert of version 1 as it stood.
// Version 1 knew no device information and no configuration record.
inline bool makeVersionOneHistory(QSqlDatabase& database, const HistoryDialect& dialect,
                                  const QList<HistoryEntry>& entries)
{
    QString error;
    // The 1 is the version to stop at; without it the tables would not be those of the old
    // version.
    if (!HistorySchema::upgrade(database, dialect, 1, &error)) {
        qWarning("version 1: %s", qPrintable(error));
        return false;
    }
    for (const HistoryEntry& entry : entries) {
        QSqlQuery insert(database);
        // Seventeen columns, bound by position: the list of values below has to keep this same
        // order. An entry's device information and configuration are left out without a warning.
        insert.prepare(QStringLiteral(
            "INSERT INTO history_jobs (uuid, utc, bench, technician, port, tool_version, job, "
            "result, reason, own_mmsi_before, own_mmsi_after, firmware_before, firmware_after, "
            "ships_before, ships_after, update_file, update_version) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Qt binds a null QString as SQL NULL; this stores an empty text in its place.
        const auto text = [](const QString& value) {
            return QVariant(value.isNull() ? QStringLiteral("") : value);
        };
        // The reason goes in as the sentence of text(), since these tables have no column for a
        // code. The ship lists are bound as shipsText() gives them, without the replacement of
        // nulls.
        for (const QVariant& value :
             {text(idOf(entry)), text(HistoryRows::timeText(entry.utc)), text(entry.bench),
              text(entry.technician), text(entry.port), text(entry.toolVersion),
              text(HistoryEntry::jobText(entry.job)), text(HistoryEntry::resultText(entry.result)),
              text(entry.reason.text()), text(entry.ownMmsiBefore), text(entry.ownMmsiAfter),
              text(entry.firmwareBefore), text(entry.firmwareAfter),
              HistoryRows::shipsText(entry.shipsBefore), HistoryRows::shipsText(entry.shipsAfter),
              text(entry.updateFileName), text(entry.updateFileVersion)})
            insert.addBindValue(value);
        // Stops at the first failure; rows inserted before it stay in the database.
        if (!insert.exec()) {
            qWarning("version 1 insert: %s", qPrintable(insert.lastError().text()));
            return false;
        }
    }
    return true;
}

} // namespace HistoryTestSupport
