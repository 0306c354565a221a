#pragma once
// The HTML of a service record for each place it goes. The HTML file is read in a browser: a
// column of reading width, closed by the footer line. The PDF is laid out from the same HTML
// on sheets with margins of their own, and prints the footer line at the foot of every sheet
// instead.

#include "record/ServiceRecord.h"

enum class RecordMedium {
    HtmlFile,
    Pdf,
};

QString serviceRecordHtml(const ServiceRecord& record, RecordMedium medium);

// "Orvalo Service Tool 2.3.0 · record created 2024-05-06 14:03 UTC"
QString serviceRecordFooterLine(const ServiceRecord& record);
