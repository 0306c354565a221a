#pragma once
// The language the tool speaks: English (the texts in the code), German, Danish or Norwegian
// Bokmål. It follows the system's locale; the setting "language" (with the other settings of
// organisation and application "Orvalo") overrides it, and "--lang" overrides both for one run.

#include <QLocale>
#include <QString>
#include <QStringList>

namespace Language {

// The codes the tool speaks: "en", "de", "da", "nb".
QStringList codes();
// True for one of codes().
bool isKnown(const QString& code);
// The code for a locale: German, Danish or Norwegian (Bokmål, and Nynorsk too: its readers read
// Bokmål more easily than English); English for every other language.
QString fromLocale(const QLocale& locale);
// The code the system's locale asks for (LC_ALL, LC_MESSAGES, LANG on Linux).
QString fromSystem();

// The stored setting; empty when none (or an unknown one) is stored.
QString stored();
// False when the settings could not be written.
bool store(const QString& code);

// The language of this run: `fromCommandLine` when given, else the setting, else the system's.
QString choose(const QString& fromCommandLine);

// The language's own name ("Deutsch", "Dansk", ...).
QString nativeName(const QString& code);

} // namespace Language
