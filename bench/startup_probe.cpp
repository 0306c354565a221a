// Start-up probe: starts up as the program does (application object, window icon, the demo
// beacon's offer in the port dialog, the three windows, the main window shown), and as soon as
// the main window is exposed prints "shown <peak resident KiB> <CPU microseconds>" and exits. Built
// with ORVALO_BARE_WINDOW it shows a bare QMainWindow of the main window's size instead, linked
// against the same Qt modules, for comparison; with ORVALO_BARE_TEXT as well, that window holds
// one line of text, the least that makes Qt set up its fonts and widget style.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <sys/resource.h>

#ifndef ORVALO_BARE_WINDOW
#include "app/Startup.h"
#endif

namespace {

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// User and system time of the process so far.
long long cpuMicroseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (long long)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 +
           usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

// Reports once the window is on screen (exposed), then quits.
void reportWhenExposed(QWidget& window)
{
    auto* poll = new QTimer(&window);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll] {
        if (window.windowHandle() && window.windowHandle()->isExposed()) {
            poll->stop();
            std::printf("shown %ld %lld\n", peakResidentKiB(), cpuMicroseconds());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    poll->start();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
#ifdef ORVALO_BARE_WINDOW
    QApplication::setApplicationName(QStringLiteral("Orvalo"));
    QApplication::setOrganizationName(QStringLiteral("Orvalo"));
    QMainWindow window;
#ifdef ORVALO_BARE_TEXT
    window.setCentralWidget(new QLabel(QStringLiteral("Orvalo"), &window));
#endif
    window.resize(291, 497);
    window.show();
    reportWhenExposed(window);
    return application.exec();
#else
    Startup startup;
    reportWhenExposed(startup.windows().mainWindow);
    return application.exec();
#endif
}
