// The content of a service record, in the order a reader takes it in: when and by whom, the
// beacon, its mothership list, its device information, and what was done to it. The HTML and
// the plain text are built from the same lists of facts, so they never tell different stories.
#include "record/ServiceRecord.h"

#include "codec/MmsiDecoder.h"
#include "record/ServiceRecordHtml.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString title()
{
    return QCoreApplication::translate("ServiceRecord",
                                       "Service record — Orvalo man-overboard beacon");
}

const QString Dash = QStringLiteral("—");
QString noJobs()
{
    return QCoreApplication::translate("ServiceRecord", "No job was run in this session.");
}

struct Fact {
    QString label;
    QString value;
};

struct ShipSlot {
    QString name;    // "ShipID #1"
    QString mmsi;    // the MMSI, or "free"
    QString station; // what the MMSI says about its station; empty for a free slot
};

struct JobLine {
    QString time;
    QString what;
    QString result;
    QString mark;      // "OK", "FAILED" or "skipped"
    QString markClass; // its style in the HTML
};

// A value from the beacon or the technician on one line: a line break or another control
// character inside it would start a line of its own in the text ("ShipID #1: ..." forged by
// a technician's name) and is no character a document can show.
QString oneLine(const QString& value)
{
    QString line = value;
    for (QChar& character : line)
        if (character.category() == QChar::Other_Control)
            character = QLatin1Char(' ');
    return line;
}

QString orDash(const QString& value)
{
    return value.isEmpty() ? Dash : oneLine(value);
}

QString utcText(const QDateTime& at)
{
    if (!at.isValid())
        return Dash;
    return at.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" UTC");
}

// The technician's own clock, with its offset, so the reader can match it to their notes.
QString localText(const QDateTime& at)
{
    if (!at.isValid())
        return Dash;
    const QDateTime local = at.toLocalTime();
    const int offset = local.offsetFromUtc();
    const int minutes = qAbs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral(" (UTC%1%2:%3)")
               .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Every job with its date and time: a record kept for years lists visits of many days.
QString jobTimeText(const QDateTime& at)
{
    if (!at.isValid())
        return Dash;
    return at.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QList<Fact> sessionFacts(const ServiceRecord& record)
{
    QList<Fact> facts{
        {QCoreApplication::translate("ServiceRecord", "Date and time"), utcText(record.createdUtc)},
        {QCoreApplication::translate("ServiceRecord", "Local time"), localText(record.createdUtc)},
        {QCoreApplication::translate("ServiceRecord", "Tool version"), orDash(record.toolVersion)},
        {QCoreApplication::translate("ServiceRecord", "Port"),
         orDash(serviceRecordPortName(record.port))},
    };
    // Where and by whom, once: the jobs below name another bench or technician only where
    // theirs differs.
    if (!record.bench.isEmpty())
        facts.append(
            {QCoreApplication::translate("ServiceRecord", "Bench"), oneLine(record.bench)});
    if (!record.technician.isEmpty())
        facts.append({QCoreApplication::translate("ServiceRecord", "Technician"),
                      oneLine(record.technician)});
    return facts;
}

QString mmsiWithStation(const QString& mmsi)
{
    return QStringLiteral("%1 (%2)").arg(oneLine(mmsi), decodeMmsi(mmsi).summary());
}

QList<Fact> beaconFacts(const ServiceRecord& record)
{
    return {
        {QCoreApplication::translate("ServiceRecord", "Own MMSI"),
         record.ownMmsi.isEmpty() ? QCoreApplication::translate("ServiceRecord", "not read")
                                  : mmsiWithStation(record.ownMmsi)},
        {QCoreApplication::translate("ServiceRecord", "Firmware version"),
         record.firmwareVersion.isEmpty()
             ? QCoreApplication::translate("ServiceRecord", "not reported (older firmware)")
             : oneLine(record.firmwareVersion)},
    };
}

QList<ShipSlot> shipSlots(const ServiceRecord& record)
{
    QList<ShipSlot> slots;
    for (std::size_t slot = 0; slot < record.ships.size(); ++slot) {
        const QString& mmsi = record.ships[slot];
        const QString name =
            QCoreApplication::translate("ServiceRecord", "ShipID #%1").arg(slot + 1);
        if (mmsi.isEmpty())
            slots.append({name, QCoreApplication::translate("ServiceRecord", "free"), QString()});
        else
            slots.append({name, oneLine(mmsi), decodeMmsi(mmsi).summary()});
    }
    return slots;
}

QList<Fact> deviceFacts(const ServiceRecord::DeviceInformation& device)
{
    return {
        {QCoreApplication::translate("ServiceRecord", "Part number"), orDash(device.partNo)},
        {QCoreApplication::translate("ServiceRecord", "Hardware revision"),
         orDash(device.hardwareRevision)},
        {QCoreApplication::translate("ServiceRecord", "Bootloader version"),
         orDash(device.bootloaderVersion)},
        {QCoreApplication::translate("ServiceRecord", "Software version"),
         orDash(device.softwareVersion)},
        {QCoreApplication::translate("ServiceRecord", "Production date"),
         orDash(device.productionDate)},
        {QCoreApplication::translate("ServiceRecord", "Serial number"),
         orDash(device.serialNumber)},
    };
}

QList<JobLine> jobLines(const ServiceRecord& record)
{
    QList<JobLine> lines;
    for (const ServiceRecord::Job& job : record.jobs) {
        QString result = orDash(job.result);
        if (!job.where.isEmpty())
            result = QCoreApplication::translate("ServiceRecord", "%1 (%2)")
                         .arg(result, oneLine(job.where));
        JobLine line{jobTimeText(job.at), orDash(job.what), result, QString(), QString()};
        if (job.skipped) {
            line.mark = QCoreApplication::translate("ServiceRecord", "skipped");
            line.markClass = QStringLiteral("skipped");
        } else if (job.ok) {
            line.mark = QCoreApplication::translate("ServiceRecord", "OK");
            line.markClass = QStringLiteral("ok");
        } else {
            line.mark = QCoreApplication::translate("ServiceRecord", "FAILED");
            line.markClass = QStringLiteral("failed");
        }
        lines.append(line);
    }
    return lines;
}

// ---- HTML -------------------------------------------------------------------------------

// Every value comes from the beacon or the technician: nothing reaches the page unescaped.
QString esc(const QString& value)
{
    return value.toHtmlEscaped();
}

// Kept to what both a browser and Qt's rich-text engine (which lays out the PDF) understand.
const char* const StyleSheet = R"(
body { font-family: "DejaVu Sans", "Helvetica Neue", Arial, sans-serif; font-size: 10pt;
       color: #1a1a1a; }
h1 { font-size: x-large; font-weight: bold; margin-top: 0px; margin-bottom: 14px; }
h2 { font-size: large; font-weight: bold; margin-top: 22px; margin-bottom: 6px; }
table { border-collapse: collapse; margin-top: 4px; margin-bottom: 4px; }
table.session { margin-top: 12px; }
th { font-weight: bold; text-align: left; background-color: #eeeeee;
     border-bottom: 1px solid #999999; padding: 4px 12px 4px 5px; }
td { border-bottom: 1px solid #cccccc; padding: 4px 12px 4px 5px; vertical-align: top; }
td.label { color: #444444; }
td.note { color: #444444; }
td.failed { color: #a00000; font-weight: bold; }
td.ok { font-weight: bold; }
td.skipped { color: #444444; }
td.label, td.mmsi, td.time, td.job, td.ok, td.failed, td.skipped, th.nowrap { white-space: nowrap; }
p.footer { color: #666666; font-size: 8pt; margin-top: 30px; }
)";

// A browser gets a column of reading width in the middle of its window; the PDF's sheet has
// margins of its own (Qt's engine would indent every table by these).
const char* const BrowserStyleSheet = R"(body { max-width: 50em; margin: 2em auto; }
)";

QString factTable(const QList<Fact>& facts, const QString& tableClass = QString())
{
    QString html = tableClass.isEmpty()
                       ? QStringLiteral("<table width=\"100%\">\n")
                       : QStringLiteral("<table class=\"%1\" width=\"100%\">\n").arg(tableClass);
    // The labels in one column of every table, wider where a label needs it (never broken
    // inside a word), the values the rest.
    for (const Fact& fact : facts)
        html += QStringLiteral("<tr><td class=\"label\" width=\"32%\">%1</td><td>%2</td></tr>\n")
                    .arg(esc(fact.label), esc(fact.value));
    return html + QStringLiteral("</table>\n");
}

// Qt's rich-text engine loses the space after a table whose last cell is empty: a free slot's
// station cell holds a no-break space instead.
const QString NoBreakSpace = QStringLiteral("&nbsp;");

QString shipTable(const QList<ShipSlot>& slots)
{
    QString html = QStringLiteral("<table width=\"100%\">\n<thead><tr><th class=\"nowrap\" "
                                  "width=\"32%\">%1</th><th class=\"nowrap\" width=\"22%\">%2</th>"
                                  "<th>%3</th></tr></thead>\n")
                       .arg(esc(QCoreApplication::translate("ServiceRecord", "Slot")),
                            esc(QCoreApplication::translate("ServiceRecord", "MMSI")),
                            esc(QCoreApplication::translate("ServiceRecord", "Station / country")));
    for (const ShipSlot& slot : slots)
        html += QStringLiteral("<tr><td class=\"label\">%1</td><td class=\"mmsi\">%2</td>"
                               "<td class=\"note\">%3</td></tr>\n")
                    .arg(esc(slot.name), esc(slot.mmsi),
                         slot.station.isEmpty() ? NoBreakSpace : esc(slot.station));
    return html + QStringLiteral("</table>\n");
}

QString jobTable(const QList<JobLine>& jobs)
{
    if (jobs.isEmpty())
        return QStringLiteral("<p>%1</p>\n").arg(esc(noJobs()));
    // The date, the job and the status as wide as their texts, unbroken; the result takes the
    // rest of the line and wraps between words.
    QString html = QStringLiteral("<table width=\"100%\">\n<thead><tr><th class=\"nowrap\">%1</th>"
                                  "<th class=\"nowrap\">%2</th><th width=\"100%\">%3</th>"
                                  "<th class=\"nowrap\">%4</th></tr></thead>\n")
                       .arg(esc(QCoreApplication::translate("ServiceRecord",
                                                            "Date and time (UTC)")),
                            esc(QCoreApplication::translate("ServiceRecord", "Job")),
                            esc(QCoreApplication::translate("ServiceRecord", "Result")),
                            esc(QCoreApplication::translate("ServiceRecord", "Status")));
    for (const JobLine& job : jobs)
        html += QStringLiteral("<tr><td class=\"time\">%1</td><td class=\"job\">%2</td><td>%3</td>"
                               "<td class=\"%4\">%5</td></tr>\n")
                    .arg(esc(job.time), esc(job.what), esc(job.result), job.markClass,
                         esc(job.mark));
    return html + QStringLiteral("</table>\n");
}

QString heading(const QString& text)
{
    return QStringLiteral("<h2>%1</h2>\n").arg(esc(text));
}

} // namespace

QString serviceRecordFooterLine(const ServiceRecord& record)
{
    QString line = QCoreApplication::translate("ServiceRecord", "Orvalo Service Tool");
    if (!record.toolVersion.isEmpty())
        line += QLatin1Char(' ') + record.toolVersion;
    if (record.createdUtc.isValid())
        line += QCoreApplication::translate("ServiceRecord", " · record created %1 UTC")
                    .arg(record.createdUtc.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    return line;
}

QString serviceRecordHtml(const ServiceRecord& record, RecordMedium medium)
{
    const QString pageTitle =
        record.ownMmsi.isEmpty()
            ? QCoreApplication::translate("ServiceRecord", "Service record")
            : QCoreApplication::translate("ServiceRecord", "Service record — MMSI %1")
                  .arg(record.ownMmsi);
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%4\">\n<head>\n"
                                  "<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                  "<style>%2%3</style>\n</head>\n<body>\n")
                       .arg(esc(pageTitle), QLatin1String(StyleSheet),
                            medium == RecordMedium::HtmlFile ? QLatin1String(BrowserStyleSheet)
                                                             : QLatin1String(),
                            // The record's language for browsers and screen readers.
                            QCoreApplication::translate("ServiceRecord", "en",
                                                        "language code of the HTML record"));
    html += QStringLiteral("<h1>%1</h1>\n").arg(esc(title()));
    html += factTable(sessionFacts(record), QStringLiteral("session"));

    html += heading(QCoreApplication::translate("ServiceRecord", "Beacon"));
    html += factTable(beaconFacts(record));

    html += heading(QCoreApplication::translate("ServiceRecord", "Mothership MMSIs"));
    html += shipTable(shipSlots(record));

    if (record.device) {
        html += heading(QCoreApplication::translate("ServiceRecord", "Device information"));
        html += factTable(deviceFacts(*record.device));
    }

    html += heading(record.jobsFromHistory
                        ? QCoreApplication::translate("ServiceRecord", "Jobs on this beacon")
                        : QCoreApplication::translate("ServiceRecord", "Jobs of this session"));
    html += jobTable(jobLines(record));

    if (medium == RecordMedium::HtmlFile)
        html += QStringLiteral("<p class=\"footer\">%1</p>\n")
                    .arg(esc(serviceRecordFooterLine(record)));
    return html + QStringLiteral("</body>\n</html>\n");
}

QString serviceRecordHtml(const ServiceRecord& record)
{
    return serviceRecordHtml(record, RecordMedium::HtmlFile);
}

QString serviceRecordText(const ServiceRecord& record)
{
    QStringList lines{title()};
    const auto addFacts = [&lines](const QList<Fact>& facts) {
        for (const Fact& fact : facts)
            lines.append(fact.label + QStringLiteral(": ") + fact.value);
    };
    addFacts(sessionFacts(record));
    addFacts(beaconFacts(record));
    for (const ShipSlot& slot : shipSlots(record))
        lines.append(slot.station.isEmpty()
                         ? QStringLiteral("%1: %2").arg(slot.name, slot.mmsi)
                         : QStringLiteral("%1: %2 (%3)").arg(slot.name, slot.mmsi, slot.station));
    if (record.device)
        addFacts(deviceFacts(*record.device));
    const QList<JobLine> jobs = jobLines(record);
    if (jobs.isEmpty())
        lines.append(noJobs());
    for (qsizetype index = 0; index < jobs.size(); ++index) {
        const JobLine& job = jobs[index];
        const QString time = job.time == Dash ? job.time : job.time + QStringLiteral(" UTC");
        lines.append(QCoreApplication::translate("ServiceRecord", "Job %1: %2, %3: %4 — %5")
                         .arg(index + 1)
                         .arg(time, job.what, job.result, job.mark));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString serviceRecordPortName(const QString& port)
{
    // The built-in demo beacon: "demo", and "demo 2", "demo 3" for a crew's further ones.
    static const QRegularExpression demo(QStringLiteral("^demo(?: ([0-9]+))?$"));
    const QRegularExpressionMatch match = demo.match(port);
    if (!match.hasMatch())
        return port;
    if (match.captured(1).isEmpty())
        return QCoreApplication::translate("ServiceRecord", "demo beacon");
    return QCoreApplication::translate("ServiceRecord", "demo beacon %1").arg(match.captured(1));
}

QString serviceRecordHtmlPath(const QString& pdfPath)
{
    // Only the last suffix of the file name goes: "record.v2.pdf" -> "record.v2.html".
    const QString suffix = QFileInfo(pdfPath).suffix();
    const QString base = suffix.isEmpty() ? pdfPath : pdfPath.chopped(suffix.size() + 1);
    return base + QStringLiteral(".html");
}
