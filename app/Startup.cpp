#include "app/Startup.h"

#ifdef ORVALO_DEMO_BEACON
#include "demo/DemoBeacon.h"
#include "demo/DemoUpdateFile.h"
#endif

#include <QApplication>
#include <QIcon>

Startup::Startup()
{
    QApplication::setApplicationName(QStringLiteral("Orvalo"));
    // No display name: Qt would append it to every window title ("Orvalo  2.3 — Orvalo").
    QApplication::setOrganizationName(QStringLiteral("Orvalo"));
    QApplication::setQuitOnLastWindowClosed(true);
    // The installed menu entry is named after the application's id; desktops match the windows
    // to it by this name.
    QApplication::setDesktopFileName(QStringLiteral(ORVALO_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/orvalo.png")));

#ifdef ORVALO_DEMO_BEACON
    // A simulated beacon the port dialog offers beside the machine's ports; it starts only
    // when chosen and then serves the whole run.
    m_demoBeacon = std::make_unique<DemoBeacon>();
    m_demoBeacon->offerInPortDialog();
#endif

    m_windows = std::make_unique<AppWindows>();
#ifdef ORVALO_DEMO_BEACON
    m_windows->updateWindow.setOfferedUpdateFolder(demoUpdateFileDirectory());
#endif
    m_windows->mainWindow.show();
}

Startup::~Startup()
{
    // The windows close their ports before the demo beacon goes.
    m_windows.reset();
}
