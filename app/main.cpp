// Start-up: the application object, then the main window (the main form), the password
// prompt and the update window, then the message loop until the main window closes.
#include "config/AppWindows.h"

#ifdef ORVALO_DEMO_BEACON
#include "demo/DemoBeacon.h"
#include "demo/DemoUpdateFile.h"
#endif

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvalo"));
    QApplication::setOrganizationName(QStringLiteral("Orvalo"));
    QApplication::setQuitOnLastWindowClosed(true);
    // The installed menu entry is orvalo.desktop; desktops match the windows to it by this.
    QApplication::setDesktopFileName(QStringLiteral("orvalo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/orvalo.png")));

#ifdef ORVALO_DEMO_BEACON
    // A simulated beacon the port dialog offers beside the machine's ports; it starts only
    // when chosen and then serves the whole run. Declared before the windows so that it
    // outlives every port that may be open on it.
    DemoBeacon demoBeacon;
    demoBeacon.offerInPortDialog();
#endif

    AppWindows windows;
#ifdef ORVALO_DEMO_BEACON
    windows.Form_BootL.setOfferedUpdateFolder(demoUpdateFileDirectory());
#endif
    windows.Form_Main.show();
    return application.exec();
}
