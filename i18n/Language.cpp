/*
 * Chooses the language of a run in a fixed order: the command line, then the stored setting, then
 * the system's languages, with English as the last resort. An unknown stored code counts as none.
 */
#include "i18n/Language.h"

#include <QSettings>

namespace Language {

namespace {

// QSettings cannot be copied; returning it by value works because C++17 builds it directly in the
// caller.
QSettings storedSettings()
{
    return QSettings(QStringLiteral("Orvalo"), QStringLiteral("Orvalo"));
}

const QString Key = QStringLiteral("language");

} // namespace

QStringList codes()
{
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("da"), QStringLiteral("nb")};
}

// Case matters: "de" is known, "DE" is not.
bool isKnown(const QString& code)
{
    return codes().contains(code);
}

QString fromLocale(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::German:
        return QStringLiteral("de");
    case QLocale::Danish:
        return QStringLiteral("da");
    case QLocale::NorwegianBokmal:
    case QLocale::NorwegianNynorsk:
        return QStringLiteral("nb");
    default:
        return QStringLiteral("en");
    }
}

QString fromSystem()
{
    // The first of the user's interface languages (LC_ALL, LC_MESSAGES, LANG; LANGUAGE where
    // set) that the tool speaks; English when none.
    const QStringList languages = QLocale::system().uiLanguages();
    for (const QString& name : languages) {
        const QLocale locale(name);
        // English is tested by itself, since fromLocale() also answers "en" for languages the tool
        // lacks. French then German gives "de"; English then German gives "en".
        if (locale.language() == QLocale::English || locale.language() == QLocale::C)
            return QStringLiteral("en");
        const QString code = fromLocale(locale);
        if (code != QLatin1String("en"))
            return code;
    }
    return QStringLiteral("en");
}

QString stored()
{
    const QString code = storedSettings().value(Key).toString();
    return isKnown(code) ? code : QString();
}

bool store(const QString& code)
{
    QSettings settings = storedSettings();
    settings.setValue(Key, code);
    // Writes at once, so that status() reflects the result.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString choose(const QString& fromCommandLine)
{
    // Returned unchecked: the caller must have validated it.
    if (!fromCommandLine.isEmpty())
        return fromCommandLine;
    const QString setting = stored();
    return setting.isEmpty() ? fromSystem() : setting;
}

QString nativeName(const QString& code)
{
    if (code == QLatin1String("de"))
        return QStringLiteral("Deutsch");
    if (code == QLatin1String("da"))
        return QStringLiteral("Dansk");
    if (code == QLatin1String("nb"))
        return QStringLiteral("Norsk bokmål");
    return QStringLiteral("English");
}

} // namespace Language
