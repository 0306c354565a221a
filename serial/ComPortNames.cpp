/*
 * Sorts and rewrites port names and hardware ids by their text alone; number() decides for
 * devicePath() what counts as a COM port.
 */
#include "serial/ComPortNames.h"

#include <QRegularExpression>

namespace {

const QString DevicePrefix = QStringLiteral("\\\\.\\");

} // namespace

namespace ComPortNames {

QString devicePath(const QString& portName)
{
    // "com12" becomes "\\.\COM12", while "COM0" or "demo" has number 0 and passes unchanged.
    if (number(portName) == 0)
        return portName;
    return DevicePrefix + shownName(portName).toUpper();
}

QString shownName(const QString& portName)
{
    return portName.startsWith(DevicePrefix) ? portName.mid(DevicePrefix.size()) : portName;
}

int number(const QString& portName)
{
    // The first digit rules out COM0 and leading zeros; at most three digits keep toInt() within
    // range.
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = com.match(shownName(portName));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString usbIds(const QString& hardwareId)
{
    static const QRegularExpression ids(
        QStringLiteral("VID_([0-9A-F]{4})[&+]PID_([0-9A-F]{4})"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = ids.match(hardwareId);
    if (!match.hasMatch())
        return {};
    // Lower case makes ids that differ only in case compare equal.
    return match.captured(1).toLower() + QLatin1Char(':') + match.captured(2).toLower();
}

} // namespace ComPortNames
