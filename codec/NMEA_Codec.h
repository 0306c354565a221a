#pragma once
// The beacon's sentence codec: framing with the NMEA 0183 checksum, splitting and
// classifying received lines, the configuration records, the request-scan types and the
// sentences that read and write the own MMSI and the eight ship MMSIs.
//
// Example wire line, the request for the own MMSI:  $PQXY,GET,MMSI*4C<CR><LF>
// Bodies ("PQXY,GET,MMSI") never carry "$", "*", the checksum or the line end.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

// ---- Framing ----------------------------------------------------------------------------

// "$" + body + "*" + two upper-case hex digits of the XOR of the low eight bits of every
// UTF-16 code unit of the body. No line end is added. Never fails.
QString NMEA_Frame(const QString& body);

// ---- Classification -----------------------------------------------------------------------

// Kinds of received lines. The ordinals are fixed: 1, 2, 9 and 29 are never produced.
enum TNMEA_Kind : std::uint8_t {
    KIND_VDM = 0,
    KIND_VDO = 3,
    KIND_RMC = 4,
    KIND_GGA = 5,
    KIND_GLL = 6,
    KIND_GSV = 7,
    KIND_ZDA = 8,
    KIND_SSD = 10,
    KIND_VSD = 11,
    KIND_MMSI = 12,
    KIND_NMEASPD = 13,
    KIND_ANCHOR = 14,
    KIND_VER = 15,
    KIND_SWITCH = 16,
    KIND_MUX = 17,
    KIND_ALM = 18,
    KIND_VSWR = 19,
    KIND_ALR = 20,
    KIND_TXT = 21,
    KIND_DFILT = 22,
    KIND_CPA = 23,
    KIND_GPSCONF = 24,
    KIND_ADC = 25,
    KIND_LED = 26,
    KIND_SD = 27,
    KIND_SM = 28,
    KIND_NSHID = 30,
    KIND_NONE = 31,
};

// Empties `fields`, splits `line` at every "," and "*" (the last character of the line is
// never looked at, and the text after the last separator never becomes a field) and names
// the kind from the first matching test of a fixed, ordered table. Never fails.
TNMEA_Kind NMEA_Classify(const QString& line, QStringList& fields);

// ---- Records ------------------------------------------------------------------------------

struct TNMEA_MMSI {
    std::int32_t iMMSI = 0; // 0 when sMMSI is not a valid 32-bit integer
    QString sMMSI;          // as received or as entered
};

// Ship MMSI of slots 0 to 7 as text; the empty text is a free slot.
using TNMEA_SHIPID = std::array<QString, 8>;

struct TNMEA_Orvalo {
    TNMEA_MMSI MMSI_Own;
    TNMEA_SHIPID a8MMSI_Ship;
};

// ---- Request-scan types -------------------------------------------------------------------

// Requests of a scan, stored in 8 bits. Only REQ_MMSI, REQ_SHIPID_0..7, REQ_DK_READ,
// REQ_DK_SETMMSI and REQ_SHID_CLEAR are ever scanned; the others keep their ordinals.
enum TScanReq : std::uint8_t {
    START = 0,
    REQ_SSD,
    REQ_VSD,
    REQ_MMSI,
    REQ_VER,
    REQ_BAUD,
    REQ_GPS,
    REQ_CPA,
    REQ_ANCHOR,
    REQ_SWH,
    REQ_HOOK,
    REQ_MUX,
    REQ_ALM,
    REQ_VSWR,
    REQ_DFILT,
    REQ_SD,
    REQ_LED,
    REQ_GPS_EXT,
    REQ_SIL,
    REQ_SHIPID_0,
    REQ_SHIPID_1,
    REQ_SHIPID_2,
    REQ_SHIPID_3,
    REQ_SHIPID_4,
    REQ_SHIPID_5,
    REQ_SHIPID_6,
    REQ_SHIPID_7,
    REQ_DK_READ,
    REQ_DK_SETMMSI,
    REQ_SHID_CLEAR,
    NONE,
};

// The request item of ship slot k (0..7).
constexpr TScanReq shipRequest(int slot)
{
    return TScanReq(REQ_SHIPID_0 + slot);
}

// Set of TScanReq as a 32-bit word: member k is bit k.
class TReqSet {
public:
    constexpr TReqSet() = default;
    constexpr TReqSet(std::initializer_list<TScanReq> members)
    {
        for (const TScanReq member : members)
            m_word |= bit(member);
    }
    static constexpr TReqSet fromWord(std::uint32_t word)
    {
        TReqSet set;
        set.m_word = word;
        return set;
    }

    constexpr std::uint32_t word() const { return m_word; }
    constexpr bool contains(TScanReq member) const { return (m_word & bit(member)) != 0; }
    constexpr bool isEmpty() const { return m_word == 0; }
    constexpr void include(TScanReq member) { m_word |= bit(member); }
    constexpr void exclude(TScanReq member) { m_word &= ~bit(member); }
    constexpr bool operator==(const TReqSet&) const = default;

private:
    static constexpr std::uint32_t bit(TScanReq member) { return std::uint32_t(1) << member; }
    std::uint32_t m_word = 0;
};
static_assert(sizeof(TReqSet) == 4);

// State of one request scan of the main window.
struct TScanProc {
    TReqSet Job;           // requests still unanswered
    TScanReq Item = START; // the request being worked on; NONE when none is left
    TReqSet ItemSet;       // the set holding just Item
    std::int32_t Trials = 0;
    bool Finished = false;
    bool Saving = false;  // write sentences are sent and answers compared with them
    bool Success = false; // no difference and no failure met so far
};

// ---- Own-MMSI and ship-ID sentences -------------------------------------------------------

// The two dialects of the ship-ID sentences. Firmware that reports its software version with
// its own MMSI addresses ship slots by index; older firmware keeps an unindexed list. Until the
// beacon has answered, the older dialect is assumed.
enum class ShipDialect { Older, Indexed };

// An answer too short for its parser.
class NMEA_ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fills `mmsi` from a KIND_MMSI field list and returns the software version the beacon reported
// (field 4; empty when there is none, as with older firmware).
// Throws NMEA_ParseError, before touching `mmsi`, when there is no field 3.
QString NMEA_ParseMMSI(const QStringList& fields, TNMEA_MMSI& mmsi);

struct TShipIdAnswer {
    std::int32_t index = -1; // -1 when the answer cannot be read; the range check is the caller's
    QString mmsi;
};

// Reads a KIND_NSHID field list in the given dialect. Throws NMEA_ParseError for an
// older-dialect answer of exactly five fields whose slot number converts.
TShipIdAnswer NMEA_ParseShipID(const QStringList& fields, ShipDialect dialect);

QString NMEA_BuildSetMMSI(const TNMEA_Orvalo& orvalo);
// The body that writes ship slot `slot` (0..7); empty on older firmware for a free slot.
QString NMEA_BuildSetShipID(const TNMEA_SHIPID& ships, int slot, ShipDialect dialect);
// "PQXY,SET,NSHID,0" on older firmware, the empty text on indexed firmware.
QString NMEA_BuildClearShipIDs(ShipDialect dialect);

// ---- What a scan item sends -----------------------------------------------------------------
// An empty body means nothing is sent for the item.

// The request that reads the item back:
//   REQ_MMSI, REQ_DK_READ, REQ_DK_SETMMSI   "PQXY,GET,MMSI"
//   REQ_SHIPID_0..7                         "PQXY,GET,NSHID,k" indexed, "PQXY,GET,NSHID" older
//   REQ_SHID_CLEAR                          "PQXY,SET,NSHID,0" older, nothing indexed
QString NMEA_BuildRequest(TScanReq item, ShipDialect dialect);
// The sentence that writes the item from `orvalo`: the own MMSI for REQ_MMSI and
// REQ_DK_SETMMSI, a slot for REQ_SHIPID_k, the clear-list body for REQ_SHID_CLEAR.
QString NMEA_BuildWrite(TScanReq item, const TNMEA_Orvalo& orvalo, ShipDialect dialect);
