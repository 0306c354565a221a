// orvalo-beacon-sim: a simulated beacon on a pseudo-terminal, for trying the tool by hand.
//
//   orvalo-beacon-sim [--older] [--mmsi <n>] [--ships a,b,...] [--paced] [--link <path>]
//
// Prints "Beacon simulator on <path>" and serves the beacon until SIGINT or SIGTERM.

#include "sim/BeaconSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// The write end [1] belongs to the signal handler and the read end [0] to the notifier in main().
// File scope is needed because a handler receives nothing but the signal number.
int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: the event loop picks the byte up and quits.
void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// Creates the pipe before registering the handler, so the handler can't run while the descriptors
// are still -1. False means that the pipe or one of the two registrations failed.
bool installSignalHandlers()
{
    if (::pipe(signalPipe) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Lets interrupted calls such as read() and write() resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 &&
           ::sigaction(SIGTERM, &action, nullptr) == 0;
}

QTextStream& out()
{
    // Built on first use and shared by all callers. Text stays buffered until Qt::endl flushes it
    // or the stream is destroyed at exit.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvalo-beacon-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated Orvalo beacon on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption olderOption(
        QStringLiteral("older"),
        QStringLiteral("Older firmware: unindexed ship list, no version."));
    const QCommandLineOption mmsiOption(QStringLiteral("mmsi"), QStringLiteral("Own MMSI."),
                                        QStringLiteral("n"));
    const QCommandLineOption shipsOption(QStringLiteral("ships"),
                                         QStringLiteral("Up to eight ship MMSIs, comma-separated."),
                                         QStringLiteral("a,b,..."));
    const QCommandLineOption pacedOption(QStringLiteral("paced"),
                                         QStringLiteral("Read no faster than 19200 baud."));
    const QCommandLineOption linkOption(QStringLiteral("link"),
                                        QStringLiteral("Symlink to the port, removed at exit."),
                                        QStringLiteral("path"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"),
                                           QStringLiteral("Print every sentence and frame."));
    parser.addOptions(
        {olderOption, mmsiOption, shipsOption, pacedOption, linkOption, verboseOption});
    // Handles --help and unknown options by printing a message and ending the process, so the code
    // below sees only options that parsed.
    parser.process(app);

    BeaconSimulator beacon;
    if (parser.isSet(olderOption))
        beacon.setGeneration(BeaconSimulator::Generation::Older);
    if (parser.isSet(mmsiOption))
        beacon.setOwnMmsi(parser.value(mmsiOption));
    if (parser.isSet(shipsOption)) {
        // Empty parts are kept, so position decides the slot: "244123456,,211000999" fills slots 0
        // and 2 and leaves slot 1 empty.
        const QStringList list = parser.value(shipsOption).split(QLatin1Char(','));
        // Must precede the copy loop, which uses the list position as an index into the slots
        // without checking it.
        if (list.size() > BeaconSimulator::ShipSlots) {
            err() << "At most " << BeaconSimulator::ShipSlots << " ships.\n";
            return 2;
        }
        BeaconSimulator::Ships ships;
        for (qsizetype i = 0; i < list.size(); ++i)
            ships[static_cast<size_t>(i)] = list[i].trimmed();
        beacon.setShips(ships);
    }
    beacon.setPaced(parser.isSet(pacedOption));

    if (parser.isSet(verboseOption)) {
        QObject::connect(
            &beacon, &BeaconSimulator::sentenceReceived, &app,
            [](const QByteArray& sentence) { out() << "<- " << sentence << Qt::endl; });
        QObject::connect(&beacon, &BeaconSimulator::frameReceived, &app,
                         [](const QByteArray& keyword, const QByteArray& payload) {
                             out() << "<- " << keyword << " (" << payload.size() << " bytes)"
                                   << Qt::endl;
                         });
    }
    QObject::connect(&beacon, &BeaconSimulator::hungUp, &app, &QCoreApplication::quit);

    if (!installSignalHandlers()) {
        err() << "Cannot install signal handlers.\n";
        return 1;
    }
    // The pipe has to exist by now. A signal that arrives before exec() isn't lost: its byte waits
    // in the pipe and the notifier fires once the loop runs. The byte is never read back, since
    // one activation already ends the loop.
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

    if (!beacon.start()) {
        err() << "Cannot open a pseudo-terminal: " << beacon.errorString() << '\n';
        return 1;
    }

    const QString link = parser.value(linkOption);
    // Empty when --link wasn't given, in which case no link is made or removed.
    if (!link.isEmpty()) {
        // An old link from an earlier run is replaced; anything else at that path is kept.
        const QFileInfo existing(link);
        // True for a dangling link too, which is what a killed run leaves behind. QFile::link()
        // doesn't overwrite, so a regular file at this path leads to the error below.
        if (existing.isSymLink())
            QFile::remove(link);
        if (!QFile::link(beacon.portName(), link)) {
            err() << "Cannot create the link " << link << '\n';
            return 1;
        }
    }

    // Printed only after the port is open and any link is in place, and flushed at once, so a
    // script waiting for this line can connect straight away.
    out() << "Beacon simulator on " << beacon.portName() << Qt::endl;
    const int status = QCoreApplication::exec();

    // Signals and a hang-up both end the loop through quit(), so each reaches this cleanup and
    // exits with status 0.
    if (!link.isEmpty())
        QFile::remove(link);
    return status;
}
