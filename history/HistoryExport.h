#pragma once
// A search's entries for other programs: CSV for a spreadsheet (RFC 4180: a header row in
// English, fields quoted when they hold a comma, a quote or a line end, a text that a
// spreadsheet would take for a formula led by "'" (CsvField.h), CR LF line ends; UTF-8)
// and JSON for scripts (`orvalo-cli history --json`: one object, {"entries": [...]}, with the
// stable texts of job and result, and null where a job did not learn a value). Both give the
// reason in English, as the header, and JSON its stable code too ("reasonCode").
//
//   Id,UTC time,Bench,Technician,Port,Tool version,Job,Result,Reason,Own MMSI before,...
//   6f1c...,2026-12-14 09:33:42,bench-2,Anna,/dev/ttyUSB0,2.3.0,Save,OK,,211538470,...

#include "history/HistoryEntry.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace HistoryExport {

const QStringList& csvHeader();
QByteArray csv(const QList<HistoryEntry>& entries);
// The same a line at a time, for an export that writes rows as they are read: the header
// line, then one line per entry.
QByteArray csvHeaderLine();
QByteArray csvLine(const HistoryEntry& entry);

QJsonObject json(const HistoryEntry& entry);
QJsonObject json(const QList<HistoryEntry>& entries);

} // namespace HistoryExport
