#pragma once
// The report of a fleet run: one row per beacon, appended and flushed as soon as the beacon is
// done, so that a crash or a pulled cable never loses the rows before it. A CSV file with a
// header row and RFC 4180 quoting (CR LF line ends), which opens in a spreadsheet:
//
//   UTC time,Own MMSI,Firmware before,Firmware after,ShipID #1,...,ShipID #8,Result,Reason,Warnings
//   2026-12-14 09:30:12,211234567,2.3,2.4,211220480,218004630,,,,,,,OK,,
//
// A report that exists already is read first and appended to.

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

struct FleetRow {
    QDateTime utc;
    QString ownMmsi;
    QString firmwareBefore;
    QString firmwareAfter;
    std::array<QString, 8> ships;
    QString result; // "OK" or "FAILED"
    QString reason; // why it failed, in the tool's words; empty when OK
    QString warnings;

    bool operator==(const FleetRow&) const = default;
};

class FleetReport {
public:
    static const QStringList Header;

    // Opens (creating it with its header row when missing or empty) and reads the rows already
    // there. False with the reason in `error`.
    bool open(const QString& path, QString* error);
    // Appends one row and pushes it to the disk before returning.
    bool append(const FleetRow& row, QString* error);

    const QList<FleetRow>& rows() const { return m_rows; }
    // The last row for a beacon, if the report has one.
    std::optional<FleetRow> lastFor(const QString& ownMmsi) const;

private:
    bool writeLine(const QStringList& fields, QString* error);

    QFile m_file;
    QList<FleetRow> m_rows;
};

// One CSV field, quoted when it holds a comma, a quote, CR or LF (quotes doubled).
QString csvField(const QString& value);
// The records of a CSV text (RFC 4180: quoted fields may hold commas, quotes and line ends).
QList<QStringList> parseCsv(const QString& text);
