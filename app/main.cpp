// The program: the application object, its language, start-up, then the message loop until the
// main window closes.
#include "app/Startup.h"
#include "i18n/Language.h"
#include "i18n/LanguageOption.h"
#include "i18n/Translations.h"

#include <QApplication>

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
    Startup startup;
    return application.exec();
}
