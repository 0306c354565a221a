/*
 * Formats an MMSI as a line of text or a JSON value, decoding it anew on each call, and pads
 * labels for column output.
 */
#include "cli/MmsiOutput.h"

#include "codec/MmsiDecoder.h"

QString mmsiLine(const QString& mmsi)
{
    if (mmsi.isEmpty())
        return QStringLiteral("-");
    return mmsi + QStringLiteral("  ") + decodeMmsi(mmsi).summary();
}

QJsonValue mmsiJson(const QString& mmsi)
{
    if (mmsi.isEmpty())
        return QJsonValue::Null;
    const MmsiInfo info = decodeMmsi(mmsi);
    // The mid key is left out when empty, while country and country_code stay present as null, so
    // a reader must handle both forms.
    QJsonObject object{{QStringLiteral("mmsi"), mmsi}, {QStringLiteral("kind"), info.kindText()}};
    if (!info.mid.isEmpty())
        object.insert(QStringLiteral("mid"), info.mid);
    // The country in the language of the other texts; its ISO code is the same in every one.
    object.insert(QStringLiteral("country"), info.country.isEmpty()
                                                 ? QJsonValue(QJsonValue::Null)
                                                 : QJsonValue(info.countryName()));
    object.insert(QStringLiteral("country_code"), info.countryCode.isEmpty()
                                                      ? QJsonValue(QJsonValue::Null)
                                                      : QJsonValue(info.countryCode));
    return object;
}

QString resultLabel(const QString& label, int width)
{
    // The space goes in before padding because leftJustified() does not cut long text: at width 19
    // a 19-character label takes 20 columns.
    return (label + QLatin1Char(' ')).leftJustified(width);
}
