#include "firmware/CRC.h"

#include <QTest>

#include <cstring>
#include <vector>

namespace {

std::uint32_t reflect(std::uint32_t value, std::uint32_t width)
{
    std::uint32_t result = 0;
    for (std::uint32_t bit = 0; bit < width; ++bit) {
        if (value & (1u << bit))
            result |= 1u << (width - 1 - bit);
    }
    return result;
}

// Textbook bit-at-a-time CRC, most significant bit first, with input and output reflection
// both following `Reflected`. The engine loads Init as given into its (reflected) register,
// which in this model is the reflected Init.
std::uint32_t referenceCRC(const std::uint32_t* row, const std::vector<std::uint8_t>& message)
{
    const std::uint32_t poly = row[CRC_POLY];
    const std::uint32_t width = row[CRC_WIDTH];
    const bool reflected = row[CRC_REFLECTED] != 0;
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    const std::uint64_t top = std::uint64_t{1} << (width - 1);

    std::uint64_t reg = reflected ? reflect(row[CRC_INIT], width) : row[CRC_INIT];
    reg &= mask;
    for (std::uint8_t byte : message) {
        const std::uint8_t in = reflected ? static_cast<std::uint8_t>(reflect(byte, 8)) : byte;
        for (int bit = 7; bit >= 0; --bit) {
            const bool feedback = ((reg & top) != 0) != (((in >> bit) & 1) != 0);
            reg = (reg << 1) & mask;
            if (feedback)
                reg ^= poly & mask;
        }
    }
    const auto out = static_cast<std::uint32_t>(
        reflected ? reflect(static_cast<std::uint32_t>(reg), width) : reg);
    return (out ^ row[CRC_XOROUT]) & static_cast<std::uint32_t>(mask);
}

std::vector<std::uint8_t> bytesOf(const char* text)
{
    return {text, text + std::strlen(text)};
}

// A message long enough to touch every table entry.
std::vector<std::uint8_t> mixedMessage()
{
    std::vector<std::uint8_t> message;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 1103515245u + 12345u;
        message.push_back(static_cast<std::uint8_t>(seed >> 16));
    }
    return message;
}

} // namespace

class TestCRC : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void models_data();
    void models();
    void piecesMatchWholeMessage_data() { models_data(); }
    void piecesMatchWholeMessage();
    void finalReadiesNextMessage_data() { models_data(); }
    void finalReadiesNextMessage();
    void crc32OfAbc();
    void unsupportedWidthLeavesContextUntouched_data();
    void unsupportedWidthLeavesContextUntouched();
};

void TestCRC::models_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<quint32>("check");

    const quint32 checks[CRCModelCount] = {0x07,   0x391,    0xC61,      0xBB3D,     0xE5CC,
                                           0x0C73, 0x21CF02, 0x7DC08C09, 0xCBF43926, 0x340BC6D9};
    for (int model = 0; model < int(CRCModelCount); ++model)
        QTest::addRow("model %d", model) << model << checks[model];
}

// Each model reproduces its check value over "123456789", and agrees with the bit-by-bit
// reference there and over a longer message.
void TestCRC::models()
{
    QFETCH(int, model);
    QFETCH(quint32, check);
    const std::uint32_t* row = CRCModels[model];

    TCRCContext context;
    QVERIFY(CRCInitModel(context, static_cast<std::uint8_t>(model)));
    const auto digits = bytesOf("123456789");
    CRCUpdate(context, digits.data(), digits.size());
    QCOMPARE(CRCFinal(context), check);
    QCOMPARE(referenceCRC(row, digits), check);

    const auto mixed = mixedMessage();
    CRCUpdate(context, mixed.data(), mixed.size());
    QCOMPARE(CRCFinal(context), referenceCRC(row, mixed));
}

void TestCRC::piecesMatchWholeMessage()
{
    QFETCH(int, model);
    const auto message = mixedMessage();

    TCRCContext whole;
    QVERIFY(CRCInitModel(whole, static_cast<std::uint8_t>(model)));
    const std::uint32_t expected = CRCUpdate(whole, message.data(), message.size());
    QCOMPARE(CRCFinal(whole), expected);

    TCRCContext pieces;
    QVERIFY(CRCInitModel(pieces, static_cast<std::uint8_t>(model)));
    std::size_t offset = 0;
    std::uint32_t running = 0;
    for (std::size_t size = 1; offset < message.size(); ++size) {
        const std::size_t take = std::min(size, message.size() - offset);
        running = CRCUpdate(pieces, message.data() + offset, take);
        offset += take;
        // Empty feeds in between leave the register alone.
        QCOMPARE(CRCUpdate(pieces, nullptr, 5), running);
        QCOMPARE(CRCUpdate(pieces, message.data(), 0), running);
    }
    QCOMPARE(running, expected);
    QCOMPARE(CRCFinal(pieces), expected);
}

// CRCFinal reloads Init: a second call gives the empty message's CRC, and the next message
// comes out right without a new set-up.
void TestCRC::finalReadiesNextMessage()
{
    QFETCH(int, model);
    QFETCH(quint32, check);
    const std::uint32_t* row = CRCModels[model];

    TCRCContext context;
    QVERIFY(CRCInitModel(context, static_cast<std::uint8_t>(model)));
    const auto digits = bytesOf("123456789");
    CRCUpdate(context, digits.data(), digits.size());
    CRCFinal(context);
    const std::uint32_t empty = referenceCRC(row, {});
    QCOMPARE(empty, (row[CRC_INIT] ^ row[CRC_XOROUT]) & context.Mask);
    QCOMPARE(CRCFinal(context), empty);

    CRCUpdate(context, digits.data(), digits.size());
    QCOMPARE(CRCFinal(context), check);
}

void TestCRC::crc32OfAbc()
{
    TCRCContext context;
    QVERIFY(CRCInitModel(context, 8));
    const auto abc = bytesOf("abc");
    QCOMPARE(CRCUpdate(context, abc.data(), abc.size()), 0x352441C2u);
    QCOMPARE(CRCFinal(context), 0x352441C2u);
    QCOMPARE(CRCFinal(context), 0u);
}

void TestCRC::unsupportedWidthLeavesContextUntouched_data()
{
    QTest::addColumn<quint32>("width");
    QTest::newRow("7 bits") << 7u;
    QTest::newRow("0 bits") << 0u;
    QTest::newRow("33 bits") << 33u;
}

void TestCRC::unsupportedWidthLeavesContextUntouched()
{
    QFETCH(quint32, width);

    TCRCContext context;
    std::memset(&context, 0xA5, sizeof context);
    TCRCContext before;
    std::memcpy(&before, &context, sizeof context);

    QVERIFY(!CRCInit(context, 0x07, width, 0, 0, 0));
    QVERIFY(std::memcmp(&context, &before, sizeof context) == 0);
    QVERIFY(!CRCInitModel(context, CRCModelCount));
    QVERIFY(std::memcmp(&context, &before, sizeof context) == 0);
}

QTEST_APPLESS_MAIN(TestCRC)
#include "tst_crc.moc"
