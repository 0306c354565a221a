/*
 * Tests the table-driven Crc engine against published check values and against a slow bit-by-bit
 * reference written independently of it. Most tests run once per row of CrcModels, sharing the
 * table from models_data(). They cover whole messages, messages fed in pieces, the reload done by
 * final(), and the refusal of widths and indexes out of range.
 */
#include "firmware/Crc.h"

#include <QTest>

#include <cstring>
#include <optional>
#include <vector>

namespace {

// Reverses the order of the low `width` bits; higher bits are dropped. With width 8, 0x01 becomes
// 0x80 and 0x06 becomes 0x60.
std::uint32_t reflect(std::uint32_t value, std::uint32_t width)
{
    std::uint32_t result = 0;
    for (std::uint32_t bit = 0; bit < width; ++bit) {
        if (value & (1u << bit))
            result |= 1u << (width - 1 - bit);
    }
    return result;
}

// The shift is done in 64 bits because width 32 would shift a 32-bit value by its full size, which
// is undefined. For 32 the result is 0xFFFFFFFF.
std::uint32_t maskOf(std::uint32_t width)
{
    return static_cast<std::uint32_t>((std::uint64_t{1} << width) - 1);
}

// Textbook bit-at-a-time CRC, most significant bit first, with input and output reflection
// both following `reflected`. The engine loads init as given into its (reflected) register,
// which in this model is the reflected init.
std::uint32_t referenceCrc(const CrcModel& model, const std::vector<std::uint8_t>& message)
{
    const std::uint32_t poly = model.poly;
    const std::uint32_t width = model.width;
    const bool reflected = model.reflected;
    const std::uint64_t mask = maskOf(width);
    const std::uint64_t top = std::uint64_t{1} << (width - 1);

    std::uint64_t reg = reflected ? reflect(model.init, width) : model.init;
    reg &= mask;
    for (std::uint8_t byte : message) {
        // The loop below takes the high bit first, so a reflected model gets its byte reversed to
        // feed the low bit first.
        const std::uint8_t in = reflected ? static_cast<std::uint8_t>(reflect(byte, 8)) : byte;
        for (int bit = 7; bit >= 0; --bit) {
            // The polynomial is applied when the bit leaving the register and the incoming message
            // bit differ.
            const bool feedback = ((reg & top) != 0) != (((in >> bit) & 1) != 0);
            // The register is wider than the CRC, so the mask has to remove the bit shifted out at
            // the top.
            reg = (reg << 1) & mask;
            if (feedback)
                reg ^= poly & mask;
        }
    }
    const auto out = static_cast<std::uint32_t>(
        reflected ? reflect(static_cast<std::uint32_t>(reg), width) : reg);
    return (out ^ model.xorOut) & static_cast<std::uint32_t>(mask);
}

// The terminating zero is left out; it would count as a message byte and change the CRC.
std::vector<std::uint8_t> bytesOf(const char* text)
{
    return {text, text + std::strlen(text)};
}

// A message long enough to touch every table entry.
std::vector<std::uint8_t> mixedMessage()
{
    std::vector<std::uint8_t> message;
    // A fixed seed gives the same message in every run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are used because the lowest bits of such a generator repeat after a short
        // cycle.
        message.push_back(static_cast<std::uint8_t>(seed >> 16));
    }
    return message;
}

} // namespace

class TestCrc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void models_data();
    void models();
    void piecesMatchWholeMessage_data() { models_data(); }
    void piecesMatchWholeMessage();
    void finalReadiesNextMessage_data() { models_data(); }
    void finalReadiesNextMessage();
    void crc32OfAbc();
    void unsupportedWidthIsRefused_data();
    void unsupportedWidthIsRefused();
};

void TestCrc::models_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<quint32>("check");

    // The position is the model's index, so the values must stay in the row order of CrcModels.
    const quint32 checks[CrcModelCount] = {0x07,   0x391,    0xC61,      0xBB3D,     0xE5CC,
                                           0x0C73, 0x21CF02, 0x7DC08C09, 0xCBF43926, 0x340BC6D9};
    for (int model = 0; model < int(CrcModelCount); ++model)
        QTest::addRow("model %d", model) << model << checks[model];
}

// Each model reproduces its check value over "123456789", and agrees with the bit-by-bit
// reference there and over a longer message.
void TestCrc::models()
{
    QFETCH(int, model);
    QFETCH(quint32, check);
    const CrcModel& row = CrcModels[std::size_t(model)];

    std::optional<Crc> crc = Crc::forModel(std::size_t(model));
    QVERIFY(crc);
    const auto digits = bytesOf("123456789");
    crc->update(digits.data(), digits.size());
    QCOMPARE(crc->final(), check);
    // The reference has to prove itself on the known value before it serves as the yardstick for
    // the longer message.
    QCOMPARE(referenceCrc(row, digits), check);

    const auto mixed = mixedMessage();
    // No new set-up is needed: the final() above has reloaded the register.
    crc->update(mixed.data(), mixed.size());
    QCOMPARE(crc->final(), referenceCrc(row, mixed));
}

void TestCrc::piecesMatchWholeMessage()
{
    QFETCH(int, model);
    const auto message = mixedMessage();

    std::optional<Crc> whole = Crc::forModel(std::size_t(model));
    QVERIFY(whole);
    const std::uint32_t expected = whole->update(message.data(), message.size());
    QCOMPARE(whole->final(), expected);

    std::optional<Crc> pieces = Crc::forModel(std::size_t(model));
    QVERIFY(pieces);
    std::size_t offset = 0;
    std::uint32_t running = 0;
    // Pieces grow by one byte: sizes 1 to 44 make 990 bytes, and the 45th piece is cut to the
    // remaining 10.
    for (std::size_t size = 1; offset < message.size(); ++size) {
        const std::size_t take = std::min(size, message.size() - offset);
        running = pieces->update(message.data() + offset, take);
        offset += take;
        // Empty feeds in between leave the register alone.
        QCOMPARE(pieces->update(nullptr, 5), running);
        QCOMPARE(pieces->update(message.data(), 0), running);
    }
    QCOMPARE(running, expected);
    QCOMPARE(pieces->final(), expected);
}

// final() reloads the initial value: a second call gives the empty message's CRC, and the next
// message comes out right without a new set-up.
void TestCrc::finalReadiesNextMessage()
{
    QFETCH(int, model);
    QFETCH(quint32, check);
    const CrcModel& row = CrcModels[std::size_t(model)];

    std::optional<Crc> crc = Crc::forModel(std::size_t(model));
    QVERIFY(crc);
    const auto digits = bytesOf("123456789");
    crc->update(digits.data(), digits.size());
    // The result is dropped; the call is there for its reload.
    crc->final();
    const std::uint32_t empty = referenceCrc(row, {});
    // With no bytes fed, the two reflections of a reflected model cancel out, leaving init XOR
    // xorOut within the width.
    QCOMPARE(empty, (row.init ^ row.xorOut) & maskOf(row.width));
    QCOMPARE(crc->final(), empty);

    crc->update(digits.data(), digits.size());
    QCOMPARE(crc->final(), check);
}

void TestCrc::crc32OfAbc()
{
    std::optional<Crc> crc = Crc::forModel(Crc32Model);
    QVERIFY(crc);
    const auto abc = bytesOf("abc");
    QCOMPARE(crc->update(abc.data(), abc.size()), 0x352441C2u);
    QCOMPARE(crc->final(), 0x352441C2u);
    // After the reload this is the empty message, whose CRC-32 is 0 because initial value and
    // final XOR are both 0xFFFFFFFF.
    QCOMPARE(crc->final(), 0u);
}

void TestCrc::unsupportedWidthIsRefused_data()
{
    QTest::addColumn<quint32>("width");
    // 7 and 33 lie directly outside the supported range of 8 to 32.
    QTest::newRow("7 bits") << 7u;
    QTest::newRow("0 bits") << 0u;
    QTest::newRow("33 bits") << 33u;
}

void TestCrc::unsupportedWidthIsRefused()
{
    QFETCH(quint32, width);

    QVERIFY(!Crc::forModel(CrcModel{0x07, width, 0, 0, false}));
    // The count is the first index past the table; this check does not depend on the row's width.
    QVERIFY(!Crc::forModel(CrcModelCount));
}

QTEST_APPLESS_MAIN(TestCrc)
#include "tst_crc.moc"
