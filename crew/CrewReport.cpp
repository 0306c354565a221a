/*
 * Keeps a CSV file and an in-memory list of its rows in step. open() takes the lock, reads the
 * whole file through parseCsv() and fromFields(), mends a cut-off end and leaves the position at
 * the end of the file, where append() then writes. append() turns a row into fields with
 * fieldsOf(), sends them through writeLine() and adds the row to the list only after the sync to
 * disk succeeded. The first failed append stops further writes until the next open(), and later
 * rows gather in the unwritten list.
 */
#include "crew/CrewReport.h"

#include "files/OutputFile.h"

#include <QCoreApplication>
#include <QTimeZone>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr int ShipColumn = 4;
// Eight ships from column 4 on put the result at column 12, the reason at 13 and the warnings at
// 14, the order in which fieldsOf() writes them.
constexpr int ResultColumn = ShipColumn + 8;

std::optional<CrewRow> fromFields(const QStringList& fields)
{
    // A record needs 14 fields, up to the reason; a shorter one, such as a row cut off early,
    // gives no row. The warnings may be missing and then read as empty.
    if (fields.size() < ResultColumn + 2)
        return std::nullopt;
    CrewRow row;
    const QDateTime written = QDateTime::fromString(fields.at(0), TimeFormat);
    // The text carries no zone, so fromString() takes it as local time; the date and clock time
    // are kept as they are and labelled UTC, not converted.
    row.utc = QDateTime(written.date(), written.time(), QTimeZone::utc());
    row.ownMmsi = fields.at(1);
    row.firmwareBefore = csvFieldText(fields.at(2));
    row.firmwareAfter = csvFieldText(fields.at(3));
    for (std::size_t slot = 0; slot < row.ships.size(); ++slot)
        row.ships[slot] = fields.at(ShipColumn + static_cast<qsizetype>(slot));
    row.result = fields.at(ResultColumn);
    row.reason = JobReason::plain(csvFieldText(fields.at(ResultColumn + 1)));
    row.warnings = csvFieldText(fields.value(ResultColumn + 2));
    return row;
}

// Pushes what was written to the disk itself, not only to the system's cache.
bool syncToDisk(QFile& file)
{
    // QFile's own buffer has to go to the system first, since the sync below reaches only what the
    // system already has.
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

const QStringList CrewReport::Header = {
    QStringLiteral("UTC time"),        QStringLiteral("Own MMSI"),
    QStringLiteral("Firmware before"), QStringLiteral("Firmware after"),
    QStringLiteral("ShipID #1"),       QStringLiteral("ShipID #2"),
    QStringLiteral("ShipID #3"),       QStringLiteral("ShipID #4"),
    QStringLiteral("ShipID #5"),       QStringLiteral("ShipID #6"),
    QStringLiteral("ShipID #7"),       QStringLiteral("ShipID #8"),
    QStringLiteral("Result"),          QStringLiteral("Reason"),
    QStringLiteral("Warnings")};

// Walks the text once: `quoted` tells whether commas and line ends are data, and `any` whether the
// current record has begun, so that empty fields still count. Text that ends inside quotes gives
// its unfinished field as far as it got.
QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one quote: "a""b" reads as a"b.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(c);
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (c == QLatin1Char(',')) {
            record.append(field);
            field.clear();
            any = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            // A blank line gives no record, while a line holding just a comma gives one with two
            // empty fields.
            if (any || !field.isEmpty()) {
                record.append(field);
                records.append(record);
            }
            record.clear();
            field.clear();
            any = false;
        } else {
            field.append(c);
            any = true;
        }
    }
    // The last record may lack its line end.
    if (any || !field.isEmpty()) {
        record.append(field);
        records.append(record);
    }
    return records;
}

CrewReport::CrewReport() = default;

CrewReport::~CrewReport()
{
    close();
}

void CrewReport::close()
{
    // The file is closed before the lock goes, so that another run cannot take the report while
    // this one still has it open.
    m_file.close();
    m_lock.reset();
}

bool CrewReport::open(const QString& path, QString* error)
{
    close();
    m_inUse = false;
    m_unwritten.clear();
    m_file.setFileName(path);
    if (const std::optional<QString> problem = outputFileProblem(path)) {
        *error = *problem;
        return false;
    }
    // One run per report: two runs appending to one file would lose rows of each other.
    m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // A run lasts hours: a lock is never taken as stale for its age, only when the process
    // that holds it on this computer is gone.
    m_lock->setStaleLockTime(0);
    // With a wait of 0, a lock held elsewhere fails at once instead of blocking the caller.
    if (!m_lock->tryLock(0)) {
        const bool held = m_lock->error() == QLockFile::LockFailedError;
        qint64 pid = 0;
        QString host;
        QString program;
        // The holder's details must be read before m_lock is reset; if they cannot be read, the
        // message goes out without them.
        const bool named = held && m_lock->getLockInfo(&pid, &host, &program);
        m_lock.reset();
        m_inUse = held;
        if (named)
            *error = QCoreApplication::translate(
                         "CrewReport", "the report %1 is in use by another run (%2, process %3 "
                                       "on %4): give another report, or wait until that run ends")
                         .arg(path, program)
                         .arg(pid)
                         .arg(host);
        else if (held)
            *error = QCoreApplication::translate(
                         "CrewReport", "the report %1 is in use by another run: give another "
                                       "report, or wait until that run ends")
                         .arg(path);
        else
            *error = QCoreApplication::translate("CommandLine", "cannot open the report %1: %2")
                         .arg(path, QCoreApplication::translate("CrewReport",
                                                                "its lock %1.lock cannot be made")
                                        .arg(path));
        return false;
    }
    // ReadWrite creates a missing file and keeps the contents of an existing one.
    if (!m_file.open(QIODevice::ReadWrite)) {
        *error = QCoreApplication::translate("CommandLine", "cannot open the report %1: %2")
                     .arg(path, m_file.errorString());
        close();
        return false;
    }
    const QByteArray existing = m_file.readAll();
    const QList<QStringList> records = parseCsv(QString::fromUtf8(existing));
    m_rows.clear();
    if (records.isEmpty())
        return writeLine(Header, error);
    // The first two column names are enough, so a report whose later headings differ is still
    // accepted.
    if (records.first() != Header && records.first().mid(0, 2) != Header.mid(0, 2)) {
        *error = QCoreApplication::translate(
                     "CommandLine", "%1 is not a fleet report (its first row is not the header)")
                     .arg(path);
        close();
        return false;
    }
    // Record 0 is the header. Records that fromFields() refuses are left out of the list but stay
    // in the file.
    for (qsizetype i = 1; i < records.size(); ++i) {
        if (const std::optional<CrewRow> row = fromFields(records.at(i)))
            m_rows.append(*row);
    }
    // A report cut off in the middle of a row (a crash while writing it) goes on on a fresh
    // line. A row cut inside a quoted field (a reason with a comma) gets its quote closed
    // first: otherwise every row after it would read as part of that field. Every complete
    // field has an even number of quotes, so an odd count means the text ends inside one.
    QByteArray ending;
    if (existing.count('"') % 2 != 0)
        ending = "\"";
    // An end such as `,"port, gone` has an odd quote count and gets a quote and CR LF; a file with
    // an even count that ends in a line feed gets nothing.
    if (!ending.isEmpty() || !existing.endsWith('\n'))
        ending += "\r\n";
    m_file.seek(m_file.size());
    if (!ending.isEmpty() && m_file.write(ending) != ending.size()) {
        *error = m_file.errorString();
        return false;
    }
    return true;
}

bool CrewReport::writeLine(const QStringList& fields, QString* error)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted.append(csvField(field));
    const QByteArray line = quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
    // The length is compared in bytes, after the UTF-8 conversion. A row counts as written only
    // once the sync has succeeded too.
    if (m_file.write(line) != line.size() || !syncToDisk(m_file)) {
        *error = QCoreApplication::translate("CommandLine", "cannot write the report %1: %2")
                     .arg(m_file.fileName(), m_file.errorString());
        return false;
    }
    return true;
}

bool CrewReport::append(const CrewRow& row, QString* error)
{
    // Once a write has failed the file may end inside a row: nothing more goes into it.
    if (!m_unwritten.isEmpty() || !writeLine(fieldsOf(row), error)) {
        // For the first row that fails the list is still empty here, so the error from writeLine()
        // stands; later rows get this text instead.
        if (!m_unwritten.isEmpty())
            *error = QCoreApplication::translate(
                         "CrewReport", "cannot write the report %1: an earlier row failed")
                         .arg(m_file.fileName());
        m_unwritten.append(row);
        return false;
    }
    // lastFor() searches this list, so it finds rows of this run as well as those read by open().
    m_rows.append(row);
    return true;
}

QStringList CrewReport::fieldsOf(const CrewRow& row)
{
    // The format writes no zone, so the time must be turned into UTC first; fromFields() reads it
    // back as UTC.
    QStringList fields{row.utc.toUTC().toString(TimeFormat), row.ownMmsi, row.firmwareBefore,
                       row.firmwareAfter};
    for (const QString& ship : row.ships)
        fields.append(ship);
    fields << row.result << row.reason.text() << row.warnings;
    return fields;
}

std::optional<CrewRow> CrewReport::lastFor(const QString& ownMmsi) const
{
    // Searching from the end lets the newest row win: a beacon with FAILED and later OK gives the
    // OK row. An empty list starts at -1 and gives nullopt.
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (m_rows.at(i).ownMmsi == ownMmsi)
            return m_rows.at(i);
    }
    return std::nullopt;
}
