/*
 * Guards a text against being taken for a spreadsheet formula, then quotes it for CSV; reading
 * back drops the guard by the same test, so changing that test also affects files already written.
 */
#include "history/CsvField.h"

#include <QRegularExpression>

namespace {

bool startsLikeAFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        break;
    default:
        return false;
    }
    // A number with its sign is a number, not a formula.
    static const QRegularExpression number(QStringLiteral("^[+-][0-9]+(\\.[0-9]+)?$"));
    return !number.match(text).hasMatch();
}

} // namespace

QString csvField(const QString& value)
{
    const QString text = startsLikeAFormula(value) ? QLatin1Char('\'') + value : value;
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    // Doubled before the outer pair goes on, or that pair would be doubled too: a"b becomes
    // "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvFieldText(const QString& field)
{
    // Expects the CSV quotes to be gone already; '-12 keeps its apostrophe, as -12 is a number.
    if (field.startsWith(QLatin1Char('\'')) && startsLikeAFormula(field.mid(1)))
        return field.mid(1);
    return field;
}
