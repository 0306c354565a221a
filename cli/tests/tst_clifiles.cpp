// The files orvalo-cli reads and writes without a beacon: the ships file of a fleet run or a
// write, and the fleet report (CSV) that keeps one row per beacon across crashes and restarts.
#include "crew/CrewReport.h"
#include "crew/ShipsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// These three numbers come back as literals further down: A in the comment line of shipsFile_data,
// A and B in the row bytes that appendedRowIsOnDiskAtOnce and rowCutOffMidLine expect. A change
// here has to be made there too.
const QString A = QStringLiteral("211220480");
const QString B = QStringLiteral("218004630");
const QString C = QStringLiteral("244690115");

// Gives the slots as a list that QCOMPARE can compare and print. A free slot is an empty string in
// it, and QString treats null and empty as equal, so either one passes for free.
QStringList slotsOf(const ShipMmsis& ships)
{
    return QStringList(ships.begin(), ships.end());
}

// Eight slots, the given MMSIs first, the rest free.
QStringList eightSlots(QStringList ships)
{
    // The list is a copy, so padding leaves the caller's list alone. {A, B} gains six empty
    // strings; a list of eight or more comes back unchanged.
    while (ships.size() < 8)
        ships.append(QString());
    return ships;
}

// Builds a row in which only the own MMSI, the result and the reason differ from call to call. The
// rest is fixed, so tests can write the expected line of the file out byte for byte.
CrewRow sampleRow(const QString& own, const QString& result, const QString& reason = QString())
{
    CrewRow row;
    // Whole seconds only: the report's time column reads "2026-12-14 09:30:12", so a row with
    // milliseconds could not equal itself after being read back.
    row.utc = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 12), QTimeZone::utc());
    row.ownMmsi = own;
    row.firmwareBefore = QStringLiteral("2.3");
    row.firmwareAfter = QStringLiteral("2.4");
    // Two slots are taken and six stay free, which the expected lines show as six empty fields.
    row.ships[0] = A;
    row.ships[1] = B;
    row.result = result;
    row.reason = JobReason::plain(reason);
    return row;
}

// Opens without text mode, so CR LF line ends stay visible to the comparison. A file that cannot
// be read gives a marker and not an empty array, so it cannot pass for an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read>");
    return file.readAll();
}

// Replaces the whole content, without line end conversion, and reports a short write as false. The
// file is flushed and closed when the local QFile goes out of scope, so code that opens the path
// next sees the bytes.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray headerLine()
{
    return CrewReport::Header.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

} // namespace

// Qt Test calls each private slot as a test. A slot named like another with "_data" added fills
// the table for it, and the test then runs once per row, with init() ahead of every run.
class TestCliFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void shipsFile_data();
    void shipsFile();
    void shipsFileOnDisk();

    void csvField_data();
    void csvField();
    void csvRoundTrip();

    void newReportGetsItsHeader();
    void appendedRowIsOnDiskAtOnce();
    void reopenedReportReadsItsRowsBack();
    void rowCutOffMidLine_data();
    void rowCutOffMidLine();
    void notAReportIsRefusedUntouched_data();
    void notAReportIsRefusedUntouched();

private:
    // Held by pointer so that init() can put a new folder in its place; replacing it deletes the
    // old folder with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs before each test and each data row, so fixed names such as "report.csv" always start out
// missing. The three rows of rowCutOffMidLine all use that name and would otherwise see each
// other's rows. If the check fails, Qt Test does not run the test that follows.
void TestCliFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// ---- Ships file ------------------------------------------------------------------------------

void TestCliFiles::shipsFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ships"); // the eight slots, when the file is taken
    // Counts the entries of the file, not its ships: two ships with a free slot between them make
    // 3.
    QTest::addColumn<int>("count");
    // An empty refusal marks a row whose file is taken. In refused rows the ships and the count
    // are only fillers.
    QTest::addColumn<QString>("refusal"); // the start of the reason, when it is refused

    const QString eight = QStringList{A, B, C, A, B, C, A, B}.join(QLatin1Char('\n')) + '\n';
    QTest::newRow("empty file: no ships") << QString() << eightSlots({}) << 0 << QString();
    QTest::newRow("comments and blank lines only")
        << QStringLiteral("# crew list\n\n   \n#211220480\n") << eightSlots({}) << 0 << QString();
    QTest::newRow("comments and blank lines skipped")
        << QStringLiteral("# MS Nordlicht and her tenders\n\n%1\n\n# tender\n%2\n").arg(A, B)
        << eightSlots({A, B}) << 2 << QString();
    // Blanks and tabs around an MMSI are dropped, and a "#" after blanks still opens a comment.
    QTest::newRow("leading and trailing blanks")
        << QStringLiteral("  %1 \t\n\t%2   \n   # indented comment\n").arg(A, B)
        << eightSlots({A, B}) << 2 << QString();
    QTest::newRow("CR LF line ends") << QStringLiteral("# crew\r\n%1\r\n\r\n%2\r\n").arg(A, B)
                                     << eightSlots({A, B}) << 2 << QString();
    // Nine zeros use up a slot. The ship after them lands in slot 3, not in slot 2.
    QTest::newRow("nine zeros: a free slot between ships")
        << QStringLiteral("%1\n000000000\n%2\n").arg(A, B) << eightSlots({A, QString(), B}) << 3
        << QString();
    QTest::newRow("eight ships fill the beacon")
        << eight << QStringList{A, B, C, A, B, C, A, B} << 8 << QString();

    QTest::newRow("letter O for zero") << QStringLiteral("%1\n2180O4630\n").arg(A) << QStringList()
                                       << 0 << QStringLiteral("line 2:");
    QTest::newRow("eight digits, counted with comment lines")
        << QStringLiteral("# crew\n\n21122048\n") << QStringList() << 0
        << QStringLiteral("line 3:");
    // There is no line end after the number, so this row also shows that an unfinished last line
    // is read.
    QTest::newRow("ten digits") << QStringLiteral("2112204800") << QStringList() << 0
                                << QStringLiteral("line 1:");
    QTest::newRow("two MMSIs on one line")
        << QStringLiteral("%1 %2\n").arg(A, B) << QStringList() << 0 << QStringLiteral("line 1:");
    QTest::newRow("CR LF file, bad third line") << QStringLiteral("%1\r\n\r\n12AB\r\n").arg(A)
                                                << QStringList() << 0 << QStringLiteral("line 3:");
    QTest::newRow("a ninth MMSI") << QStringLiteral("# nine\n") + eight + C << QStringList() << 0
                                  << QStringLiteral("line 10:");
    // A free slot needs a place like a ship does, so as a ninth entry it is refused too, even
    // though it would program nothing.
    QTest::newRow("a ninth entry that is a free slot")
        << eight + QStringLiteral("000000000\n") << QStringList() << 0 << QStringLiteral("line 9:");
}

void TestCliFiles::shipsFile()
{
    QFETCH(QString, text);
    QFETCH(QStringList, ships);
    QFETCH(int, count);
    QFETCH(QString, refusal);

    const ShipsFile file = parseShipsFile(text);
    // Only the start of the reason is compared, so the wording after the line number can change
    // without breaking the test. The return keeps the fillers of refused rows from being compared.
    if (!refusal.isEmpty()) {
        QVERIFY(!file.ok());
        QVERIFY2(file.error.startsWith(refusal), qPrintable(file.error));
        return;
    }
    QVERIFY2(file.ok(), qPrintable(file.error));
    QCOMPARE(slotsOf(file.ships), ships);
    QCOMPARE(file.count, count);
}

// From the disk: a file saved by a Windows editor (byte-order mark, CR LF) reads as its text
// does; a missing file is refused with its name.
void TestCliFiles::shipsFileOnDisk()
{
    const QString path = m_dir->filePath(QStringLiteral("crew.txt"));
    // The mark's three bytes come before the first digit. Left in the text they would make the
    // first line something other than nine digits. They are a literal of their own because a hex
    // escape in C++ would swallow digits written right after it.
    QVERIFY(writeFile(path, "\xEF\xBB\xBF" + A.toLatin1() + "\r\n" + B.toLatin1() + "\r\n"));
    const ShipsFile file = readShipsFile(path);
    QVERIFY2(file.ok(), qPrintable(file.error));
    QCOMPARE(slotsOf(file.ships), eightSlots({A, B}));

    // The folder is new for this test, so the name is sure to be missing.
    const QString missing = m_dir->filePath(QStringLiteral("no-such-crew.txt"));
    const ShipsFile refused = readShipsFile(missing);
    QVERIFY(!refused.ok());
    QVERIFY2(refused.error.contains(missing), qPrintable(refused.error));
}

// ---- CSV ---------------------------------------------------------------------------------------

void TestCliFiles::csvField_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");

    QTest::newRow("plain") << QStringLiteral("211220480") << QStringLiteral("211220480");
    QTest::newRow("empty") << QString() << QString();
    // The separator is the comma, so a semicolon needs no quotes, and blanks at either end belong
    // to the value.
    QTest::newRow("blanks and semicolons stay bare")
        << QStringLiteral(" a; b ") << QStringLiteral(" a; b ");
    QTest::newRow("comma") << QStringLiteral("ShipID #3 reads 1, ShipID #4 reads 2")
                           << QStringLiteral("\"ShipID #3 reads 1, ShipID #4 reads 2\"");
    // Each quote inside is doubled and the whole is then wrapped in a pair, which is why the field
    // ends in three quotes.
    QTest::newRow("quote doubled")
        << QStringLiteral("the \"Nordlicht\"") << QStringLiteral("\"the \"\"Nordlicht\"\"\"");
    QTest::newRow("LF") << QStringLiteral("one\ntwo") << QStringLiteral("\"one\ntwo\"");
    QTest::newRow("CR") << QStringLiteral("one\rtwo") << QStringLiteral("\"one\rtwo\"");
    QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo") << QStringLiteral("\"one\r\ntwo\"");
    // What a spreadsheet would run as a formula is shown as text; numbers stay numbers.
    QTest::newRow("formula =") << QStringLiteral("=HYPERLINK(\"x\")")
                               << QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"");
    // The apostrophe in front makes it text. Nothing in this value calls for quotes, so none are
    // added.
    QTest::newRow("formula +") << QStringLiteral("+1+2") << QStringLiteral("'+1+2");
    QTest::newRow("formula -") << QStringLiteral("-2+3") << QStringLiteral("'-2+3");
    QTest::newRow("formula @") << QStringLiteral("@SUM(A1)") << QStringLiteral("'@SUM(A1)");
    QTest::newRow("leading tab") << QStringLiteral("\t=1") << QStringLiteral("'\t=1");
    // Both rules apply here: the apostrophe goes in front because of the first character, and the
    // quotes go around the result because of the CR.
    QTest::newRow("leading CR") << QStringLiteral("\r=1") << QStringLiteral("\"'\r=1\"");
    // The apostrophe belongs inside the quotes: =1,2 becomes '=1,2 and is then wrapped because of
    // its comma.
    QTest::newRow("formula with a comma")
        << QStringLiteral("=1,2") << QStringLiteral("\"'=1,2\"");
    // A leading minus alone does not make a formula. -12 is a number as a whole and stays bare,
    // whereas -2+3 above is not and gets the apostrophe.
    QTest::newRow("negative number stays") << QStringLiteral("-12") << QStringLiteral("-12");
    QTest::newRow("signed decimal stays") << QStringLiteral("+3.5") << QStringLiteral("+3.5");
    QTest::newRow("= inside stays") << QStringLiteral("a=b") << QStringLiteral("a=b");
}

void TestCliFiles::csvField()
{
    QFETCH(QString, value);
    QFETCH(QString, field);
    // The leading :: is needed: inside the class the plain name finds the test slot csvField, not
    // the function under test.
    QCOMPARE(::csvField(value), field);
    // Read back, the field is the text again.
    const QList<QStringList> records = parseCsv(field + QStringLiteral(",x"));
    // parseCsv undoes the quoting and csvFieldText the apostrophe, so '+1+2 is +1+2 again. The
    // extra ",x" keeps the row with the empty value from being a blank line, which would give no
    // record at all.
    QCOMPARE(csvFieldText(records.value(0).value(0)), value);
}

// What csvField writes, parseCsv reads back: field for field, record for record.
void TestCliFiles::csvRoundTrip()
{
    // The records differ in length on purpose. None is a single empty field, since that would be
    // written as a blank line, which parseCsv skips. No value starts like a formula, because the
    // comparison below does not go through csvFieldText.
    const QList<QStringList> records = {
        {QStringLiteral("UTC time"), QStringLiteral("Own MMSI"), QStringLiteral("Result")},
        {QStringLiteral("a,b"), QStringLiteral("\"quoted\""), QString(), QStringLiteral("x")},
        {QStringLiteral("line one\r\nline two"), QStringLiteral("cr\ronly"),
         QStringLiteral("lf\nonly"), QStringLiteral("\"\",\"\"")},
        {QString(), QString(), QString()},
        {QStringLiteral("last")},
    };
    QString text;
    for (const QStringList& record : records) {
        QStringList fields;
        for (const QString& value : record)
            fields.append(::csvField(value));
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    QCOMPARE(parseCsv(text), records);
    // Without the final line end it reads the same.
    QCOMPARE(parseCsv(text.chopped(2)), records);
    // Blank lines between records are no records.
    QCOMPARE(
        parseCsv(QStringLiteral("a,b\n\n\r\nc\n")),
        (QList<QStringList>{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c")}}));
}

// ---- Fleet report --------------------------------------------------------------------------

void TestCliFiles::newReportGetsItsHeader()
{
    // A report that does not exist yet, and one that exists but is empty (created by "touch").
    const QString fresh = m_dir->filePath(QStringLiteral("fresh.csv"));
    const QString empty = m_dir->filePath(QStringLiteral("empty.csv"));
    QVERIFY(writeFile(empty, QByteArray()));
    // Each path gets a report object of its own, and the file is read while that object still
    // exists, so the header has to be on the disk by the time open() returns.
    for (const QString& path : {fresh, empty}) {
        CrewReport report;
        QString error;
        QVERIFY2(report.open(path, &error), qPrintable(error));
        QVERIFY(report.rows().isEmpty());
        QCOMPARE(fileBytes(path), headerLine());
    }
    // headerLine() is built from CrewReport::Header, so the comparison above would follow any
    // change to it. These literals pin the column names and their order, which existing report
    // files depend on.
    QVERIFY(headerLine().startsWith("UTC time,Own MMSI,Firmware before,Firmware after,ShipID #1,"));
    QVERIFY(headerLine().endsWith(",ShipID #8,Result,Reason,Warnings\r\n"));
}

// The file is read through a second handle while the report is still open. A row left waiting in a
// buffer would be missing here, and would be lost in a crash.
void TestCliFiles::appendedRowIsOnDiskAtOnce()
{
    const QString path = m_dir->filePath(QStringLiteral("report.csv"));
    CrewReport report;
    QString error;
    QVERIFY2(report.open(path, &error), qPrintable(error));

    QVERIFY2(report.append(sampleRow(QStringLiteral("211234567"), QStringLiteral("OK")), &error),
             qPrintable(error));
    // The seven commas between 218004630 and OK enclose the six free slots; the two after OK stand
    // for an empty reason and empty warnings.
    QCOMPARE(fileBytes(path),
             headerLine() +
                 "2026-12-14 09:30:12,211234567,2.3,2.4,211220480,218004630,,,,,,,OK,,\r\n");

    // The reason holds a comma and the warning holds quotes, so the row needs both kinds of CSV
    // quoting.
    CrewRow failed = sampleRow(QStringLiteral("211234568"), QStringLiteral("FAILED"),
                                QStringLiteral("FAIL: Programming failed! ShipID #3 reads "
                                               "211999999, ShipID #4 reads free"));
    failed.warnings = QStringLiteral("ShipID #2: \"972123456\" is not a ship");
    QVERIFY2(report.append(failed, &error), qPrintable(error));
    const QByteArray bytes = fileBytes(path);
    QVERIFY2(bytes.endsWith(",FAILED,\"FAIL: Programming failed! ShipID #3 reads 211999999, "
                            "ShipID #4 reads free\",\"ShipID #2: \"\"972123456\"\" is not a "
                            "ship\"\r\n"),
             bytes.constData());
    // append() also adds to the rows in memory, so they are current without opening the file
    // again.
    QCOMPARE(report.rows().size(), 2);
}

void TestCliFiles::reopenedReportReadsItsRowsBack()
{
    const QString path = m_dir->filePath(QStringLiteral("report.csv"));
    // This reason has a comma, quotes and a line end, so its row takes up two lines of the file.
    // Reading the report line by line would break it in two.
    const CrewRow firstTry = sampleRow(QStringLiteral("211234567"), QStringLiteral("FAILED"),
                                        QStringLiteral("reads 1, 2 and \"3\"\r\nsee log"));
    CrewRow secondTry = sampleRow(QStringLiteral("211234567"), QStringLiteral("OK"));
    secondTry.utc = secondTry.utc.addSecs(90);
    // Fills the last slot as well, so a reader that drops or shifts the eighth ship column is
    // noticed.
    secondTry.ships[7] = C;
    const CrewRow other = sampleRow(QStringLiteral("211234568"), QStringLiteral("OK"));
    {
        CrewReport report;
        QString error;
        QVERIFY2(report.open(path, &error), qPrintable(error));
        // The other beacon's row goes between the two tries, so the comparison below also shows
        // that rows keep the order of the file and are not grouped by beacon.
        for (const CrewRow& row : {firstTry, other, secondTry})
            QVERIFY2(report.append(row, &error), qPrintable(error));
    }

    CrewReport reopened;
    QString error;
    QVERIFY2(reopened.open(path, &error), qPrintable(error));
    QCOMPARE(reopened.rows(), (QList<CrewRow>{firstTry, other, secondTry}));
    // The last row of a beacon counts, not its first.
    QCOMPARE(reopened.lastFor(QStringLiteral("211234567")), std::optional<CrewRow>(secondTry));
    QCOMPARE(reopened.lastFor(QStringLiteral("211234568")), std::optional<CrewRow>(other));
    // A beacon without a row gives an empty optional, not a default row.
    QVERIFY(!reopened.lastFor(QStringLiteral("211000000")).has_value());

    // Rows appended after reopening go after the old ones; the header is not written again.
    const CrewRow later = sampleRow(QStringLiteral("211234569"), QStringLiteral("OK"));
    QVERIFY2(reopened.append(later, &error), qPrintable(error));
    const QList<QStringList> records = parseCsv(QString::fromUtf8(fileBytes(path)));
    // One header, three old rows and the new one. These are records, not lines: the first try's
    // reason has a line end in it.
    QCOMPARE(records.size(), 5);
    QCOMPARE(records.first(), CrewReport::Header);
    QCOMPARE(records.last().at(1), QStringLiteral("211234569"));
}

// A crash (or a full disk) in the middle of writing a row: the next run's rows start on a line
// of their own, and a run after that still reads them.
void TestCliFiles::rowCutOffMidLine_data()
{
    QTest::addColumn<QByteArray>("cutRow");

    // Ends after seven digits of the own MMSI, without a line end. A row appended directly would
    // run on from there.
    QTest::newRow("in a plain field") << QByteArray("2026-12-14 09:31:40,2112345");
    QTest::newRow("inside a quoted reason")
        << QByteArray("2026-12-14 09:31:40,211234568,2.3,2.3,211220480,218004630,,,,,,,FAILED,"
                      "\"FAIL: Programming failed! ShipID #3 reads 2119");
    // The file does end in a line end here, so looking at its last bytes is not enough to tell
    // that the row is unfinished: the quote is still open and would take the next row in as part
    // of the reason.
    QTest::newRow("inside a quoted reason, after a line end in it")
        << QByteArray("2026-12-14 09:31:40,211234568,2.3,2.3,211220480,218004630,,,,,,,FAILED,"
                      "\"Bootload not confirmed.\r\n");
}

// Plays three runs on one file: the first writes a whole row and is cut off in the next, the
// second carries on, the third reads what both left.
void TestCliFiles::rowCutOffMidLine()
{
    QFETCH(QByteArray, cutRow);

    const QString path = m_dir->filePath(QStringLiteral("report.csv"));
    const CrewRow done = sampleRow(QStringLiteral("211234567"), QStringLiteral("OK"));
    {
        CrewReport report;
        QString error;
        QVERIFY2(report.open(path, &error), qPrintable(error));
        QVERIFY2(report.append(done, &error), qPrintable(error));
    }
    const QByteArray before = fileBytes(path);
    QFile cut(path);
    // Written past CrewReport, so that the bytes stop exactly where the data row says. The close()
    // below puts them on the disk before the report is opened again.
    QVERIFY(cut.open(QIODevice::Append));
    cut.write(cutRow);
    cut.close();

    const CrewRow next = sampleRow(QStringLiteral("211234569"), QStringLiteral("OK"));
    {
        CrewReport report;
        QString error;
        QVERIFY2(report.open(path, &error), qPrintable(error));
        QCOMPARE(report.lastFor(done.ownMmsi), std::optional<CrewRow>(done));
        QVERIFY2(report.append(next, &error), qPrintable(error));
    }
    const QByteArray after = fileBytes(path);
    // The cut row stays in the file as it was. What may be added between it and the new row is
    // left open, except that a CR LF must come directly before the new one.
    QVERIFY(after.startsWith(before + cutRow));
    QVERIFY2(after.endsWith("\r\n2026-12-14 09:30:12,211234569,2.3,2.4,211220480,218004630,,,,,,,"
                            "OK,,\r\n"),
             after.constData());

    CrewReport third;
    QString error;
    QVERIFY2(third.open(path, &error), qPrintable(error));
    QCOMPARE(third.lastFor(done.ownMmsi), std::optional<CrewRow>(done));
    // This lookup fails if the cut row's open quote swallows the row written after it.
    QCOMPARE(third.lastFor(next.ownMmsi), std::optional<CrewRow>(next));
}

// A path that names some other file (the ships file given as the report, a spreadsheet of
// something else) is refused and left as it was.
void TestCliFiles::notAReportIsRefusedUntouched_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("ships file") << QByteArray("# crew\n211220480\n218004630\n");
    QTest::newRow("other CSV") << QByteArray("Name,Cabin\r\nJens,12\r\n");
    QTest::newRow("binary") << QByteArray::fromHex("7f454c460201010000000000");
}

// Refusing has to come before any write: a header added or a file emptied by open() would destroy
// what the user named by mistake, which the comparison of the bytes would show.
void TestCliFiles::notAReportIsRefusedUntouched()
{
    QFETCH(QByteArray, content);

    const QString path = m_dir->filePath(QStringLiteral("crew.txt"));
    QVERIFY(writeFile(path, content));
    CrewReport report;
    QString error;
    QVERIFY(!report.open(path, &error));
    QVERIFY2(error.contains(QStringLiteral("not a fleet report")), qPrintable(error));
    QCOMPARE(fileBytes(path), content);

    // And a report where none can be created says so.
    const QString nowhere = m_dir->filePath(QStringLiteral("no-such-folder/report.csv"));
    // The folder is missing, so the file cannot be created. The same report object is used again,
    // so a refused open() must leave it fit for another try.
    QVERIFY(!report.open(nowhere, &error));
    QVERIFY2(error.contains(nowhere), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestCliFiles)
#include "tst_clifiles.moc"
