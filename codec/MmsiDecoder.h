#pragma once
// What a nine-digit MMSI says about the station that carries it, by the numbering rules of
// ITU-R M.585: the kind of station from its leading digits, and the country from its Maritime
// Identification Digits (MID) where the kind has them.
//
//   211234567  ship station, MID 211 (Germany)
//   002111234  coast station, MID 211
//   972123456  man-overboard device (no country: 972 is followed by a maker's code)
//
// Pure routines on text; the MID table is built into the library from a data file.

#include <QList>
#include <QString>

enum class MmsiKind {
    NotAnMmsi,         // not exactly nine decimal digits
    ShipStation,       // 2..7 + MID in digits 1-3
    GroupOfShips,      // 0 + MID in digits 2-4 (but not 00)
    CoastStation,      // 00 + MID in digits 3-5
    SarAircraft,       // 111 + MID in digits 4-6
    HandheldVhf,       // 8 + MID in digits 2-4
    CraftOfParentShip, // 98 + MID in digits 3-5
    AidToNavigation,   // 99 + MID in digits 3-5
    AisSart,           // 970
    ManOverboard,      // 972
    EpirbAis,          // 974
    Unassigned,        // nine digits, but no kind of station begins so (1 other than 111, 9..)
};

struct MmsiInfo {
    MmsiKind kind = MmsiKind::NotAnMmsi;
    QString mid;     // the three MID digits where the kind has them, else empty
    QString country; // the country of the MID in English (the ITU's name); empty when the kind
                     // has no MID or no country holds it
    QString countryCode; // its ISO 3166-1 alpha-2 code ("DE"); empty where it has none

    // The MID is a country's (false also for kinds without a MID).
    bool knownCountry() const { return !country.isEmpty(); }
    // The country in the technician's language ("Deutschland"); an area without an ISO code
    // of its own keeps its English name.
    QString countryName() const;
    // The kind in words: "ship station", "group of ships", "coast station",
    // "search-and-rescue aircraft", "handheld VHF", "craft of a parent ship",
    // "aid to navigation", "AIS-SART", "man-overboard device", "EPIRB-AIS",
    // "unassigned number", "not an MMSI".
    QString kindText() const;
    // One line for a window or a terminal: "ship station, Germany",
    // "ship station, MID 200 unknown", "man-overboard device", "not an MMSI".
    QString summary() const;
};

// Decodes an MMSI given as text. An empty text or anything but nine digits is NotAnMmsi.
MmsiInfo decodeMmsi(const QString& mmsi);

// The country of a three-digit MID, in English; empty when no country holds it.
QString midCountry(const QString& mid);

// A country's English name (as midCountry() gives it) in the technician's language: the names
// of Debian's iso-codes, built into the programs with the translations.
QString translatedCountry(const QString& englishName);

// The whole MID table, in the order of the data file, for checks and listings.
struct MidEntry {
    QString mid;
    QString country;
    QString countryCode;        // ISO 3166-1 alpha-2; empty for an area without a code of its own
    QString administrationCode; // an area's administration ("DK" for the Faroe Islands)
};
const QList<MidEntry>& midTable();
