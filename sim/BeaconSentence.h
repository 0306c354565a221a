#pragma once
// How the simulated beacon frames the lines it sends: "$" + body + "*" + checksum + CR LF.
//
// Deliberately written apart from the tool's codec: the simulator is the tool's counterpart on
// the wire, and a fault shared by both sides would otherwise never show up in a test.
//
// Example: the body "PQXY,BOO,Next" goes out as  $PQXY,BOO,Next*65<CR><LF>

#include <QByteArray>

// Two upper-case hexadecimal digits of the XOR of every byte of the body.
QByteArray beaconChecksum(const QByteArray& body);

// "$" + body + "*" + beaconChecksum(body) + CR LF.
QByteArray frameBeaconLine(const QByteArray& body);
