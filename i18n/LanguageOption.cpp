/*
 * Walks the arguments once, removing each form of the option, and checks the code only at the end;
 * when the option is repeated, the last code counts.
 */
#include "i18n/LanguageOption.h"

#include "i18n/Language.h"

#include <QCoreApplication>

LanguageOption LanguageOption::take(QStringList& arguments)
{
    LanguageOption option;
    const QString name = QStringLiteral("--lang");
    // Starts after the program's name. The index moves only past arguments that are kept, because
    // a removal brings the next one to the same place.
    for (qsizetype i = 1; i < arguments.size();) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            break;
        } else if (argument == name) {
            if (i + 1 >= arguments.size()) {
                option.error = QCoreApplication::translate("LanguageOption",
                                                           "Missing value after \"--lang\".");
                arguments.removeAt(i);
                continue;
            }
            option.code = arguments.at(i + 1);
            arguments.remove(i, 2);
        } else if (argument.startsWith(name + QLatin1Char('='))) {
            // Read before the removal, since `argument` refers into the list.
            option.code = argument.mid(name.size() + 1);
            arguments.removeAt(i);
        } else {
            ++i;
        }
    }
    if (option.error.isEmpty() && !option.code.isEmpty() && !Language::isKnown(option.code)) {
        option.error = QCoreApplication::translate(
                           "LanguageOption", "--lang: unknown language \"%1\" (give one of %2).")
                           .arg(option.code, Language::codes().join(QStringLiteral(", ")));
    }
    // Any error discards the code, even a valid one given earlier.
    if (!option.error.isEmpty())
        option.code.clear();
    return option;
}
