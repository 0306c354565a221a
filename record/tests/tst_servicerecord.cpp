// The service record a dealer hands over: its facts in order (when, who, the beacon, its
// mothership list, its device information, the jobs), values from the beacon or the technician
// that must not turn into markup, and the two files on disk, which stand or fall together.
#include "record/ServiceRecord.h"
#include "record/ServiceRecordHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <ctime>
#include <iterator>

namespace {

// Times fall in July 2024, the first of the month unless a day is given, so that summer time
// applies wherever a test looks at local time.
QDateTime utc(int hour, int minute, int second, int day = 1)
{
    return QDateTime(QDate(2024, 7, day), QTime(hour, minute, second), Qt::UTC);
}

// A beacon after a full visit: ships in three slots, device information read in admin mode,
// three jobs of which one failed.
ServiceRecord filledRecord()
{
    ServiceRecord record;
    record.createdUtc = utc(12, 30, 5);
    record.toolVersion = QStringLiteral("2.3.0");
    record.port = QStringLiteral("/dev/ttyUSB0");
    record.bench = QStringLiteral("bench-2");
    record.technician = QStringLiteral("Jörg Lindqvist");
    record.ownMmsi = QStringLiteral("972234567");
    record.firmwareVersion = QStringLiteral("2.3");
    // The array counts from 0 and the record from 1: these are ShipID #1, #4 and #8. Five slots
    // stay free, a number the HTML test counts on.
    record.ships[0] = QStringLiteral("211000001");
    record.ships[3] = QStringLiteral("232000004");
    record.ships[7] = QStringLiteral("366000007");
    // Filled by position: part number, hardware revision, bootloader, software, production date,
    // serial number. The expected lines in filledRecordText_data() depend on this order.
    record.device = ServiceRecord::DeviceInformation{
        QStringLiteral("OMB-100"), QStringLiteral("C"),       QStringLiteral("1.07"),
        QStringLiteral("2.3.0"),   QStringLiteral("2023-11"), QStringLiteral("SN-004711")};
    // The values are time, what was done, result and ok; the remaining members keep their
    // defaults. Two jobs that went well and one that failed are what the HTML test counts.
    record.jobs = {
        {utc(12, 1, 2), QStringLiteral("Load"), QStringLiteral("Ship list read"), true},
        {utc(12, 10, 40), QStringLiteral("Save"), QStringLiteral("No answer from the beacon"),
         false},
        {utc(12, 12, 9), QStringLiteral("Save"), QStringLiteral("Save verified"), true},
    };
    return record;
}

// A beacon of older firmware seen only briefly: no own MMSI read, no device information, no
// job, no technician's name.
ServiceRecord bareRecord()
{
    // The bench and the ship slots stay empty as well, so a test that needs one of them filled
    // sets it on its own copy.
    ServiceRecord record;
    record.createdUtc = utc(9, 0, 0);
    record.toolVersion = QStringLiteral("2.3.0");
    record.port = QStringLiteral("COM3");
    return record;
}

// Blank lines are dropped, so tests can compare line counts and positions without depending on the
// spacing between sections.
QStringList linesOf(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A file that cannot be opened gives an empty array, just like an empty file; the callers' checks
// on the content then fail.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number of pages a PDF says it has, from its page tree.
int pdfPageCount(const QByteArray& pdf)
{
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset the
    // search. "[^>]*" keeps the match from running past the end of the dictionary, so that the
    // count found belongs to the page tree, and a single "/Type /Page" does not match.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("/Type\\s*/Pages\\b[^>]*/Count\\s+(\\d+)"))
            .match(QString::fromLatin1(pdf));
    // -1 is no possible page count, so a PDF whose page tree isn't found fails both tests that
    // ask.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test whose name it extends. Each test builds its own record and, where it writes, its own
// temporary folder, so none depends on what another left behind. Only the time zone set in
// initTestCase() is shared.
class TestServiceRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void filledRecordText_data();
    void filledRecordText();
    void factsInReadingOrder();
    void bareRecordText();
    void jobsFromTheHistory();
    void portAsATechnicianNamesIt_data();
    void portAsATechnicianNamesIt();

    void htmlIsStandaloneWithTheSameFacts();
    void htmlLeavesOutWhatIsMissing();
    void hostileValueIsEscaped_data();
    void hostileValueIsEscaped();
    void lineBreakInValueForgesNoLine_data();
    void lineBreakInValueForgesNoLine();

    void htmlPathBesideThePdf_data();
    void htmlPathBesideThePdf();
    void writesPdfAndHtml();
    void longSessionSpillsOntoMorePages();
    void missingFolderFailsCleanly();
    void unwritableHtmlLeavesNoPdf();
};

// Qt Test calls this once before the first test. Without it the expected local time would depend
// on the machine that runs the tests.
void TestServiceRecord::initTestCase()
{
    // The technician's clock for the local-time line: central Europe, summer time in July.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // Makes the C library take up the new TZ. The sign in such a string counts westward, so
    // "CET-1" is one hour ahead of UTC; summer time adds another, and 12:30:05 UTC becomes
    // 14:30:05.
    tzset();
}

// One row for each line looked for, so a failure names the fact that is wrong and the other rows
// still run.
void TestServiceRecord::filledRecordText_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("title") << QStringLiteral("Service record — Orvalo man-overboard beacon");
    QTest::newRow("utc") << QStringLiteral("Date and time: 2024-07-01 12:30:05 UTC");
    // The same moment as the row above, two hours on, with the offset written out.
    QTest::newRow("local") << QStringLiteral("Local time: 2024-07-01 14:30:05 (UTC+02:00)");
    QTest::newRow("tool") << QStringLiteral("Tool version: 2.3.0");
    QTest::newRow("port") << QStringLiteral("Port: /dev/ttyUSB0");
    QTest::newRow("bench") << QStringLiteral("Bench: bench-2");
    QTest::newRow("technician") << QStringLiteral("Technician: Jörg Lindqvist");
    // The words in brackets are derived from the number: 972 is the prefix of man-overboard
    // devices.
    QTest::newRow("own mmsi") << QStringLiteral("Own MMSI: 972234567 (man-overboard device)");
    QTest::newRow("firmware") << QStringLiteral("Firmware version: 2.3");
    // The country comes from the first three digits: 211 is Germany, 232 the United Kingdom and
    // 366 the United States. The record itself holds the bare number.
    QTest::newRow("slot 1") << QStringLiteral("ShipID #1: 211000001 (ship station, Germany)");
    QTest::newRow("slot 2 free") << QStringLiteral("ShipID #2: free");
    QTest::newRow("slot 4") << QStringLiteral(
        "ShipID #4: 232000004 (ship station, United Kingdom)");
    // The slot just before a filled one: ships[6] is empty while ships[7] is set, so a numbering
    // that slips by one shows here.
    QTest::newRow("slot 7 free") << QStringLiteral("ShipID #7: free");
    QTest::newRow("slot 8") << QStringLiteral(
        "ShipID #8: 366000007 (ship station, United States of America)");
    QTest::newRow("part number") << QStringLiteral("Part number: OMB-100");
    QTest::newRow("hardware") << QStringLiteral("Hardware revision: C");
    QTest::newRow("bootloader") << QStringLiteral("Bootloader version: 1.07");
    QTest::newRow("software") << QStringLiteral("Software version: 2.3.0");
    QTest::newRow("production") << QStringLiteral("Production date: 2023-11");
    QTest::newRow("serial") << QStringLiteral("Serial number: SN-004711");
    // Jobs are numbered from 1 in the order of the list, with the date and time in UTC, not in the
    // local time of the header.
    QTest::newRow("job ok")
        << QStringLiteral("Job 1: 2024-07-01 12:01:02 UTC, Load: Ship list read — OK");
    QTest::newRow("job failed") << QStringLiteral(
        "Job 2: 2024-07-01 12:10:40 UTC, Save: No answer from the beacon — FAILED");
    QTest::newRow("job ok after failure")
        << QStringLiteral("Job 3: 2024-07-01 12:12:09 UTC, Save: Save verified — OK");
}

// The list is searched for the whole line, so extra text before or after the fact fails the test
// too. Where the line stands is left to factsInReadingOrder(). A failure prints the full record.
void TestServiceRecord::filledRecordText()
{
    QFETCH(QString, line);
    const QStringList lines = linesOf(serviceRecordText(filledRecord()));
    QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
}

void TestServiceRecord::factsInReadingOrder()
{
    const QStringList lines = linesOf(serviceRecordText(filledRecord()));
    // Only the beginnings, as filledRecordText() checks the values: nine header lines, eight
    // slots, six device facts and three jobs, 26 in all. A new line in the record's text needs an
    // entry here at its place.
    const QStringList firstWords{
        QStringLiteral("Service record"),
        QStringLiteral("Date and time:"),
        QStringLiteral("Local time:"),
        QStringLiteral("Tool version:"),
        QStringLiteral("Port:"),
        QStringLiteral("Bench:"),
        QStringLiteral("Technician:"),
        QStringLiteral("Own MMSI:"),
        QStringLiteral("Firmware version:"),
        QStringLiteral("ShipID #1:"),
        QStringLiteral("ShipID #2:"),
        QStringLiteral("ShipID #3:"),
        QStringLiteral("ShipID #4:"),
        QStringLiteral("ShipID #5:"),
        QStringLiteral("ShipID #6:"),
        QStringLiteral("ShipID #7:"),
        QStringLiteral("ShipID #8:"),
        QStringLiteral("Part number:"),
        QStringLiteral("Hardware revision:"),
        QStringLiteral("Bootloader version:"),
        QStringLiteral("Software version:"),
        QStringLiteral("Production date:"),
        QStringLiteral("Serial number:"),
        QStringLiteral("Job 1:"),
        QStringLiteral("Job 2:"),
        QStringLiteral("Job 3:"),
    };
    // Must come before the loop: QCOMPARE leaves the test when the sizes differ, so the index
    // cannot run past the shorter list. It also catches a line that nobody expected.
    QCOMPARE(lines.size(), firstWords.size());
    for (qsizetype index = 0; index < lines.size(); ++index)
        QVERIFY2(lines[index].startsWith(firstWords[index]), qPrintable(lines[index]));
}

// Two kinds of missing value: an MMSI, a firmware version or a ship slot keeps its line and says
// so, while the technician and the device information vanish along with their labels.
void TestServiceRecord::bareRecordText()
{
    const QString text = serviceRecordText(bareRecord());
    const QStringList lines = linesOf(text);
    QVERIFY(lines.contains(QStringLiteral("Own MMSI: not read")));
    QVERIFY(lines.contains(QStringLiteral("Firmware version: not reported (older firmware)")));
    for (int slot = 1; slot <= 8; ++slot)
        QVERIFY(lines.contains(QStringLiteral("ShipID #%1: free").arg(slot)));
    // The sentence stands where the jobs would be, at the end.
    QCOMPARE(lines.last(), QStringLiteral("No job was run in this session."));
    // Searched in the whole text, so that a label left without a value is found as well.
    QVERIFY(!text.contains(QStringLiteral("Technician")));
    QVERIFY(!text.contains(QStringLiteral("Part number")));
    QVERIFY(!text.contains(QStringLiteral("Job 1")));
}

// A record kept for years: every job with its date and time; the bench and the technician
// once in the header, a job of another bench or technician naming its own; a skipped crew row
// says so, and is no failure.
void TestServiceRecord::jobsFromTheHistory()
{
    ServiceRecord record = bareRecord();
    // Five past midnight on 2 July, so the jobs below fall on two days and their dates matter.
    record.createdUtc = utc(0, 5, 0, 2);
    record.bench = QStringLiteral("bench-2");
    record.technician = QStringLiteral("Anna");

    // The parameters are what the test varies. The own MMSI is the same before and after, so the
    // entry records no change of it.
    auto entry = [](const QDateTime& at, HistoryEntry::Job job, HistoryEntry::Result result,
                    const QString& bench, const QString& technician) {
        HistoryEntry made = HistoryEntry::forJob(job);
        made.utc = at;
        made.result = result;
        made.bench = bench;
        made.technician = technician;
        made.ownMmsiBefore = made.ownMmsiAfter = QStringLiteral("211538470");
        return made;
    };
    // Newest first, the reverse of what the record must list, so the test fails if takeJobs()
    // doesn't sort. Against the header, the entries differ in neither bench nor technician, in
    // both, and in the technician alone.
    const QList<HistoryEntry> timeline{
        entry(utc(23, 58, 30, 1), HistoryEntry::Job::Load, HistoryEntry::Result::Ok,
              QStringLiteral("bench-2"), QStringLiteral("Anna")),
        entry(utc(9, 0, 0, 1), HistoryEntry::Job::CrewRow, HistoryEntry::Result::Skipped,
              QStringLiteral("bench-1"), QStringLiteral("Kim")),
        entry(utc(8, 0, 0, 1), HistoryEntry::Job::Load, HistoryEntry::Result::Ok,
              QStringLiteral("bench-2"), QStringLiteral("Kim")),
    };
    // No set of skipped ids is passed, so all three entries stay; this run's job is handed over
    // separately and must come fourth.
    ServiceRecordHistory::takeJobs(
        record, timeline,
        {{utc(0, 2, 0, 2), QStringLiteral("Save"), QStringLiteral("Save verified"), true}});

    const QStringList lines = linesOf(serviceRecordText(record));
    QVERIFY(lines.contains(QStringLiteral("Bench: bench-2")));
    QVERIFY(lines.contains(QStringLiteral("Technician: Anna")));
    // The digit after "Job " keeps other lines that might begin with the word out of the count.
    const QStringList jobs = lines.filter(QRegularExpression(QStringLiteral("^Job \\d")));
    QCOMPARE(jobs.size(), 4);
    // Only the start and the end are compared, because the result between them is worded by the
    // history. This job shares the header's bench, so just the technician stands in the brackets.
    QVERIFY2(jobs[0].startsWith(QStringLiteral("Job 1: 2024-07-01 08:00:00 UTC, Load: ")) &&
                 jobs[0].endsWith(QStringLiteral("(Kim) — OK")),
             qPrintable(jobs[0]));
    // Both differ, so both are named, the bench first. The skipped row ends in a word of its own,
    // neither OK nor FAILED.
    QVERIFY2(jobs[1].startsWith(QStringLiteral("Job 2: 2024-07-01 09:00:00 UTC, Crew row: ")) &&
                 jobs[1].endsWith(QStringLiteral("(bench-1, Kim) — skipped")),
             qPrintable(jobs[1]));
    // Bench and technician match the header, so neither may be repeated. It ran last of the three
    // and so follows them, though it came first in the timeline.
    QVERIFY2(jobs[2].startsWith(QStringLiteral("Job 3: 2024-07-01 23:58:30 UTC, Load: ")) &&
                 !jobs[2].contains(QStringLiteral("bench")) &&
                 !jobs[2].contains(QStringLiteral("Anna")) && jobs[2].endsWith(QStringLiteral(" — OK")),
             qPrintable(jobs[2]));
    // Job 4 carries the date of the next day. It was passed in without a `where`, so no brackets
    // appear.
    QCOMPARE(jobs[3], QStringLiteral("Job 4: 2024-07-02 00:02:00 UTC, Save: Save verified — OK"));
    // In the HTML: a status of its own, and the date unbroken in its column.
    const QString html = serviceRecordHtml(record);
    QVERIFY(html.contains(QStringLiteral("<td class=\"skipped\">skipped</td>")));
    QVERIFY(html.contains(QStringLiteral("<td class=\"time\">2024-07-01 09:00:00</td>")));
    QVERIFY(html.contains(QStringLiteral("white-space: nowrap")));
}

// "demo", alone or followed by a number, is reworded for the reader. Other ports must come through
// unchanged.
void TestServiceRecord::portAsATechnicianNamesIt_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("shown");
    QTest::newRow("demo beacon") << QStringLiteral("demo") << QStringLiteral("demo beacon");
    QTest::newRow("a crew's second demo beacon")
        << QStringLiteral("demo 2") << QStringLiteral("demo beacon 2");
    QTest::newRow("serial adapter") << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("/dev/ttyUSB0");
    // Guards against a test on the first letters alone, which would turn this name into a demo
    // beacon.
    QTest::newRow("a device that only begins so")
        << QStringLiteral("demonstrator") << QStringLiteral("demonstrator");
}

void TestServiceRecord::portAsATechnicianNamesIt()
{
    QFETCH(QString, port);
    QFETCH(QString, shown);
    ServiceRecord record = bareRecord();
    record.port = port;
    // Compares the whole line, so a port that is reworded only in part fails as well.
    QVERIFY(linesOf(serviceRecordText(record)).contains(QStringLiteral("Port: ") + shown));
}

void TestServiceRecord::htmlIsStandaloneWithTheSameFacts()
{
    const QString html = serviceRecordHtml(filledRecord());
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(html.contains(QStringLiteral("Jörg Lindqvist")));
    QVERIFY(html.contains(QStringLiteral("972234567 (man-overboard device)")));
    QVERIFY(html.contains(QStringLiteral("ship station, United States of America")));
    QVERIFY(html.contains(QStringLiteral("SN-004711")));
    QVERIFY(html.contains(QStringLiteral("No answer from the beacon")));
    // Eight slots less the three filled ones. The angle brackets tie the match to an element
    // holding just this word, so "free" within a sentence isn't counted.
    QCOMPARE(html.count(QStringLiteral(">free<")), 5);
    QCOMPARE(html.count(QStringLiteral(">FAILED<")), 1);
    QCOMPARE(html.count(QStringLiteral(">OK<")), 2);

    // Nothing to run, nothing to fetch: the file is read years later, maybe offline.
    for (const char* outside : {"<script", "src=", "href=", "@import", "url("})
        QVERIFY2(!html.contains(QLatin1String(outside), Qt::CaseInsensitive), outside);
}

// The HTML counterpart of bareRecordText(): no heading for device information that was never read,
// and all eight slots shown as free.
void TestServiceRecord::htmlLeavesOutWhatIsMissing()
{
    const QString html = serviceRecordHtml(bareRecord());
    QVERIFY(!html.contains(QStringLiteral("Device information")));
    QVERIFY(!html.contains(QStringLiteral("Technician")));
    QVERIFY(html.contains(QStringLiteral("No job was run in this session.")));
    QVERIFY(html.contains(QStringLiteral("not reported (older firmware)")));
    QCOMPARE(html.count(QStringLiteral(">free<")), 8);
}

void TestServiceRecord::hostileValueIsEscaped_data()
{
    QTest::addColumn<int>("field");
    // A row carries only an index, which picks the pointer at the same position in `targets` of
    // hostileValueIsEscaped(). The two arrays must keep the same order and length; a new field
    // goes into both.
    const char* const fields[] = {"technician",    "port",     "tool version",
                                  "own mmsi",      "firmware", "ship slot",
                                  "serial number", "job",      "job result"};
    for (int field = 0; field < int(std::size(fields)); ++field)
        QTest::newRow(fields[field]) << field;
}

void TestServiceRecord::hostileValueIsEscaped()
{
    QFETCH(int, field);
    // Holds the four characters that matter in HTML: the two angle brackets, the double quote and
    // the ampersand.
    const QString hostile = QStringLiteral("<script>alert(\"x\")</script>&<b>");
    ServiceRecord record = filledRecord();
    // The pointers lead into this record, so it must be filled first: the serial number needs
    // device information to be there, and the jobs need at least two entries.
    QString* const targets[] = {&record.technician,           &record.port,
                                &record.toolVersion,          &record.ownMmsi,
                                &record.firmwareVersion,      &record.ships[2],
                                &record.device->serialNumber, &record.jobs[0].what,
                                &record.jobs[1].result};
    *targets[field] = hostile;

    const QString html = serviceRecordHtml(record);
    QVERIFY(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    QVERIFY(!html.contains(QStringLiteral("<b>")));
    // The value must still be readable, not just gone. Comparing the full escaped text also
    // catches escaping done twice, which would turn "&lt;" into "&amp;lt;".
    QVERIFY(html.contains(
        QStringLiteral("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&amp;&lt;b&gt;")));
}

// The numbers index `targets` in lineBreakInValueForgesNoLine(), so the order of the two must
// agree.
void TestServiceRecord::lineBreakInValueForgesNoLine_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("technician") << 0;
    QTest::newRow("firmware") << 1;
    QTest::newRow("ship slot") << 2;
    QTest::newRow("job result") << 3;
}

void TestServiceRecord::lineBreakInValueForgesNoLine()
{
    QFETCH(int, field);
    // Slot 1 stays empty, so its one true line is "ShipID #1: free", and the false line tried
    // below contradicts it.
    ServiceRecord record = bareRecord();
    record.technician = QStringLiteral("Ann");
    record.firmwareVersion = QStringLiteral("2.3");
    record.ships[2] = QStringLiteral("211000003");
    record.jobs = {{utc(9, 0, 0), QStringLiteral("Save"), QStringLiteral("Save verified"), true}};
    QString* const targets[] = {&record.technician, &record.firmwareVersion, &record.ships[2],
                                &record.jobs[0].result};
    // If the break got through, linesOf() would split the value and its second part would read as
    // a line of the record, putting a ship in slot 1. The carriage return and the tab are there so
    // that a line feed isn't the only control character tried.
    targets[field]->append(QStringLiteral("\r\nShipID #1: 211999999\tx"));

    const QStringList lines = linesOf(serviceRecordText(record));
    QVERIFY(lines.contains(QStringLiteral("ShipID #1: free")));
    for (const QString& line : lines)
        QVERIFY2(!line.startsWith(QStringLiteral("ShipID #1: 211999999")), qPrintable(line));
    // The bare record's lines, one more for the technician, the job in place of "No job ...".
    QCOMPARE(lines.size(), linesOf(serviceRecordText(bareRecord())).size() + 1);
}

// The HTML takes the PDF's name and folder with the suffix exchanged; the rows cover where a
// suffix begins and what counts as one.
void TestServiceRecord::htmlPathBesideThePdf_data()
{
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("html");
    QTest::newRow("pdf") << "/tmp/beacon.pdf"
                         << "/tmp/beacon.html";
    // ".PDF" is recognised in capitals, the new suffix is in small letters, and the name itself
    // keeps its case.
    QTest::newRow("upper case") << "/tmp/BEACON.PDF"
                                << "/tmp/BEACON.html";
    // Only the last suffix goes: ".v2" belongs to the name.
    QTest::newRow("dots in name") << "/tmp/beacon.v2.pdf"
                                  << "/tmp/beacon.v2.html";
    QTest::newRow("no suffix") << "/tmp/beacon"
                               << "/tmp/beacon.html";
    // The dot belongs to the folder, so nothing is cut and ".html" is added at the end.
    QTest::newRow("dot in folder") << "/tmp/records.2024/beacon"
                                   << "/tmp/records.2024/beacon.html";
    // A relative path stays relative and isn't resolved against the working folder.
    QTest::newRow("relative") << "beacon.pdf"
                              << "beacon.html";
}

void TestServiceRecord::htmlPathBesideThePdf()
{
    QFETCH(QString, pdf);
    QFETCH(QString, html);
    QCOMPARE(serviceRecordHtmlPath(pdf), html);
}

void TestServiceRecord::writesPdfAndHtml()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdfPath = folder.filePath(QStringLiteral("972234567.pdf"));
    QString error;
    QVERIFY2(writeServiceRecord(filledRecord(), pdfPath, &error), qPrintable(error));

    const QByteArray pdf = readAll(pdfPath);
    QVERIFY(pdf.startsWith("%PDF"));
    // A record with three jobs fits on one sheet; longSessionSpillsOntoMorePages() covers the
    // other case.
    QCOMPARE(pdfPageCount(pdf), 1);
    // Equal to the byte because filledRecord() has a fixed creation time; a record stamped with
    // the current time would differ between the two calls.
    QCOMPARE(readAll(folder.filePath(QStringLiteral("972234567.html"))),
             serviceRecordHtml(filledRecord()).toUtf8());
    // Exactly these two files: a temporary file left behind by QSaveFile would show up here. QDir
    // sorts by name unless told otherwise, which puts the HTML first.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             QStringList({QStringLiteral("972234567.html"), QStringLiteral("972234567.pdf")}));
}

void TestServiceRecord::longSessionSpillsOntoMorePages()
{
    ServiceRecord record = filledRecord();
    // One job a minute from 13:00 to 13:59, so with the three already there the record lists 63.
    for (int minute = 0; minute < 60; ++minute)
        record.jobs.append(
            {utc(13, minute, 0), QStringLiteral("Save"), QStringLiteral("Save verified"), true});
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdfPath = folder.filePath(QStringLiteral("long.pdf"));
    QString error;
    QVERIFY2(writeServiceRecord(record, pdfPath, &error), qPrintable(error));
    // At least two rather than an exact number, since the height of a line depends on the fonts
    // installed.
    QVERIFY(pdfPageCount(readAll(pdfPath)) >= 2);
}

// The path leads through folders that don't exist. The error must name the PDF's full path, and
// the empty folder afterwards shows that none of the missing ones was created on the way.
void TestServiceRecord::missingFolderFailsCleanly()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdfPath = folder.filePath(QStringLiteral("no/such/folder/beacon.pdf"));
    QString error;
    QVERIFY(!writeServiceRecord(filledRecord(), pdfPath, &error));
    QVERIFY2(error.contains(pdfPath), qPrintable(error));
    QVERIFY(QDir(folder.path()).isEmpty());
}

void TestServiceRecord::unwritableHtmlLeavesNoPdf()
{
    // A folder where the HTML file should go: the PDF could be written, the HTML cannot.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A folder holds the very name that serviceRecordHtmlPath() derives from beacon.pdf.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("beacon.html")));
    const QString pdfPath = folder.filePath(QStringLiteral("beacon.pdf"));
    QString error;
    QVERIFY(!writeServiceRecord(filledRecord(), pdfPath, &error));
    // The message must name the HTML path, not the PDF the caller asked for, or the user would
    // look for the trouble in the wrong place.
    QVERIFY2(error.contains(folder.filePath(QStringLiteral("beacon.html"))), qPrintable(error));
    // The PDF appears under its name only when it is committed, and writeServiceRecord() gets that
    // far only once the HTML is in place.
    QVERIFY(!QFileInfo::exists(pdfPath));
}

// Creates the application object before the tests run. Laying out the PDF needs fonts, and so a
// GUI application; the guiless variant of this macro would not do.
QTEST_MAIN(TestServiceRecord)
#include "tst_servicerecord.moc"
