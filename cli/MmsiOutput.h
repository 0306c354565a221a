#pragma once
// How the command line shows an MMSI: the number with what it is ("211234567  ship station,
// Germany"), "-" for a free slot; in JSON an object with the number, its kind and country.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

QString mmsiLine(const QString& mmsi);
QJsonValue mmsiJson(const QString& mmsi);
// A label of the human output ("Own MMSI:") followed by spaces up to `width`, so that the values
// line up in a column whatever the language; at least one space.
QString resultLabel(const QString& label, int width = 19);
