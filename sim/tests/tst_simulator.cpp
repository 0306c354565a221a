// The simulated beacon seen from the tool's end of the cable: the test opens the slave side of
// the pseudo-terminal, writes hand-framed sentences and raw frames, and checks the beacon's
// answers byte for byte. The expected answers are written out in full (checksums included) so
// that the beacon's framing is checked against something other than itself.

#include "sim/BeaconSimulator.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <unistd.h>

namespace {

constexpr int BlockSize = 1552;

// Requests as the tool frames them; a separate little XOR so the wire carries valid checksums.
QByteArray request(const QByteArray& body)
{
    unsigned char sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    return '$' + body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// Binary test content that contains every byte value, sentence starts and frame keywords, so a
// parser that looks inside frames would trip over it.
QByteArray pattern(qsizetype size, int seed)
{
    QByteArray bytes;
    bytes.reserve(size);
    const QByteArray traps = "$PQXY,GET,MMSI*4C\r\nDataNextConfigStart\n";
    for (qsizetype i = 0; i < size; ++i) {
        bytes.append(i % 97 < traps.size() ? traps.at(i % 97)
                                           : static_cast<char>((i * 7 + seed) & 0xFF));
    }
    return bytes;
}

QByteArray updateHeader()
{
    return pattern(32, 11);
}

// A whole line as the beacon frames it: "$", body, "*", the right checksum, CR LF.
bool wellFramed(const QByteArray& line)
{
    const qsizetype star = line.lastIndexOf('*');
    return line.startsWith('$') && star > 0 && request(line.mid(1, star - 1)) == line;
}

// Splits what the beacon sent into its lines, each with its CR LF.
QByteArrayList linesOf(const QByteArray& bytes)
{
    QByteArrayList lines;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        lines.append(bytes.mid(start, next - start));
        start = next;
    }
    return lines;
}

// What a strict 32-bit decimal reader would make of a field: nothing, a number in range, or a
// number beyond 32 bits.
enum class Number { None, InRange, Huge };

Number numberIn(const QByteArray& field)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(QString::fromLatin1(field)).hasMatch())
        return Number::None;
    bool ok = false;
    const qlonglong value = field.toLongLong(&ok);
    return ok && value >= std::numeric_limits<qint32>::min() &&
                   value <= std::numeric_limits<qint32>::max()
               ? Number::InRange
               : Number::Huge;
}

// The tool's end: the slave side of the terminal, opened as the tool's serial port would be.
// The terminal is already in raw mode; those settings belong to the terminal, not the side.
class ToolEnd {
public:
    ~ToolEnd() { close(); }

    bool open(const QString& path)
    {
        m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        return m_fd >= 0;
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_buffer.clear();
    }

    void write(const QByteArray& bytes)
    {
        qsizetype done = 0;
        const QDeadlineTimer deadline(5000);
        while (done < bytes.size() && !deadline.hasExpired()) {
            const ssize_t n =
                ::write(m_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (n > 0)
                done += n;
            else
                QTest::qWait(1); // the beacon reads on this thread: let it
        }
    }

    // Everything up to and including the next LF; empty when none arrives in time.
    QByteArray awaitLine() { return awaitBytes(0); }

    // Exactly `count` bytes (or, with 0, up to the next LF).
    QByteArray awaitBytes(qsizetype count)
    {
        const QDeadlineTimer deadline(5000);
        for (;;) {
            readSome();
            const qsizetype end =
                count > 0 ? (m_buffer.size() >= count ? count : -1) : m_buffer.indexOf('\n') + 1;
            if (end > 0) {
                const QByteArray taken = m_buffer.left(end);
                m_buffer.remove(0, end);
                return taken;
            }
            if (deadline.hasExpired() || m_closedByPeer)
                return {};
            QTest::qWait(1);
        }
    }

    // True once reading says the other side is gone (EOF or EIO).
    bool awaitHangUp()
    {
        const QDeadlineTimer deadline(5000);
        while (!m_closedByPeer && !deadline.hasExpired()) {
            readSome();
            QTest::qWait(1);
        }
        return m_closedByPeer;
    }

private:
    void readSome()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n > 0) {
                m_buffer.append(chunk, n);
                continue;
            }
            if (n == 0 || errno == EIO)
                m_closedByPeer = true;
            return;
        }
    }

    int m_fd = -1;
    QByteArray m_buffer;
    bool m_closedByPeer = false;
};

} // namespace

class TestSimulator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ownMmsi_data();
    void ownMmsi();
    void indexedSlots();
    void olderShipList();
    void checksumsAreCountedNotEnforced_data();
    void checksumsAreCountedNotEnforced();
    void resetAnnouncesDevice_data();
    void resetAnnouncesDevice();
    void bootloaderEntry();
    void transfer_data();
    void transfer();
    void interruptedTransferLeavesNoFirmware();
    void transferFaults_data();
    void transferFaults();
    void restartConfirmation_data();
    void restartConfirmation();
    void configRecord();
    void reopeningThePortKeepsWorking();
    void hangUp_data();
    void hangUp();
    void silentBeacon();
    void unsolicitedOutputArrivesWhole();
    void pacedReadingKeepsToTheWire();
    void hostileShapes_data();
    void hostileShapes();
    void hostileWire();
    void hostileUnaskedAnswers();
    void hostileIsRepeatable();

private:
    // Reset and bootloader entry, as the update window does it.
    void enterBootloader();

    std::unique_ptr<BeaconSimulator> m_sim;
    std::unique_ptr<ToolEnd> m_tool;
};

void TestSimulator::init()
{
    m_sim = std::make_unique<BeaconSimulator>();
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    QVERIFY(m_sim->portName().startsWith(QLatin1String("/dev/")));
    m_tool = std::make_unique<ToolEnd>();
    QVERIFY(m_tool->open(m_sim->portName()));
}

void TestSimulator::cleanup()
{
    m_tool.reset();
    m_sim.reset();
}

void TestSimulator::enterBootloader()
{
    m_tool->write(request("PQXY,SET,RESET"));
    QVERIFY(m_tool->awaitLine().startsWith("$PQXY,BOO,DEV,"));
    m_tool->write(request("PQXY,BOO,QXbootload"));
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,BOO,Initialized*0E\r\n"));
    QVERIFY(m_sim->inBootloader());
}

void TestSimulator::ownMmsi_data()
{
    QTest::addColumn<BeaconSimulator::Generation>("generation");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("indexed, with version")
        << BeaconSimulator::Generation::Indexed << QByteArray("$PQXY,ANS,MMSI,211234567,2.3*5A\r\n")
        << QByteArray("$PQXY,ANS,MMSI,972234567,3.1*57\r\n");
    QTest::newRow("older, no fifth field")
        << BeaconSimulator::Generation::Older << QByteArray("$PQXY,ANS,MMSI,211234567*59\r\n")
        << QByteArray("$PQXY,ANS,MMSI,972234567*57\r\n");
}

void TestSimulator::ownMmsi()
{
    QFETCH(BeaconSimulator::Generation, generation);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    m_sim->setGeneration(generation);

    m_tool->write("$PQXY,GET,MMSI*4C\r\n");
    QCOMPARE(m_tool->awaitLine(), before);

    // The write is not answered: the next line is the answer to the read that follows it.
    m_sim->setSoftwareVersion(QStringLiteral("3.1"));
    m_tool->write("$PQXY,SET,MMSI,972234567*49\r\n");
    m_tool->write("$PQXY,GET,MMSI*4C\r\n");
    QCOMPARE(m_tool->awaitLine(), after);
    QCOMPARE(m_sim->ownMmsi(), QStringLiteral("972234567"));
    QCOMPARE(m_sim->badChecksums(), 0);
}

void TestSimulator::indexedSlots()
{
    BeaconSimulator::Ships ships;
    ships[5] = QStringLiteral("222222222");
    m_sim->setShips(ships);

    m_tool->write("$PQXY,SET,NSHID,3,244123456*1C\r\n");
    m_tool->write("$PQXY,SET,NSHID,5,000000000*1F\r\n");
    m_tool->write("$PQXY,GET,NSHID,3*11\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,NSHID,3,244123456*02\r\n"));
    m_tool->write("$PQXY,GET,NSHID,5*17\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,NSHID,5,000000000*01\r\n"));
    QCOMPARE(m_sim->ships()[3], QStringLiteral("244123456"));
    QVERIFY(m_sim->ships()[5].isEmpty());

    // A wrong answer for one slot, while the stored value stays as written.
    m_sim->setSlotOverride(5, QStringLiteral("111111111"));
    m_tool->write("$PQXY,GET,NSHID,5*17\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,NSHID,5,111111111*00\r\n"));
    QVERIFY(m_sim->ships()[5].isEmpty());
}

void TestSimulator::olderShipList()
{
    m_sim->setGeneration(BeaconSimulator::Generation::Older);

    m_tool->write("$PQXY,GET,NSHID*0E\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,NSHID,0,1,000000000*19\r\n"));

    // Appends keep their order; a slot index means nothing to this firmware.
    m_tool->write("$PQXY,SET,NSHID,244123456*03\r\n");
    m_tool->write("$PQXY,SET,NSHID,200000001*05\r\n");
    m_tool->write("$PQXY,GET,NSHID,3*11\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,NSHID,2,1,244123456*1E\r\n"));

    // Emptied, then filled past its eight entries: the ninth is dropped.
    m_tool->write("$PQXY,SET,NSHID,0*06\r\n");
    for (int i = 1; i <= 9; ++i)
        m_tool->write(request("PQXY,SET,NSHID,20000000" + QByteArray::number(i)));
    m_tool->write("$PQXY,GET,NSHID*0E\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,NSHID,8,1,200000001*12\r\n"));
    QCOMPARE(m_sim->ships()[7], QStringLiteral("200000008"));
    QCOMPARE(m_sim->badChecksums(), 0);
}

void TestSimulator::checksumsAreCountedNotEnforced_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QByteArray>("sentence");
    QTest::addColumn<int>("bad");

    QTest::newRow("right") << QByteArray("$PQXY,GET,MMSI*4C\r\n") << QByteArray("$PQXY,GET,MMSI*4C")
                           << 0;
    QTest::newRow("wrong") << QByteArray("$PQXY,GET,MMSI*4D\r\n") << QByteArray("$PQXY,GET,MMSI*4D")
                           << 1;
    QTest::newRow("lower-case digits")
        << QByteArray("$PQXY,GET,MMSI*4c\r\n") << QByteArray("$PQXY,GET,MMSI*4c") << 1;
    QTest::newRow("missing") << QByteArray("$PQXY,GET,MMSI\r\n") << QByteArray("$PQXY,GET,MMSI")
                             << 1;
    QTest::newRow("LF alone ends the line")
        << QByteArray("$PQXY,GET,MMSI*4C\n") << QByteArray("$PQXY,GET,MMSI*4C") << 0;
    QTest::newRow("junk and NUL before the sentence")
        << QByteArray(1, '\0') + "noise\r\n*\r\n$PQXY,GET,MMSI*4C\r\n"
        << QByteArray("$PQXY,GET,MMSI*4C") << 0;
}

void TestSimulator::checksumsAreCountedNotEnforced()
{
    QFETCH(QByteArray, wire);
    QFETCH(QByteArray, sentence);
    QFETCH(int, bad);
    QSignalSpy spy(m_sim.get(), &BeaconSimulator::sentenceReceived);
    QVERIFY(spy.isValid());

    m_tool->write(wire);
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,MMSI,211234567,2.3*5A\r\n"));
    QCOMPARE(m_sim->sentences(), QByteArrayList{sentence});
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toByteArray(), sentence);
    QCOMPARE(m_sim->badChecksums(), bad);
    QCOMPARE(m_sim->received(), wire);
}

void TestSimulator::resetAnnouncesDevice_data()
{
    QTest::addColumn<BeaconSimulator::DeviceInfoForm>("form");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("complete")
        << BeaconSimulator::DeviceInfoForm::Complete
        << QByteArray("$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124,SNR-123456789*14\r\n");
    QTest::newRow("no checksum")
        << BeaconSimulator::DeviceInfoForm::WithoutChecksum
        << QByteArray("$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124,SNR-123456789\r\n");
    QTest::newRow("no serial") << BeaconSimulator::DeviceInfoForm::WithoutSerial
                               << QByteArray(
                                      "$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124*6B\r\n");
}

void TestSimulator::resetAnnouncesDevice()
{
    QFETCH(BeaconSimulator::DeviceInfoForm, form);
    QFETCH(QByteArray, line);
    m_sim->setDeviceInfoForm(form);

    m_tool->write("$PQXY,SET,RESET*17\r\n");
    QCOMPARE(m_tool->awaitLine(), line);
}

void TestSimulator::bootloaderEntry()
{
    // Without a restart just before it, the entry command is not heard.
    m_tool->write("$PQXY,BOO,QXbootload*5B\r\n");
    m_tool->write("$PQXY,GET,MMSI*4C\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,MMSI,211234567,2.3*5A\r\n"));
    QVERIFY(!m_sim->inBootloader());

    enterBootloader();

    // Sentences are still understood in the bootloader, and a reset leaves it.
    m_tool->write("$PQXY,GET,MMSI*4C\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,MMSI,211234567,2.3*5A\r\n"));
    m_tool->write("$PQXY,SET,RESET*17\r\n");
    QVERIFY(m_tool->awaitLine().startsWith("$PQXY,BOO,DEV,"));
    QVERIFY(!m_sim->inBootloader());
}

void TestSimulator::transfer_data()
{
    QTest::addColumn<QList<int>>("blockSizes");
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<QByteArrayList>("answers");
    QTest::addColumn<bool>("paced");

    const QByteArray next = "$PQXY,BOO,Next*65\r\n";
    const QByteArray restarting = "$PQXY,BOO,Restarting*75\r\n";
    QTest::newRow("short last block") << QList<int>{BlockSize, BlockSize, 100} << 0
                                      << QByteArrayList{next, next, next, restarting} << false;
    QTest::newRow("empty last block")
        << QList<int>{BlockSize, 0} << 0 << QByteArrayList{next, next, restarting} << false;
    QTest::newRow("nothing after the header")
        << QList<int>{0} << 0 << QByteArrayList{next, restarting} << false;
    QTest::newRow("exact multiple, size known") << QList<int>{BlockSize, BlockSize} << 2 * BlockSize
                                                << QByteArrayList{next, next, restarting} << false;
    // Read slowly, a block takes far longer than the quiet gap that ends it, yet stays whole.
    QTest::newRow("paced short block")
        << QList<int>{400} << 0 << QByteArrayList{next, restarting} << true;
}

void TestSimulator::transfer()
{
    QFETCH(QList<int>, blockSizes);
    QFETCH(int, imageSize);
    QFETCH(QByteArrayList, answers);
    QFETCH(bool, paced);
    m_sim->setImageSize(imageSize);
    m_sim->setPaced(paced);
    enterBootloader();
    m_sim->clearTranscript();

    m_tool->write("DataStart" + updateHeader());
    QCOMPARE(m_tool->awaitLine(), answers.at(0));
    QByteArray image;
    for (qsizetype i = 0; i < blockSizes.size(); ++i) {
        const QByteArray block = pattern(blockSizes[i], int(i));
        image += block;
        m_tool->write("DataNext" + block);
        QCOMPARE(m_tool->awaitLine(), answers.at(i + 1));
    }

    QCOMPARE(m_sim->header(), updateHeader());
    QCOMPARE(m_sim->image(), image);
    QVERIFY(!m_sim->inBootloader());
    const QList<BeaconSimulator::ReceivedFrame> frames = m_sim->frames();
    QCOMPARE(frames.size(), blockSizes.size() + 1);
    QCOMPARE(frames.first().keyword, QByteArray("DataStart"));
    QCOMPARE(frames.last().keyword, QByteArray("DataNext"));
    QCOMPARE(frames.last().payload.size(), blockSizes.last());
    QVERIFY(m_sim->sentences().isEmpty());
}

// A transfer that was cut off leaves a beacon whose old firmware is gone: only its bootloader
// answers until a transfer completes, and then it runs the flashed version.
void TestSimulator::interruptedTransferLeavesNoFirmware()
{
    m_sim->setFlashedVersion(QStringLiteral("2.4.7"));
    enterBootloader();
    m_tool->write("DataStart" + updateHeader());
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,BOO,Next*65\r\n"));
    QVERIFY(!m_sim->firmwareWorking());

    // The technician gives up: the beacon is reset. Its bootloader announces itself, but no
    // firmware answers for the MMSIs, and nothing is stored.
    m_tool->write("$PQXY,SET,RESET*17\r\n");
    QVERIFY(m_tool->awaitLine().startsWith("$PQXY,BOO,DEV,"));
    m_tool->write("$PQXY,GET,MMSI*4C\r\n" + request("PQXY,SET,MMSI,211000999") +
                  "$PQXY,GET,NSHID,0*0C\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray());
    QCOMPARE(m_sim->ownMmsi(), QStringLiteral("211234567"));

    // A whole update brings it back, running the new version.
    m_tool->write("$PQXY,SET,RESET*17\r\n");
    QVERIFY(m_tool->awaitLine().startsWith("$PQXY,BOO,DEV,"));
    m_tool->write("$PQXY,BOO,QXbootload*5B\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,BOO,Initialized*0E\r\n"));
    m_tool->write("DataStart" + updateHeader());
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,BOO,Next*65\r\n"));
    m_tool->write("DataNext" + pattern(100, 1));
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,BOO,Restarting*75\r\n"));
    QVERIFY(m_sim->firmwareWorking());
    m_tool->write("$PQXY,GET,MMSI*4C\r\n");
    QCOMPARE(m_tool->awaitLine(), request("PQXY,ANS,MMSI,211234567,2.4.7"));
    QCOMPARE(m_sim->deviceInfo().swVer, QStringLiteral("2.4.7"));
}

void TestSimulator::transferFaults_data()
{
    QTest::addColumn<int>("repeatFrame");
    QTest::addColumn<int>("repeatCount");
    QTest::addColumn<int>("errorFrame");
    QTest::addColumn<QByteArrayList>("sends");
    QTest::addColumn<QByteArrayList>("answers");
    QTest::addColumn<QByteArray>("image");

    const QByteArray next = "$PQXY,BOO,Next*65\r\n";
    const QByteArray repeat = "$PQXY,BOO,Repeat*75\r\n";
    const QByteArray error = "$PQXY,BOO,Error*1A\r\n";
    const QByteArray restarting = "$PQXY,BOO,Restarting*75\r\n";
    const QByteArray header = "DataStart" + updateHeader();
    const QByteArray first = pattern(BlockSize, 1);
    const QByteArray last = pattern(300, 2);

    QTest::newRow("data block repeated twice, kept once")
        << 1 << 2 << -1
        << QByteArrayList{header, "DataNext" + first, "DataNext" + first, "DataNext" + first,
                          "DataNext" + last}
        << QByteArrayList{next, repeat, repeat, next, restarting} << first + last;
    // The tool sends a repeated header again under "DataNext"; it is still the header.
    QTest::newRow("header repeated")
        << 0 << 1 << -1 << QByteArrayList{header, "DataNext" + updateHeader(), "DataNext" + last}
        << QByteArrayList{repeat, next, restarting} << last;
    QTest::newRow("error on the second block")
        << -1 << 0 << 2 << QByteArrayList{header, "DataNext" + first, "DataNext" + last}
        << QByteArrayList{next, next, error} << first;
}

void TestSimulator::transferFaults()
{
    QFETCH(int, repeatFrame);
    QFETCH(int, repeatCount);
    QFETCH(int, errorFrame);
    QFETCH(QByteArrayList, sends);
    QFETCH(QByteArrayList, answers);
    QFETCH(QByteArray, image);
    m_sim->setRepeatAtFrame(repeatFrame, repeatCount);
    m_sim->setErrorAtFrame(errorFrame);
    enterBootloader();

    for (qsizetype i = 0; i < sends.size(); ++i) {
        m_tool->write(sends[i]);
        QCOMPARE(m_tool->awaitLine(), answers[i]);
    }
    QCOMPARE(m_sim->header(), updateHeader());
    QCOMPARE(m_sim->image(), image);
    QCOMPARE(m_sim->frames().size(), sends.size()); // every frame as it came, repeats included
}

void TestSimulator::restartConfirmation_data()
{
    QTest::addColumn<QList<int>>("blockSizes");
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("silent");

    QTest::newRow("checked, after a short block")
        << QList<int>{BlockSize, 100} << 0 << 400 << false;
    QTest::newRow("checked, after the block that completes the image")
        << QList<int>{BlockSize, BlockSize} << 2 * BlockSize << 400 << false;
    QTest::newRow("broken image, never confirmed") << QList<int>{BlockSize, 100} << 0 << 0 << true;
    QTest::newRow("broken image outweighs the check time") << QList<int>{100} << 0 << 400 << true;
}

void TestSimulator::restartConfirmation()
{
    QFETCH(QList<int>, blockSizes);
    QFETCH(int, imageSize);
    QFETCH(int, delayMs);
    QFETCH(bool, silent);
    const QByteArray next = "$PQXY,BOO,Next*65\r\n";
    const QByteArray ownMmsi = "$PQXY,ANS,MMSI,211234567,2.3*5A\r\n";
    m_sim->setImageSize(imageSize);
    m_sim->setRestartDelay(delayMs);
    m_sim->setRestartSilent(silent);
    enterBootloader();

    // The header and the full blocks are answered at once, as always.
    m_tool->write("DataStart" + updateHeader());
    QCOMPARE(m_tool->awaitLine(), next);
    for (qsizetype i = 0; i + 1 < blockSizes.size(); ++i) {
        m_tool->write("DataNext" + pattern(blockSizes[i], int(i)));
        QCOMPARE(m_tool->awaitLine(), next);
    }
    m_tool->write("DataNext" + pattern(blockSizes.last(), 9));
    QTRY_COMPARE(m_sim->frames().size(), blockSizes.size() + 1);
    const qint64 lastBlockAt = m_sim->frames().last().atMs;
    QVERIFY(!m_sim->inBootloader());

    // While the image is being checked the beacon still answers sentences, at once: the answer
    // to a request sent after the last block overtakes the confirmation.
    m_tool->write("$PQXY,GET,MMSI*4C\r\n");
    QCOMPARE(m_tool->awaitLine(), ownMmsi);

    if (silent) {
        // Nothing for the last block, however long the tool waits; the line itself still works.
        QTest::qWait(delayMs + 200);
        QVERIFY(!m_sim->sent().contains("Restarting"));
        m_tool->write("$PQXY,GET,MMSI*4C\r\n");
        QCOMPARE(m_tool->awaitLine(), ownMmsi);
    } else {
        QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,BOO,Restarting*75\r\n"));
        const qint64 confirmedAfterMs = m_sim->elapsedMs() - lastBlockAt;
        QVERIFY2(confirmedAfterMs >= delayMs,
                 qPrintable(
                     QStringLiteral("confirmed %1 ms after the last block").arg(confirmedAfterMs)));
    }
}

void TestSimulator::configRecord()
{
    enterBootloader();
    QSignalSpy spy(m_sim.get(), &BeaconSimulator::frameReceived);
    QVERIFY(spy.isValid());

    // Keyword and record in two writes, as the tool sends them; no answer follows.
    const QByteArray record = pattern(28, 5);
    m_tool->write("ConfigStart");
    QTest::qWait(5);
    m_tool->write(record);
    m_tool->write("$PQXY,GET,MMSI*4C\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,MMSI,211234567,2.3*5A\r\n"));
    QCOMPARE(m_sim->configRecord(), record);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray("ConfigStart"));
    QCOMPARE(spy.at(0).at(1).toByteArray(), record);
}

void TestSimulator::reopeningThePortKeepsWorking()
{
    QSignalSpy spy(m_sim.get(), &BeaconSimulator::hungUp);
    QVERIFY(spy.isValid());
    m_tool->write("$PQXY,GET,MMSI*4C\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,MMSI,211234567,2.3*5A\r\n"));

    m_tool->close();
    QTest::qWait(20);
    QVERIFY(m_tool->open(m_sim->portName()));
    m_tool->write("$PQXY,GET,MMSI*4C\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,MMSI,211234567,2.3*5A\r\n"));
    QVERIFY(m_sim->isRunning());
    QCOMPARE(spy.size(), 0);
}

void TestSimulator::hangUp_data()
{
    QTest::addColumn<bool>("atFrame");
    QTest::newRow("pulled by the test") << false;
    QTest::newRow("on the first data block") << true;
}

void TestSimulator::hangUp()
{
    QFETCH(bool, atFrame);
    QSignalSpy spy(m_sim.get(), &BeaconSimulator::hungUp);
    QVERIFY(spy.isValid());

    if (atFrame) {
        m_sim->setHangUpAtFrame(1);
        enterBootloader();
        m_tool->write("DataStart" + updateHeader());
        QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,BOO,Next*65\r\n"));
        m_tool->write("DataNext" + pattern(BlockSize, 1));
    } else {
        m_sim->hangUp();
    }
    QVERIFY(m_tool->awaitHangUp());
    QCOMPARE(spy.size(), 1);
    QVERIFY(!m_sim->isRunning());
    if (atFrame)
        QCOMPARE(m_sim->frames().size(), 2);

    // The beacon can be plugged in again, on a new port. Cut off in the middle of a transfer,
    // it has no working firmware: only its bootloader answers, after a reset.
    QVERIFY(m_sim->start());
    ToolEnd again;
    QVERIFY(again.open(m_sim->portName()));
    if (atFrame) {
        QVERIFY(!m_sim->firmwareWorking());
        again.write("$PQXY,SET,RESET*17\r\n");
        QVERIFY(again.awaitLine().startsWith("$PQXY,BOO,DEV,"));
        return;
    }
    again.write("$PQXY,GET,MMSI*4C\r\n");
    QCOMPARE(again.awaitLine(), QByteArray("$PQXY,ANS,MMSI,211234567,2.3*5A\r\n"));
}

void TestSimulator::silentBeacon()
{
    m_sim->setSilent(true);
    m_tool->write("$PQXY,SET,MMSI,972234567*49\r\n");
    m_tool->write("$PQXY,GET,MMSI*4C\r\n");
    QTRY_COMPARE(m_sim->sentences().size(), 2);

    // Nothing came for the first read; the state changed all the same.
    m_sim->setSilent(false);
    m_tool->write("$PQXY,GET,MMSI*4C\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,MMSI,972234567,2.3*54\r\n"));
}

void TestSimulator::unsolicitedOutputArrivesWhole()
{
    // Far more than the terminal holds (some 18 KB on Linux): the rest must follow as the tool
    // reads, in order and without loss.
    QByteArray raw = pattern(64 * 1024, 3);
    raw[10] = '\0';
    m_sim->sendRaw(raw);
    m_sim->sendSentence("PQXY,TXT,hello");
    QCOMPARE(m_tool->awaitBytes(raw.size()), raw);
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,TXT,hello*3A\r\n"));
}

void TestSimulator::pacedReadingKeepsToTheWire()
{
    // A second's worth of bytes at 19200 baud, then a request.
    m_sim->setPaced(true);
    const QByteArray filler(1920, 'x');
    m_tool->write(filler + "$PQXY,GET,MMSI*4C\r\n");
    QTest::qWait(50);
    QVERIFY(m_sim->received().size() < filler.size());

    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,MMSI,211234567,2.3*5A\r\n"));
    QCOMPARE(m_sim->received().size(), filler.size() + 19);
}

void TestSimulator::hostileShapes_data()
{
    QTest::addColumn<BeaconSimulator::Generation>("generation");
    QTest::addColumn<HostileBeacon::Fault>("fault");
    QTest::addColumn<QByteArray>("ask");
    QTest::addColumn<QString>("shape"); // the whole line; its groups are the disturbed fields
    QTest::addColumn<int>("expect");    // Number of every group

    using G = BeaconSimulator::Generation;
    using F = HostileBeacon::Fault;
    const QByteArray own = "PQXY,GET,MMSI";
    const QByteArray slot3 = "PQXY,GET,NSHID,3";
    const QByteArray list = "PQXY,GET,NSHID";
    const int none = int(Number::None);
    const int huge = int(Number::Huge);

    QTest::newRow("too few fields, own MMSI")
        << G::Indexed << F::TooFewFields << own << R"(^\$PQXY,ANS,MMSI\*46\r\n$)" << none;
    QTest::newRow("too few fields, indexed slot")
        << G::Indexed << F::TooFewFields << slot3 << R"(^\$PQXY,ANS,NSHID,3\*1B\r\n$)" << none;
    QTest::newRow("too few fields, older list")
        << G::Older << F::TooFewFields << list << R"(^\$PQXY,ANS,NSHID,0,1\*05\r\n$)" << none;
    QTest::newRow("non-numeric own MMSI") << G::Indexed << F::NonNumeric << own
                                          << R"(^\$PQXY,ANS,MMSI,([^,*]*),2\.3\*..\r\n$)" << none;
    QTest::newRow("non-numeric indexed slot")
        << G::Indexed << F::NonNumeric << slot3
        << R"(^\$PQXY,ANS,NSHID,([^,*]*),000000000\*..\r\n$)" << none;
    QTest::newRow("non-numeric older slot")
        << G::Older << F::NonNumeric << list << R"(^\$PQXY,ANS,NSHID,0,([^,*]*),000000000\*..\r\n$)"
        << none;
    QTest::newRow("huge own MMSI")
        << G::Older << F::HugeNumbers << own << R"(^\$PQXY,ANS,MMSI,([^,*]*)\*..\r\n$)" << huge;
    QTest::newRow("huge indexed slot and MMSI")
        << G::Indexed << F::HugeNumbers << slot3
        << R"(^\$PQXY,ANS,NSHID,([^,*]*),([^,*]*)\*..\r\n$)" << huge;
    QTest::newRow("huge older slot and MMSI")
        << G::Older << F::HugeNumbers << list << R"(^\$PQXY,ANS,NSHID,0,([^,*]*),([^,*]*)\*..\r\n$)"
        << huge;
}

void TestSimulator::hostileShapes()
{
    QFETCH(BeaconSimulator::Generation, generation);
    QFETCH(HostileBeacon::Fault, fault);
    QFETCH(QByteArray, ask);
    QFETCH(QString, shape);
    QFETCH(int, expect);
    m_sim->setGeneration(generation);
    const QRegularExpression expected(shape);
    QVERIFY(expected.isValid());

    // Several seeds, so that more than one of the wrong texts goes over the wire.
    for (quint32 seed = 1; seed <= 8; ++seed) {
        m_sim->setFault(fault, seed);
        m_tool->write(request(ask));
        const QByteArray line = m_tool->awaitLine();
        QVERIFY2(wellFramed(line), line.constData());
        const QRegularExpressionMatch match = expected.match(QString::fromLatin1(line));
        QVERIFY2(match.hasMatch(), line.constData());
        for (int group = 1; group <= match.lastCapturedIndex(); ++group)
            QCOMPARE(int(numberIn(match.captured(group).toLatin1())), expect);
    }

    // Answers the fault has no say over go out unchanged.
    m_tool->write(request("PQXY,SET,RESET"));
    QCOMPARE(m_tool->awaitLine(),
             QByteArray("$PQXY,BOO,DEV,PN-0042-A,HW-02,1.4,2.3,DATE-010124,SNR-123456789*14\r\n"));
}

void TestSimulator::hostileWire()
{
    const QByteArray answer = "$PQXY,ANS,MMSI,211234567,2.3*5A\r\n";
    const QByteArray ask = "$PQXY,GET,MMSI*4C\r\n";

    // NUL bytes inside the line; without them it is the answer.
    m_sim->setFault(HostileBeacon::Fault::NulBytes);
    m_tool->write(ask);
    QByteArray line = m_tool->awaitLine();
    QVERIFY(line.contains('\0'));
    QCOMPARE(line.replace('\0', QByteArray()), answer);

    // 5,000 bytes before the CR LF, starting as the answer does, checksum right.
    m_sim->setFault(HostileBeacon::Fault::LongLine);
    m_tool->write(ask);
    line = m_tool->awaitLine();
    QCOMPARE(line.size(), HostileBeacon::LongLineBytes + 2);
    QVERIFY(line.startsWith("$PQXY,ANS,MMSI,211234567,2.3,"));
    QVERIFY(wellFramed(line));

    // Answers that never end: two of them run together, and no line end ever comes.
    m_sim->clearTranscript();
    m_sim->setFault(HostileBeacon::Fault::NoDelimiter);
    m_tool->write(ask + ask);
    const QByteArray unterminated = answer.chopped(2);
    QCOMPARE(m_tool->awaitBytes(2 * unterminated.size()), unterminated + unterminated);
    QCOMPARE(m_sim->sent(), unterminated + unterminated);

    // Noise in place of the answer.
    m_sim->clearTranscript();
    m_sim->setFault(HostileBeacon::Fault::RandomBytes);
    m_tool->write(ask);
    QTRY_VERIFY(!m_sim->sent().isEmpty());
    const QByteArray noise = m_sim->sent();
    QVERIFY(noise.size() <= 256);
    QVERIFY(noise != answer);
    QCOMPARE(m_tool->awaitBytes(noise.size()), noise);

    // Back to a well-behaved beacon.
    m_sim->setFault(HostileBeacon::Fault::None);
    m_tool->write("\r\n" + ask);
    QTRY_VERIFY(m_sim->sent().endsWith(answer));
}

void TestSimulator::hostileUnaskedAnswers()
{
    BeaconSimulator::Ships ships;
    ships[2] = QStringLiteral("244123456");
    m_sim->setShips(ships);
    const QByteArrayList repertoire = m_sim->answerRepertoire();
    QCOMPARE(repertoire.size(), 1 + BeaconSimulator::ShipSlots);
    QVERIFY(repertoire.contains("PQXY,ANS,NSHID,2,244123456"));
    QSet<QByteArray> known;
    for (const QByteArray& body : repertoire)
        known.insert(request(body));

    // The answer, then one to a request that was never sent.
    m_sim->setFault(HostileBeacon::Fault::Unsolicited);
    m_tool->write("$PQXY,GET,MMSI*4C\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,MMSI,211234567,2.3*5A\r\n"));
    const QByteArray extra = m_tool->awaitLine();
    QVERIFY2(extra.startsWith("$PQXY,ANS,NSHID,") && known.contains(extra), extra.constData());

    // A standing burst: the answer and five more.
    m_sim->setFault(HostileBeacon::Fault::Burst);
    m_sim->setBurstLines(5);
    m_tool->write("$PQXY,GET,NSHID,2*10\r\n");
    QCOMPARE(m_tool->awaitLine(), QByteArray("$PQXY,ANS,NSHID,2,244123456*03\r\n"));
    for (int i = 0; i < 5; ++i)
        QVERIFY(known.contains(m_tool->awaitLine()));

    // A burst on demand, with nothing asked: all of it arrives, line by line.
    m_sim->setFault(HostileBeacon::Fault::None);
    m_sim->clearTranscript();
    m_sim->setBurstLines(200);
    m_sim->sendFault(HostileBeacon::Fault::Burst);
    const QByteArrayList lines = linesOf(m_sim->sent());
    QCOMPARE(lines.size(), 200);
    for (const QByteArray& line : lines) {
        QVERIFY(known.contains(line));
        QCOMPARE(m_tool->awaitLine(), line);
    }
    QVERIFY(m_sim->sentences().isEmpty());

    // In the bootloader the unasked answers are the bootloader's words.
    enterBootloader();
    m_sim->sendFault(HostileBeacon::Fault::Unsolicited);
    const QRegularExpression word(
        QStringLiteral(R"(^\$PQXY,BOO,(Next|Repeat|Error|Restarting|Initialized)\*..\r\n$)"));
    const QByteArray bootLine = m_tool->awaitLine();
    QVERIFY2(wellFramed(bootLine) && word.match(QString::fromLatin1(bootLine)).hasMatch(),
             bootLine.constData());
}

void TestSimulator::hostileIsRepeatable()
{
    // The same seed gives the same bytes, another seed others.
    const auto noiseFor = [this](quint32 seed) {
        m_sim->clearTranscript();
        m_sim->setFault(HostileBeacon::Fault::RandomBytes, seed);
        m_tool->write("$PQXY,GET,MMSI*4C\r\n$PQXY,GET,NSHID,1*13\r\n");
        if (!QTest::qWaitFor([this] { return m_sim->sentences().size() == 2; }))
            return QByteArray();
        const QByteArray sent = m_sim->sent();
        m_tool->awaitBytes(sent.size());
        return sent;
    };
    const QByteArray first = noiseFor(7);
    QVERIFY(!first.isEmpty());
    QCOMPARE(noiseFor(7), first);
    QVERIFY(noiseFor(8) != first);
}

QTEST_GUILESS_MAIN(TestSimulator)
#include "tst_simulator.moc"
