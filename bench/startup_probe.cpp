// Start-up probe: starts up as the program does (application object, the demo beacon's offer in
// the port dialog, the main window shown; the window icon and the service history follow its
// first paint), and as soon as the main window is on the screen (exposed, painted, flushed)
// prints "shown <peak resident KiB> <CPU microseconds> <width> <height>" and exits. Built with
// ORVALO_BARE_WINDOW it shows a bare QMainWindow of the main window's size (its arguments:
// width and height, as the tool's probe reported them) instead, linked against the same Qt
// modules, for comparison; with
// ORVALO_BARE_TEXT as well, that window holds one line of text, the least that makes Qt set up
// its fonts and widget style; with ORVALO_BARE_FORMER_SIZE it is 291 x 497, the size the main
// window had before its ship table got the station column, which earlier runs measured.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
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

// Reports once the window is on the screen: exposed and painted for the first time, its
// backing store flushed. The report is posted from the window's first paint event, which comes
// before its children's and the flush in the same pass, so it runs once the pass is through:
// before what the tool itself leaves until after its first paint (its filter, installed earlier,
// is called later and posts its work after this report).
class FirstPaintReport : public QObject {
public:
    explicit FirstPaintReport(QWidget& window) : QObject(&window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && window->windowHandle() &&
            window->windowHandle()->isExposed()) {
            window->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [window] {
                    std::printf("shown %ld %lld %d %d\n", peakResidentKiB(), cpuMicroseconds(),
                                window->width(), window->height());
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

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
#ifdef ORVALO_BARE_FORMER_SIZE
    window.resize(291, 497);
#else
    // The main window's size, as its probe reported it (bench_startup passes it on).
    const QStringList size = QApplication::arguments().mid(1);
    window.resize(size.value(0).toInt(), size.value(1).toInt());
#endif
    window.show();
    new FirstPaintReport(window);
    return application.exec();
#else
    Startup startup;
    new FirstPaintReport(startup.windows().mainWindow);
    return application.exec();
#endif
}
