#pragma once
// The report of a crew run: one row per beacon, appended and flushed as soon as the beacon is
// done, so that a crash or a pulled cable never loses the rows before it. Every lane of a run
// appends through the one report, so rows never interleave: a row is written whole, in one
// write, before the next lane's row is looked at. A CSV file with a
// header row and RFC 4180 quoting (CR LF line ends), which opens in a spreadsheet (a text that
// would be taken for a formula is led by "'", see CsvField.h):
//
//   UTC time,Own MMSI,Firmware before,Firmware after,ShipID #1,...,ShipID #8,Result,Reason,Warnings
//   2026-12-14 09:30:12,211234567,2.3,2.4,211220480,218004630,,,,,,,OK,,
//
// A report that exists already is read first and appended to. The report belongs to one run at
// a time: opening it takes a lock beside it ("R.csv.lock", naming the program, the computer
// and the process), and a second run on the same file, in this program or another, is refused
// with that name until the first has closed the report (a lock left by a run that died on this
// computer is taken over).

#include "crew/CrewRow.h"
#include "history/CsvField.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class CrewReport {
public:
    static const QStringList Header;

    CrewReport();
    ~CrewReport();
    CrewReport(const CrewReport&) = delete;
    CrewReport& operator=(const CrewReport&) = delete;

    // Opens (creating it with its header row when missing or empty) and reads the rows already
    // there. False with the reason in `error`; inUse() then tells whether another run holds it.
    bool open(const QString& path, QString* error);
    // Closes the report and lets another run have it.
    void close();
    // The last open() failed because another run has the report.
    bool inUse() const { return m_inUse; }
    // The fields of a row as the report writes them (before quoting).
    static QStringList fieldsOf(const CrewRow& row);
    // Appends one row and pushes it to the disk before returning. A row that cannot be
    // written is kept in unwritten(), so that whoever runs the crew can show it.
    bool append(const CrewRow& row, QString* error);
    // Rows that could not be written, in the order they came.
    const QList<CrewRow>& unwritten() const { return m_unwritten; }
    QString fileName() const { return m_file.fileName(); }

    const QList<CrewRow>& rows() const { return m_rows; }
    // The last row for a beacon, if the report has one.
    std::optional<CrewRow> lastFor(const QString& ownMmsi) const;

private:
    bool writeLine(const QStringList& fields, QString* error);

    QFile m_file;
    std::unique_ptr<QLockFile> m_lock;
    bool m_inUse = false;
    QList<CrewRow> m_rows;
    QList<CrewRow> m_unwritten;
};

// The records of a CSV text (RFC 4180: quoted fields may hold commas, quotes and line ends).
QList<QStringList> parseCsv(const QString& text);
