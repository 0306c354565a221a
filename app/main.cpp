// The program: the application object, start-up, then the message loop until the main window
// closes.
//
//   orvalo [--database postgresql://user@host/db]
#include "app/Startup.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption database(
        QStringLiteral("database"),
        QCoreApplication::translate("main", "The service history: a PostgreSQL address "
                                            "(postgresql://user@host/database) or a file."),
        QStringLiteral("URL"));
    parser.addOption(database);
    // Options the program does not know are left to Qt (-style, -platform) and ignored here.
    parser.parse(QApplication::arguments());
    Startup startup(parser.value(database));
    return application.exec();
}
