/*
 * Turns the text of a ships file into a beacon's slots, in the order of the lines. The first bad
 * line ends the reading with an error. Slots filled before it stay in the result, so callers check
 * ok() first.
 */
#include "crew/ShipsFile.h"

#include "files/InputFile.h"
#include "jobs/MmsiRules.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

ShipsFile parseShipsFile(const QString& text)
{
    ShipsFile result;
    // "\r\n" stands first, so that a Windows line end is one break; as two, it would throw off the
    // line numbers in the errors.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = lines.at(index).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype number = index + 1;
        // A slot's rule, as typed anywhere else; the file's MMSIs have all nine digits.
        QString mmsi;
        if (!MmsiRules::checkShip(result.count, line, &mmsi).isEmpty()) {
            result.error =
                QCoreApplication::translate("CommandLine", "line %1: \"%2\" is not a 9-digit MMSI")
                    .arg(number)
                    .arg(line);
            return result;
        }
        // With eight ships stored, count is 8 and no longer a valid slot, so a ninth MMSI is
        // refused.
        if (result.count == static_cast<int>(result.ships.size())) {
            result.error = QCoreApplication::translate(
                               "CommandLine", "line %1: a beacon holds at most %2 ship MMSIs")
                               .arg(number)
                               .arg(result.ships.size());
            return result;
        }
        // Nine zeros is how the beacon names a free slot.
        result.ships[static_cast<std::size_t>(result.count)] = mmsi;
        ++result.count;
    }
    return result;
}

ShipsFile readShipsFile(const QString& path)
{
    QString error;
    const std::optional<QByteArray> bytes = readInputFile(path, ShipsFileLimit, &error);
    if (!bytes) {
        ShipsFile refused;
        refused.error = error;
        return refused;
    }
    return parseShipsFile(QString::fromUtf8(*bytes));
}
