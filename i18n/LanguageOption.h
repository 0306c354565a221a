#pragma once
// "--lang CODE" (or "--lang=CODE") anywhere on a command line: taken out of the arguments
// before anything else reads them, so that every later text is already in that language.

#include <QString>
#include <QStringList>

struct LanguageOption {
    // The code given; empty when the option is absent.
    QString code;
    // Why the option cannot be used (no value, an unknown language); empty when it can.
    QString error;

    // Finds the option in `arguments` (the program's name first) and removes it from them.
    static LanguageOption take(QStringList& arguments);
};
