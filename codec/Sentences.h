#pragma once
// The beacon's sentences: framing with the NMEA 0183 checksum, splitting and classifying
// received lines, the beacon's identity (own MMSI and the eight ship MMSIs), and the sentences
// that read and write it.
//
// Example wire line, the request for the own MMSI:  $PQXY,GET,MMSI*4C<CR><LF>
// Bodies ("PQXY,GET,MMSI") never carry "$", "*", the checksum or the line end.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <stdexcept>

// ---- Framing ----------------------------------------------------------------------------

// "$" + body + "*" + two upper-case hex digits of the XOR of the low eight bits of every
// UTF-16 code unit of the body. No line end is added. Never fails.
QString frameSentence(const QString& body);

// ---- Classification -----------------------------------------------------------------------

// Kinds of received lines, named after the word that marks them. The ordinals are fixed:
// 1, 2, 9 and 29 are never produced.
enum class SentenceKind : std::uint8_t {
    Vdm = 0, // !AIVDM, AIS messages of other stations
    Vdo = 3, // !AIVDO, the beacon's own AIS messages
    Rmc = 4, // $GPRMC, position fix
    Gga = 5,
    Gll = 6,
    Gsv = 7,
    Zda = 8,
    Ssd = 10,
    Vsd = 11,
    Mmsi = 12, // the own-MMSI answer
    NmeaSpeed = 13,
    Anchor = 14,
    Ver = 15,
    Switch = 16,
    Mux = 17,
    Alm = 18,
    Vswr = 19,
    Alr = 20,
    Txt = 21,
    Dfilt = 22,
    Cpa = 23,
    GpsConf = 24,
    Adc = 25,
    Led = 26,
    Sd = 27,
    Sm = 28,
    ShipId = 30, // the ship-ID answer ("NSHID")
    Unknown = 31,
};

// Empties `fields`, splits `line` at every "," and "*" (the last character of the line is
// never looked at, and the text after the last separator never becomes a field) and names
// the kind from the first matching test of a fixed, ordered table. Never fails.
SentenceKind classifySentence(const QString& line, QStringList& fields);

// ---- The beacon's identity ----------------------------------------------------------------

// Ship MMSIs of slots 0 to 7 (shown as "ShipID #1" to "#8") as text; the empty text is a free
// slot.
using ShipMmsis = std::array<QString, 8>;

// What a beacon is: its own MMSI and the MMSIs of its eight motherships, as text.
struct BeaconIdentity {
    QString ownMmsi;
    ShipMmsis ships;
};

// ---- Own-MMSI and ship-ID sentences -------------------------------------------------------

// The two dialects of the ship-ID sentences. Firmware that reports its software version with
// its own MMSI addresses ship slots by index; older firmware keeps an unindexed list. Until the
// beacon has answered, the older dialect is assumed.
enum class ShipDialect { Older, Indexed };

// An answer too short for its parser.
class SentenceParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OwnMmsiAnswer {
    QString mmsi; // as received
    // The software version the beacon reported; empty when there is none, as with older
    // firmware.
    QString softwareVersion;
};

// Reads a SentenceKind::Mmsi field list: the MMSI is field 3, the software version field 4.
// Throws SentenceParseError when there is no field 3.
OwnMmsiAnswer parseOwnMmsiAnswer(const QStringList& fields);

struct ShipIdAnswer {
    std::int32_t index = -1; // -1 when the answer cannot be read; the range check is the caller's
    QString mmsi;
};

// Reads a SentenceKind::ShipId field list in the given dialect. Throws SentenceParseError for
// an older-dialect answer of exactly five fields whose slot number converts.
ShipIdAnswer parseShipIdAnswer(const QStringList& fields, ShipDialect dialect);

// "PQXY,SET,MMSI," and the own MMSI.
QString ownMmsiWriteBody(const QString& ownMmsi);
// The body that writes ship slot `slot` (0..7); empty on older firmware for a free slot.
QString shipWriteBody(const ShipMmsis& ships, int slot, ShipDialect dialect);
// "PQXY,SET,NSHID,0" on older firmware, the empty text on indexed firmware.
QString shipListClearBody(ShipDialect dialect);
