#include "sim/HostileBeacon.h"

#include "sim/BeaconSentence.h"

#include <cstdint>

namespace {

// Texts a parser of decimal numbers must refuse, each for another reason: letters, blanks on
// either side, a hexadecimal prefix, a sign alone, a fraction, an exponent, a Latin-1
// superscript three, doubled signs, nothing at all.
const QByteArrayList NonNumbers = {"3a",  " 3", "3 ",   "0x3", "+",   "-", "3.0",
                                   "1e1", "x",  "\xB3", "--3", "+-3", ""};

// Numbers no 32-bit integer holds. 4294967299 is 2^32 + 3: a reader that keeps only the low
// 32 bits takes it for slot 3.
const QByteArrayList HugeNumbers = {
    "2147483648",           "-2147483649",          "4294967296",          "4294967299",
    "99999999999999999999", "18446744073709551619", "00000000002147483648"};

// Framed, but without the CR LF that would end the line.
QByteArray unterminated(const QByteArray& body)
{
    return '$' + body + '*' + beaconChecksum(body);
}

} // namespace

int HostileBeacon::below(int bound)
{
    return bound <= 1 ? 0 : int(m_random() % std::uint_fast32_t(bound));
}

QByteArray HostileBeacon::pick(const QByteArrayList& choices)
{
    return choices.isEmpty() ? QByteArray() : choices.at(below(int(choices.size())));
}

QByteArray HostileBeacon::disturb(Fault fault, const QByteArray& body,
                                  const QByteArrayList& repertoire)
{
    switch (fault) {
    case Fault::None:
        break;
    case Fault::RandomBytes: {
        QByteArray noise(1 + below(256), '\0');
        for (char& byte : noise)
            byte = char(below(256));
        return noise;
    }
    case Fault::NulBytes: {
        QByteArray line = unterminated(body);
        line.insert(below(int(line.size()) + 1), QByteArray(1 + below(8), '\0'));
        return line + "\r\n";
    }
    case Fault::LongLine: {
        // "$" + body + "," + padding + "*" + two digits = LongLineBytes
        const qsizetype padding = LongLineBytes - body.size() - 5;
        QByteArray padded = body + ',';
        for (qsizetype i = 0; i < padding; ++i)
            padded += char('A' + below(26));
        return frameBeaconLine(padded);
    }
    case Fault::NoDelimiter:
        return unterminated(body);
    case Fault::TooFewFields:
    case Fault::NonNumeric:
    case Fault::HugeNumbers:
        return frameBeaconLine(reshape(fault, body));
    case Fault::Unsolicited: {
        QByteArrayList others = repertoire;
        others.removeAll(body);
        return frameBeaconLine(body) + (others.isEmpty() ? QByteArray() : unasked(fault, others));
    }
    case Fault::Burst:
        return frameBeaconLine(body) + burst(repertoire, m_burstLines);
    }
    return frameBeaconLine(body);
}

QByteArray HostileBeacon::unasked(Fault fault, const QByteArrayList& repertoire)
{
    if (repertoire.isEmpty())
        return {};
    switch (fault) {
    case Fault::None:
    case Fault::Unsolicited:
        return frameBeaconLine(pick(repertoire));
    case Fault::Burst:
        return burst(repertoire, m_burstLines);
    default:
        return disturb(fault, pick(repertoire), repertoire);
    }
}

QByteArray HostileBeacon::reshape(Fault fault, const QByteArray& body)
{
    QByteArrayList fields = body.split(',');
    if (fields.size() < 4 || fields[0] != "PQXY" || fields[1] != "ANS")
        return body;
    const bool own = fields[2] == "MMSI";
    if (!own && fields[2] != "NSHID")
        return body;
    // Own MMSI: "PQXY,ANS,MMSI,<mmsi>[,<version>]". Ship: the MMSI is the last field and the
    // slot the one before it, in both dialects ("...,NSHID,3,<mmsi>", "...,NSHID,2,1,<mmsi>").
    const qsizetype mmsiAt = own ? 3 : fields.size() - 1;
    const qsizetype slotAt = own ? -1 : fields.size() - 2;
    if (!own && slotAt < 3)
        return body;

    switch (fault) {
    case Fault::TooFewFields:
        fields.resize(mmsiAt);
        break;
    case Fault::NonNumeric:
        fields[own ? mmsiAt : slotAt] = pick(NonNumbers);
        break;
    case Fault::HugeNumbers:
        fields[mmsiAt] = pick(HugeNumbers);
        if (!own)
            fields[slotAt] = pick(HugeNumbers);
        break;
    default:
        break;
    }
    return fields.join(',');
}

QByteArray HostileBeacon::burst(const QByteArrayList& repertoire, int lines)
{
    QByteArray bytes;
    for (int i = 0; i < lines && !repertoire.isEmpty(); ++i)
        bytes += frameBeaconLine(pick(repertoire));
    return bytes;
}
