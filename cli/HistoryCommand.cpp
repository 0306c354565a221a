#include "cli/HistoryCommand.h"

#include "history/HistoryChange.h"
#include "history/HistoryConnection.h"
#include "history/HistoryExport.h"
#include "history/HistoryQuery.h"
#include "history/HistorySearch.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimeZone>

#include <cstdio>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("HistoryCommand", text);
}

QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// What the job changed, or why it did not end well.
QString details(const HistoryEntry& entry)
{
    QStringList parts;
    for (const HistoryChange& change : HistoryChange::of(entry))
        parts.append(tr("%1 %2 -> %3")
                         .arg(change.what, change.before.isEmpty() ? tr("free") : change.before,
                              change.after.isEmpty() ? tr("free") : change.after));
    if (!entry.updateFileName.isEmpty())
        parts.append(tr("file %1").arg(entry.updateFileName));
    if (!entry.reason.isEmpty())
        parts.append(entry.reason);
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

int runHistory(const CliOptions& options, Console& console, const HistoryLocation& location)
{
    HistoryQuery query;
    query.ownMmsi = options.mmsi;
    query.serialNumber = options.serial;
    query.firmware = options.firmware;
    if (!options.since.isEmpty()) {
        const QDate since = QDate::fromString(options.since, Qt::ISODate);
        if (!since.isValid()) {
            console.message(tr("--since %1: give the date as YYYY-MM-DD.").arg(options.since));
            return ExitCode::BadInput;
        }
        query.since = QDateTime(since, QTime(0, 0), QTimeZone::utc());
    }

    HistoryConnection connection;
    QString error;
    if (!connection.open(location, &error)) {
        console.message(error);
        return connection.lastFailure() == HistoryConnection::Failure::Unreachable
                   ? ExitCode::PortFailed
                   : ExitCode::BadInput;
    }
    const QList<HistoryEntry> entries = HistorySearch(connection).entries(query, &error);
    if (!error.isEmpty()) {
        console.message(error);
        return ExitCode::PortFailed;
    }

    if (options.json) {
        console.resultJson(HistoryExport::json(entries));
        return ExitCode::Done;
    }
    if (options.csv) {
        // The bytes as the export made them (CR LF line ends), not through the text stream.
        const QByteArray csv = HistoryExport::csv(entries);
        std::fwrite(csv.constData(), 1, static_cast<std::size_t>(csv.size()), stdout);
        std::fflush(stdout);
        return ExitCode::Done;
    }
    if (entries.isEmpty()) {
        console.message(tr("No jobs found."));
        return ExitCode::Done;
    }
    for (const HistoryEntry& entry : entries)
        console.result(historyLine(entry));
    return ExitCode::Done;
}
