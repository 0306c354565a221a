/*
 * Frames a body as one line; the checksum covers the body alone, so an empty body goes out as
 * "$*00" and CR LF.
 */
#include "sim/BeaconSentence.h"

QByteArray beaconChecksum(const QByteArray& body)
{
    unsigned char sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    static constexpr char digits[] = "0123456789ABCDEF";
    QByteArray hex(2, '0');
    hex[0] = digits[sum >> 4];
    hex[1] = digits[sum & 0x0F];
    return hex;
}

QByteArray frameBeaconLine(const QByteArray& body)
{
    return '$' + body + '*' + beaconChecksum(body) + "\r\n";
}
