/*
 * Tests the reading of an update file's text preamble, which ends at the first four CR or LF bytes
 * in a row and is followed by a 32-byte binary header. A table of small files states where the
 * header starts, which version is found and which warning appears. The three entry points,
 * readUpdatePreamble, seekUpdateHeader and checkUpdateFile, are then held to the same row, so they
 * cannot drift apart. Further tests cover the upper limit of the search, with a real file and with
 * a device that never ends.
 */
#include "firmware/UpdateFile.h"

#include <QBuffer>
#include <QTemporaryFile>
#include <QTest>

namespace {

// 32 header bytes starting with CR so that a reader which swallows extra CR/LF shows up.
const QByteArray Header = QByteArray("\r") + QByteArray(30, '\x5A') + QByteArray("\n");
// Holds a NUL, a 0xFF and a CR LF pair, so treating the data as text would show.
const QByteArray Data = QByteArray::fromHex("00FF0D0A7E");

// A sequential device that never ends; counts what the reader took from it.
class EndlessDevice : public QIODevice {
public:
    // Opened here because QIODevice refuses reads on a device that is not open.
    EndlessDevice() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 produced = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Always fills the whole request, and with no CR or LF, so neither a short read nor a
        // marker can end the search.
        std::fill(data, data + maxSize, 'A');
        produced += maxSize;
        return maxSize;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

class TestUpdateFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void preamble_data();
    void preamble();
    void preambleBound_data();
    void preambleBound();
    void endlessDeviceStopsAtBound();
};

void TestUpdateFile::preamble_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("headerAt"); // -1: no end of preamble
    QTest::addColumn<bool>("hasVersion");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("problem"); // a fragment of the warning; empty: none

    QTest::newRow("CR LF lines, blank line ends")
        << "Orvalo MOB\r\nSWver: 2.3.0\r\n\r\n" + Header + Data << 28 << true << "2.3.0"
        << "";
    QTest::newRow("LF LF LF LF ends") << "SWver: 1.0\n\n\n\n" + Header + Data << 14 << true << "1.0"
                                      << "";
    // Three line ends in a row are not enough: b breaks the run and counting restarts, so the
    // header is at 1 + 3 + 1 + 4 = 9.
    QTest::newRow("CR LF CR then a letter does not end")
        << "a\r\n\rb\r\n\r\n" + Header << 9 << false << ""
        << "";
    QTest::newRow("fifth CR is the first header byte")
        << "SWver: 9\r\n\r\n" + Header << 12 << true << "9"
        << "";
    // A lone CR also ends a line, otherwise the second SWver would not stand at a line start.
    QTest::newRow("later SWver wins")
        << "SWver: 1.0\rSWver: 1.1\r\n\r\n" + Header << 25 << true << "1.1"
        << "";
    QTest::newRow("no SWver line") << "Orvalo\r\n\r\n" + Header << 10 << false << ""
                                   << "";
    QTest::newRow("SWver without space") << "SWver:1.0\r\n\r\n" + Header << 13 << false << ""
                                         << "";
    QTest::newRow("blank before SWver") << " SWver: 1.0\r\n\r\n" + Header << 15 << false << ""
                                        << "";
    QTest::newRow("spaces kept") << "SWver:  2.0  \r\n\r\n" + Header << 17 << true << " 2.0  "
                                 << "";
    // An empty version is still a version: hasVersion stays true, unlike in the rows without a
    // usable SWver line.
    QTest::newRow("empty version") << "SWver: \n\n\n\n" + Header << 11 << true << ""
                                   << "";
    // The explicit length 15 keeps the bytes after the embedded NUL, where a plain C string would
    // stop.
    QTest::newRow("bytes shown as Latin-1")
        << QByteArray("SWver: v\xB5\x00!\r\n\r\n", 15) + Header << 15 << true
        << QString::fromLatin1("v\xB5\x00!", 4) << "";
    QTest::newRow("exactly 32 header bytes, no data")
        << "SWver: 1\r\n\r\n" + Header << 12 << true << "1"
        << "";
    QTest::newRow("31 header bytes") << "SWver: 1\r\n\r\n" + Header.left(31) << 12 << true << "1"
                                     << "only 31 of the 32";
    QTest::newRow("nothing after the end") << QByteArray("x\r\n\r\n") << 5 << false << ""
                                           << "only 0 of the 32";
    // Only three line ends, so no end is found, yet the SWver line itself is terminated and its
    // version still counts.
    QTest::newRow("ends before the end marker") << QByteArray("SWver: 1\r\n\r") << -1 << true << "1"
                                                << "ends before four CR or LF";
    QTest::newRow("unterminated SWver at the end")
        << QByteArray("x\r\nSWver: 7") << -1 << false << ""
        << "no end of preamble";
    QTest::newRow("empty file") << QByteArray() << -1 << false << ""
                                << "no end of preamble";
}

// Every case goes through "About update"'s reader, the positioning and "Start Update"'s check,
// each on a fresh device.
void TestUpdateFile::preamble()
{
    QFETCH(QByteArray, file);
    QFETCH(int, headerAt);
    QFETCH(bool, hasVersion);
    QFETCH(QString, version);
    QFETCH(QString, problem);
    const bool endFound = headerAt >= 0;

    QBuffer about(&file);
    QVERIFY(about.open(QIODevice::ReadOnly));
    const UpdatePreamble preamble = readUpdatePreamble(about);
    // The text includes the four end bytes; without an end it is the entire file.
    QCOMPARE(preamble.text, QString::fromLatin1(endFound ? file.left(headerAt) : file));
    QCOMPARE(preamble.version.has_value(), hasVersion);
    if (hasVersion)
        QCOMPARE(*preamble.version, version);
    QCOMPARE(preamble.endFound, endFound);
    // Needed beside the next check, because every string contains the empty fragment and an
    // unexpected warning would pass there.
    QCOMPARE(preamble.problem.isEmpty(), problem.isEmpty());
    QVERIFY2(preamble.problem.contains(problem), qPrintable(preamble.problem));

    QBuffer seek(&file);
    QVERIFY(seek.open(QIODevice::ReadOnly));
    QCOMPARE(seekUpdateHeader(seek), endFound);
    if (endFound) {
        QCOMPARE(seek.pos(), qint64(headerAt));
        QCOMPARE(seek.readAll(), file.mid(headerAt));
    }

    QBuffer start(&file);
    QVERIFY(start.open(QIODevice::ReadOnly));
    const std::optional<QString> warning = checkUpdateFile(start);
    // No warning and an empty problem text count as equal; otherwise both readers must give the
    // same wording.
    QCOMPARE(warning.value_or(QString()), preamble.problem);
    if (!warning)
        QCOMPARE(start.pos(), qint64(headerAt));
}

void TestUpdateFile::preambleBound_data()
{
    QTest::addColumn<qint64>("filler");
    QTest::addColumn<bool>("endFound");
    // The marker takes four bytes, so filler of limit - 4 puts its last byte exactly at the limit;
    // one more filler byte pushes it out.
    QTest::newRow("marker ends on the last byte of the bound") << UpdatePreambleLimit - 4 << true;
    QTest::newRow("marker ends one byte past the bound") << UpdatePreambleLimit - 3 << false;
    QTest::newRow("no marker in a larger file") << 3 * UpdatePreambleLimit << false;
}

void TestUpdateFile::preambleBound()
{
    QFETCH(qint64, filler);
    QFETCH(bool, endFound);

    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(QByteArray(filler, 'A') + "\r\n\r\n" + Header + Data);
    // Writing left the position at the end of the file, so it must go back before reading.
    QVERIFY(file.seek(0));

    const UpdatePreamble preamble = readUpdatePreamble(file);
    QCOMPARE(preamble.endFound, endFound);
    QCOMPARE(preamble.text.size(), std::min(filler + 4, UpdatePreambleLimit));
    // Even when the search fails, the reader may not consume anything beyond the limit.
    QCOMPARE(file.pos(), std::min(filler + 4, UpdatePreambleLimit));
    QCOMPARE(preamble.problem.isEmpty(), endFound);
    if (!endFound)
        QVERIFY2(preamble.problem.contains("1 MiB"), qPrintable(preamble.problem));

    QVERIFY(file.seek(0));
    const std::optional<QString> warning = checkUpdateFile(file);
    QCOMPARE(warning.value_or(QString()), preamble.problem);
    if (endFound)
        QCOMPARE(file.read(Header.size()), Header);
}

// A device without end and without marker: the reader stops at the bound instead of reading
// on (or into memory) for ever.
void TestUpdateFile::endlessDeviceStopsAtBound()
{
    EndlessDevice device;
    const UpdatePreamble preamble = readUpdatePreamble(device);
    QVERIFY(!preamble.endFound);
    QCOMPARE(preamble.text.size(), UpdatePreambleLimit);
    // QIODevice may fetch more than the reader asked for to fill its own buffer, hence the slack
    // up to twice the limit.
    QVERIFY2(device.produced < 2 * UpdatePreambleLimit,
             qPrintable(QString::number(device.produced)));

    EndlessDevice again;
    QVERIFY(!seekUpdateHeader(again));
    QVERIFY(checkUpdateFile(again).has_value());
}

QTEST_APPLESS_MAIN(TestUpdateFile)
#include "tst_updatefile.moc"
