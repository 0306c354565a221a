// Start-up: the application object, then the main window (the main form), the password
// prompt and the update window, then the message loop until the main window closes.
#include "config/AppWindows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvalo"));
    QApplication::setOrganizationName(QStringLiteral("Orvalo"));
    QApplication::setQuitOnLastWindowClosed(true);

    AppWindows windows;
    windows.Form_Main.show();
    return application.exec();
}
