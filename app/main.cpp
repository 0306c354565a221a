// The program: the application object, its language, start-up, then the message loop until the
// main window closes.
//
//   orvalo [--lang de|da|nb|en] [--database postgresql://user@host/db] [FILE.qxy]
#include "app/Startup.h"
#include "i18n/Language.h"
#include "i18n/LanguageOption.h"
#include "i18n/Translations.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // "--lang de" for this run, over the setting and the system's locale.
    QStringList arguments = QApplication::arguments();
    const LanguageOption language = LanguageOption::take(arguments);
    if (!language.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(language.error));
        return 3;
    }
    const Translations translations(Language::choose(language.code));

    QCommandLineParser parser;
    const QCommandLineOption database(
        QStringLiteral("database"),
        QCoreApplication::translate("main", "The service history: a PostgreSQL address "
                                            "(postgresql://user@host/database) or a file."),
        QStringLiteral("URL"));
    parser.addOption(database);
    parser.addPositionalArgument(
        QStringLiteral("FILE.qxy"),
        QCoreApplication::translate("main", "An update file to open in the update window."));
    // Options the program does not know are left to Qt (-style, -platform) and ignored here.
    parser.parse(arguments);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QCoreApplication::translate("main", "Give one update file only.")));
        return 3;
    }
    Startup startup(parser.value(database));
    if (!files.isEmpty())
        startup.windows().openUpdateFile(files.first());
    return application.exec();
}
