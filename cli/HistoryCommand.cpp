#include "cli/HistoryCommand.h"

#include "history/HistoryChange.h"
#include "history/HistoryConnection.h"
#include "history/HistoryExport.h"
#include "history/HistoryQuery.h"
#include "history/HistorySearch.h"
#include "history/HistoryStore.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QSet>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// What the job changed, or why it did not end well.
QString details(const HistoryEntry& entry)
{
    QStringList parts;
    for (const HistoryChange& change : HistoryChange::of(entry))
        parts.append(
            QCoreApplication::translate("HistoryCommand", "%1 %2 -> %3")
                .arg(change.what,
                     change.before.isEmpty() ? QCoreApplication::translate("HistoryCommand", "free")
                                             : change.before,
                     change.after.isEmpty() ? QCoreApplication::translate("HistoryCommand", "free")
                                            : change.after));
    if (!entry.updateFileName.isEmpty())
        parts.append(
            QCoreApplication::translate("HistoryCommand", "file %1").arg(entry.updateFileName));
    if (!entry.reason.isEmpty())
        parts.append(entry.reason.text());
    return parts.join(QStringLiteral("; "));
}

// A value from the database on one line of the table: a line break in a technician's name must
// not start a line of its own.
QString oneLine(QString text)
{
    for (QChar& character : text) {
        if (character.category() == QChar::Other_Control)
            character = QLatin1Char(' ');
    }
    return text;
}

} // namespace

QString historyLine(const HistoryEntry& entry)
{
    const QString firmware =
        entry.firmwareAfter.isEmpty() ? entry.firmwareBefore : entry.firmwareAfter;
    const QString line =
        QStringLiteral("%1  %2 %3 %4 %5 %6 %7 %8 %9")
            .arg(entry.utc.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 HistoryEntry::jobTitle(entry.job).leftJustified(19),
                 HistoryEntry::resultTitle(entry.result).leftJustified(13),
                 orDash(entry.beaconMmsi()).leftJustified(9), orDash(firmware).leftJustified(6),
                 orDash(entry.bench).leftJustified(12), orDash(entry.technician).leftJustified(12),
                 orDash(entry.port).leftJustified(12), details(entry));
    return oneLine(line).trimmed();
}

namespace {

// The entries of `outbox` that match the query and still wait to be sent; empty when none (or
// the file cannot be read, which `error` then says).
QList<HistoryEntry> waitingEntries(const HistoryLocation& outbox, const HistoryQuery& query,
                                   QString* error)
{
    HistoryConnection local;
    if (!local.open(outbox, error, HistoryConnection::Access::Read))
        return {};
    QSet<QUuid> waiting;
    for (const HistoryEntry& entry :
         HistoryStore(local).waitingToBeSent(std::numeric_limits<int>::max(), error))
        waiting.insert(entry.id);
    if (waiting.isEmpty())
        return {};
    QList<HistoryEntry> found;
    for (const HistoryEntry& entry : HistorySearch(local).entries(query, error)) {
        if (waiting.contains(entry.id))
            found.append(entry);
    }
    return found;
}

} // namespace

int runHistory(const CliOptions& options, Console& console, const HistoryLocation& location,
               const std::optional<HistoryLocation>& outbox)
{
    HistoryQuery query;
    query.ownMmsi = options.mmsi;
    query.serialNumber = options.serial;
    query.firmware = options.firmware;
    if (!options.since.isEmpty()) {
        const QDate since = QDate::fromString(options.since, Qt::ISODate);
        if (!since.isValid()) {
            console.message(QCoreApplication::translate("HistoryCommand",
                                                        "--since %1: give the date as YYYY-MM-DD.")
                                .arg(options.since));
            return ExitCode::BadInput;
        }
        query.since = QDateTime(since, QTime(0, 0), QTimeZone::utc());
    }

    int code = ExitCode::Done;
    QList<HistoryEntry> entries;
    HistoryConnection connection;
    QString error;
    if (!connection.open(location, &error, HistoryConnection::Access::Read)) {
        console.message(error);
        code = connection.lastFailure() == HistoryConnection::Failure::Unreachable
                   ? ExitCode::PortFailed
                   : ExitCode::BadInput;
    } else {
        entries = HistorySearch(connection).entries(query, &error);
        if (!error.isEmpty()) {
            console.message(error);
            code = ExitCode::PortFailed;
        }
    }
    // What this computer has not shared yet is part of the answer, even when the shared
    // history does not answer.
    QSet<QUuid> notShared;
    if (outbox) {
        QString outboxError;
        QSet<QUuid> listed;
        for (const HistoryEntry& entry : entries)
            listed.insert(entry.id);
        for (const HistoryEntry& entry : waitingEntries(*outbox, query, &outboxError)) {
            notShared.insert(entry.id);
            if (!listed.contains(entry.id))
                entries.append(entry);
        }
        if (!outboxError.isEmpty())
            console.message(outboxError);
        std::stable_sort(entries.begin(), entries.end(),
                         [](const HistoryEntry& a, const HistoryEntry& b) { return a.utc > b.utc; });
    }
    if (code != ExitCode::Done && entries.isEmpty())
        return code;

    if (options.json) {
        QJsonObject object = HistoryExport::json(entries);
        QJsonArray list = object.value(QStringLiteral("entries")).toArray();
        for (qsizetype index = 0; index < list.size(); ++index) {
            QJsonObject item = list.at(index).toObject();
            if (notShared.contains(QUuid(item.value(QStringLiteral("id")).toString()))) {
                item.insert(QStringLiteral("notYetShared"), true);
                list.replace(index, item);
            }
        }
        object.insert(QStringLiteral("entries"), list);
        console.resultJson(object);
        return code;
    }
    if (options.csv) {
        // The bytes as the export made them (CR LF line ends), not through the text stream.
        // A write that fails is kept: the program's end reports it.
        console.resultBytes(HistoryExport::csv(entries));
        return code;
    }
    if (entries.isEmpty()) {
        console.message(QCoreApplication::translate("HistoryCommand", "No jobs found."));
        return code;
    }
    for (const HistoryEntry& entry : entries) {
        const QString line = historyLine(entry);
        console.result(notShared.contains(entry.id)
                           ? QCoreApplication::translate("HistoryCommand", "%1 (not yet shared)")
                                 .arg(line)
                           : line);
    }
    return code;
}
