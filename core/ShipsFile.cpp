/*
 * Fills the mothership slots in file order from the text of a ships file and stops at the first
 * bad line, with an error that gives its number. Reading from disk uses the same parser. An empty
 * text parses without error, so a file naming no mothership needs its own check.
 */
#include "core/ShipsFile.h"

#include "files/InputFile.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

ShipsFile parseShipsFile(const QString& text)
{
    static const QRegularExpression nineDigits(QStringLiteral("^[0-9]{9}$"));
    ShipsFile result;
    // "\r\n" stands first so that a Windows line end counts as one break; otherwise the line
    // numbers in errors would run ahead.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = lines.at(index).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype number = index + 1;
        if (!nineDigits.match(line).hasMatch()) {
            result.error =
                QCoreApplication::translate("CommandLine", "line %1: \"%2\" is not a 9-digit MMSI")
                    .arg(number)
                    .arg(line);
            return result;
        }
        // Checked before the store, so a ninth MMSI is never written past the last slot. The
        // refused result keeps the ships read so far.
        if (result.count == static_cast<int>(result.ships.size())) {
            result.error = QCoreApplication::translate(
                               "CommandLine", "line %1: a beacon holds at most %2 ship MMSIs")
                               .arg(number)
                               .arg(result.ships.size());
            return result;
        }
        // Nine zeros is how the beacon names a free slot.
        result.ships[static_cast<std::size_t>(result.count)] =
            line == QLatin1String("000000000") ? QString() : line;
        // Free slots count too: 000000000 followed by 211220480 puts the ship in slot 2.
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

bool namesAMothership(const ShipsFile& file)
{
    // Goes by the slots, not by count, which is 1 for a file holding just 000000000.
    return std::any_of(file.ships.begin(), file.ships.end(),
                       [](const QString& ship) { return !ship.isEmpty(); });
}

QString noMothershipDoubt(const QString& path)
{
    return QCoreApplication::translate("CommandLine",
                                       "The ships file %1 names no mothership: every ship slot "
                                       "would be cleared, and the beacon's alarm would reach no "
                                       "ship.")
        .arg(path);
}
