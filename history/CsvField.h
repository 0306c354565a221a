#pragma once
// One field of a CSV file the tool writes (the history's export, a crew's report), as RFC 4180
// quotes it and as a spreadsheet may open it safely. A text that begins with "=", "+", "-",
// "@", a tab or a CR would be taken by a spreadsheet as a formula (a technician's name, a
// file name, an update file's version line, a serial or model number come from outside): it
// gets a leading "'", which the spreadsheet shows as text. A plain number ("-12", "+3.5")
// stays as it is, and so do MMSIs, times and versions, which never begin so.
//
//   csvField("211538470")        -> 211538470
//   csvField("Anna, bench 2")    -> "Anna, bench 2"
//   csvField("=HYPERLINK(...)")  -> '=HYPERLINK(...)
//   csvField("=1+2,3")           -> "'=1+2,3"

#include <QString>

QString csvField(const QString& value);

// A field as read back from a file csvField() wrote: the "'" it put before a formula goes.
QString csvFieldText(const QString& field);
