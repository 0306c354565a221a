#include "cli/HistoryCommand.h"

#include "cli/CliContext.h"
#include "cli/CommandOptions.h"
#include "cli/Interrupt.h"
#include "cli/UpdateProgress.h"
#include "history/HistoryChange.h"
#include "history/HistoryConnection.h"
#include "history/HistoryEntry.h"
#include "history/HistoryExport.h"
#include "history/HistoryLocation.h"
#include "history/HistoryQuery.h"
#include "history/HistoryRecorder.h"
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
#include <optional>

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

// One job as a line of the terminal's table.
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

// The table or the CSV of the jobs found, written as they come: the CSV's lines gathered into
// blocks, the table line by line. A terminal on stderr sees how many jobs were listed so far.
class HistoryListing {
public:
    HistoryListing(Console& console, bool csv)
        : m_console(console), m_csv(csv), m_progress(UpdateProgress::stderrIsTerminal() && csv)
    {
    }

    void add(const HistoryEntry& entry, bool notShared)
    {
        if (m_csv) {
            if (m_rows == 0)
                m_block = HistoryExport::csvHeaderLine();
            m_block += HistoryExport::csvLine(entry);
            if (m_block.size() >= BlockBytes)
                writeBlock();
        } else {
            const QString line = historyLine(entry);
            m_console.result(
                notShared
                    ? QCoreApplication::translate("HistoryCommand", "%1 (not yet shared)").arg(line)
                    : line);
        }
        ++m_rows;
    }

    // `complete`: the search read everything; an empty answer is told then.
    void finish(bool complete)
    {
        if (m_csv) {
            if (m_rows == 0 && complete)
                m_block = HistoryExport::csvHeaderLine();
            writeBlock();
            if (m_progress && m_rows > 0)
                m_console.progressStream() << Qt::endl;
        } else if (m_rows == 0 && complete) {
            m_console.message(QCoreApplication::translate("HistoryCommand", "No jobs found."));
        }
    }

private:
    static constexpr qsizetype BlockBytes = 64 * 1024;

    void writeBlock()
    {
        // The bytes as the export made them (CR LF line ends), not through the text stream.
        // A write that fails is kept: the program's end reports it.
        if (!m_block.isEmpty())
            m_console.resultBytes(m_block);
        m_block.clear();
        if (m_progress) {
            m_console.progressStream()
                << '\r'
                << QCoreApplication::translate("HistoryCommand", "Jobs exported: %1").arg(m_rows);
            m_console.progressStream().flush();
        }
    }

    Console& m_console;
    bool m_csv;
    bool m_progress;
    QByteArray m_block;
    qint64 m_rows = 0;
};

// `outbox`: this computer's file, whose entries waiting for the shared `location` are listed
// too; none where the history is this computer's own.
int runHistory(const CliOptions& options, Console& console, const HistoryLocation& location,
               const std::optional<HistoryLocation>& outbox = std::nullopt)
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

    // What this computer has not shared yet is part of the answer, even when the shared
    // history does not answer: read first (they are few), then merged into the stream.
    QList<HistoryEntry> waiting;
    if (outbox) {
        QString outboxError;
        waiting = waitingEntries(*outbox, query, &outboxError);
        if (!outboxError.isEmpty())
            console.message(outboxError);
        std::stable_sort(
            waiting.begin(), waiting.end(),
            [](const HistoryEntry& a, const HistoryEntry& b) { return a.utc > b.utc; });
    }
    QSet<QUuid> notShared;
    for (const HistoryEntry& entry : waiting)
        notShared.insert(entry.id);

    int code = ExitCode::Done;
    HistoryConnection connection;
    QString error;
    const bool open = connection.open(location, &error, HistoryConnection::Access::Read);
    if (!open) {
        console.message(error);
        code = connection.lastFailure() == HistoryConnection::Failure::Unreachable
                   ? ExitCode::PortFailed
                   : ExitCode::BadInput;
    }

    if (options.json) {
        // One JSON object: read whole.
        QList<HistoryEntry> entries;
        if (open) {
            entries = HistorySearch(connection).entries(query, &error);
            if (!error.isEmpty()) {
                console.message(error);
                code = ExitCode::PortFailed;
            }
        }
        QSet<QUuid> listed;
        for (const HistoryEntry& entry : entries)
            listed.insert(entry.id);
        for (const HistoryEntry& entry : waiting) {
            if (!listed.contains(entry.id))
                entries.append(entry);
        }
        if (outbox)
            std::stable_sort(
                entries.begin(), entries.end(),
                [](const HistoryEntry& a, const HistoryEntry& b) { return a.utc > b.utc; });
        if (code != ExitCode::Done && entries.isEmpty())
            return code;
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

    // The table and the CSV are written as the history is read, a page at a time.
    HistoryListing listing(console, options.csv);
    qsizetype nextWaiting = 0;
    // The waiting entries newer than `entry` go first; on equal times the shared history's
    // entry does.
    const auto waitingBefore = [&](const HistoryEntry* entry) {
        while (nextWaiting < waiting.size() &&
               (!entry || waiting.at(nextWaiting).utc > entry->utc)) {
            const HistoryEntry& pending = waiting.at(nextWaiting++);
            if (!pending.id.isNull())
                listing.add(pending, true);
        }
    };
    if (open) {
        const bool read =
            HistorySearch(connection)
                .eachEntry(
                    query,
                    [&](const HistoryEntry& entry) {
                        waitingBefore(&entry);
                        const bool waits = notShared.contains(entry.id);
                        if (waits) {
                            // Listed here: not again among the waiting ones.
                            for (qsizetype later = nextWaiting; later < waiting.size(); ++later) {
                                if (waiting.at(later).id == entry.id)
                                    waiting[later].id = QUuid();
                            }
                        }
                        listing.add(entry, waits);
                        return true;
                    },
                    &error);
        if (!read) {
            console.message(error);
            code = ExitCode::PortFailed;
        }
    }
    waitingBefore(nullptr);
    listing.finish(code == ExitCode::Done);
    return code;
}

// ---- declaration -------------------------------------------------------------------------------

int run(CommandRunContext& context)
{
    const CliOptions& options = context.options;
    Console& console = context.console;
    const HistoryLocation& location = *context.history;
    if (!location.isShared())
        return runHistory(options, console, location);
    // A shared history: what waits in this computer's outbox is sent first, so that the
    // answer holds it; what still waits is listed as not yet shared.
    HistoryRecorder::Setup setup = HistoryRecorder::Setup::forLocation(location);
    setup.announceLocalProblems = false;
    HistoryRecorder outbox(setup);
    QObject::connect(&outbox, &HistoryRecorder::unreachable, &outbox,
                     [&console](const QString&, const QString& detail) { console.detail(detail); });
    QObject::connect(&outbox, &HistoryRecorder::flushed, QCoreApplication::instance(), [&] {
        QCoreApplication::exit(runHistory(options, console, location, setup.local));
    });
    QObject::connect(&context.interrupt, &Interrupt::interrupted, QCoreApplication::instance(),
                     [] { QCoreApplication::exit(ExitCode::Interrupted); });
    outbox.flush();
    return context.eventLoopEnded(QCoreApplication::exec());
}

std::optional<QString> oneFormat(const CliOptions& options)
{
    if (options.json && options.csv)
        return QCoreApplication::translate("CommandLine", "Give --json or --csv, not both.");
    return std::nullopt;
}

} // namespace

const CommandDeclaration& HistoryCommand::declaration()
{
    static const OptionDeclaration mmsi{
        .names = {QStringLiteral("mmsi")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Only the jobs of the beacon with this own MMSI."),
        .valueName = QStringLiteral("M"),
        .target = &CliOptions::mmsi,
    };
    static const OptionDeclaration firmware{
        .names = {QStringLiteral("firmware")},
        .help = QT_TRANSLATE_NOOP(
            "CommandLine", "Only the jobs on beacons with this firmware version, before or after."),
        .valueName = QStringLiteral("V"),
        .target = &CliOptions::firmware,
    };
    static const OptionDeclaration since{
        .names = {QStringLiteral("since")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Only the jobs on or after this day (UTC)."),
        .valueName = QStringLiteral("YYYY-MM-DD"),
        .target = &CliOptions::since,
    };
    static const OptionDeclaration csv{
        .names = {QStringLiteral("csv")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "The jobs as CSV on stdout."),
        .target = &CliOptions::csv,
    };
    static const CommandDeclaration command{
        .name = QStringLiteral("history"),
        .description =
            QT_TRANSLATE_NOOP("CommandLine", "lists the jobs of the service history, newest first"),
        .synopsis = QStringLiteral("[--mmsi M] [--serial S] [--firmware V] [--since YYYY-MM-DD] "
                                   "[--json | --csv]"),
        .options = {OptionUse::optional(mmsi), OptionUse::optional(CommandOptions::serial()),
                    OptionUse::optional(firmware), OptionUse::optional(since),
                    OptionUse::optional(CommandOptions::json()), OptionUse::optional(csv)},
        .check = &oneFormat,
        .needsServiceHistory = true,
        .run = &run,
    };
    return command;
}
