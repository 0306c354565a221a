#pragma once
// What a broken or hostile beacon puts on the wire instead of its proper answers. Pure byte
// generation, no port: the simulator asks it what to send (see BeaconSimulator::setFault).
//
// Every answer the beacon would send, as a sentence body ("PQXY,ANS,MMSI,211234567,2.3"), goes
// through disturb(); what comes out replaces the framed answer on the wire:
//
//   RandomBytes   1 to 256 random bytes of any value, the answer itself is lost
//   NulBytes      the answer with a run of 1 to 8 NUL bytes somewhere before its CR LF
//   LongLine      the answer padded with a last field to a line of 5,000 bytes before CR LF,
//                 checksum right
//   NoDelimiter   the framed answer without its CR LF, so it runs into whatever follows
//   TooFewFields  own-MMSI and ship-ID answers cut before their MMSI field:
//                   $PQXY,ANS,MMSI*46  $PQXY,ANS,NSHID,3*1B  $PQXY,ANS,NSHID,2,1*07
//   NonNumeric    the field the tool converts holds no number: the own MMSI of an own-MMSI
//                 answer, the slot of a ship-ID answer ("3a", " 3", "", "0x3", "+", ...)
//   HugeNumbers   the same field, and the MMSI of a ship-ID answer, beyond 32 bits
//                 ("2147483648", "4294967299", "-2147483649", 20 and more digits ...)
//   Unsolicited   the answer, then the answer to a request that was never sent
//   Burst         the answer, then burstLines() answers to requests never sent, at once
//
// The three shape faults leave all other answers (device information, bootloader words) as
// they are. "Answers to requests never sent" are drawn from a repertoire the simulator hands
// in: what the beacon could answer right now (own MMSI and ship slots, or, in the bootloader,
// the bootloader's words).
//
// Every choice comes from a Mersenne Twister seeded by the test and reduced by plain modulo,
// so a seed gives the same bytes on every platform and standard library.

#include <QByteArray>
#include <QByteArrayList>
#include <QMetaType>

#include <random>

class HostileBeacon {
public:
    enum class Fault {
        None,
        RandomBytes,
        NulBytes,
        LongLine,
        NoDelimiter,
        TooFewFields,
        NonNumeric,
        HugeNumbers,
        Unsolicited,
        Burst,
    };

    static constexpr int LongLineBytes = 5000;
    static constexpr int DefaultBurstLines = 20;

    explicit HostileBeacon(quint32 seed = 1) : m_random(seed) {}

    void reseed(quint32 seed) { m_random.seed(seed); }
    int burstLines() const { return m_burstLines; }
    void setBurstLines(int lines) { m_burstLines = lines < 1 ? 1 : lines; }

    // The bytes sent in place of the framed answer `body` (with Fault::None: the framed answer).
    QByteArray disturb(Fault fault, const QByteArray& body, const QByteArrayList& repertoire);
    // One instance of the fault that answers nothing: the fault applied to an answer drawn from
    // the repertoire; with Unsolicited that answer alone, with Burst burstLines() of them.
    QByteArray unasked(Fault fault, const QByteArrayList& repertoire);

private:
    // 0 .. bound - 1
    int below(int bound);
    QByteArray pick(const QByteArrayList& choices);
    QByteArray reshape(Fault fault, const QByteArray& body);
    QByteArray burst(const QByteArrayList& repertoire, int lines);

    std::mt19937 m_random;
    int m_burstLines = DefaultBurstLines;
};

// Faults go into the rows of data-driven tests.
Q_DECLARE_METATYPE(HostileBeacon::Fault)
