/*
 * Prints the serial ports, or with --probe runs a PortsProbe instead. The plain list is finished
 * before run() returns and needs no event loop; the probe works inside one, and the loop's exit
 * code, passed through eventLoopEnded(), becomes the command's result.
 */
#include "cli/PortsCommand.h"

#include "cli/CommandOptions.h"
#include "cli/Interrupt.h"
#include "cli/PortsProbe.h"
#include "serial/PortList.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// The list at once: device, description and USB ids, tab-separated.
int runPorts(Console& console)
{
    // The same list as the port dialog's: device paths on Linux, "COMn" on Windows.
    const QList<PortEntry> ports = PortList::machinePorts();
    for (const PortEntry& port : ports) {
        // The three-argument arg() fills all places in one pass, so a description containing "%3"
        // is printed as it stands.
        console.result(QStringLiteral("%1\t%2\t%3")
                           .arg(port.name,
                                port.description.isEmpty() ? QStringLiteral("-") : port.description,
                                port.usbIds.isEmpty() ? QStringLiteral("-") : port.usbIds));
    }
    // An empty list still ends with ExitCode::Done; the notice goes through message(), not
    // result().
    if (ports.isEmpty())
        console.message(QCoreApplication::translate("CommandLine", "No serial ports found."));
    return ExitCode::Done;
}

int run(CommandRunContext& context)
{
    if (!context.options.probe)
        return runPorts(context.console);
    PortsProbe probe(context.console);
    QObject::connect(&context.interrupt, &Interrupt::interrupted, QCoreApplication::instance(),
                     [] { QCoreApplication::exit(ExitCode::Interrupted); });
    // Deferred until exec() runs: QCoreApplication::exit() has no effect before that, so an exit
    // requested during start() would be lost and the loop would keep waiting.
    QTimer::singleShot(0, &probe, &PortsProbe::start);
    return context.eventLoopEnded(QCoreApplication::exec());
}

} // namespace

namespace PortsCommand {

const CommandDeclaration& declaration()
{
    static const OptionDeclaration probe{
        .names = {QStringLiteral("probe")},
        .help = QT_TRANSLATE_NOOP("CommandLine",
                                  "Ask every port at once whether a beacon answers (its own "
                                  "MMSI only; nothing is written)."),
        .target = &CliOptions::probe,
    };
    static const CommandDeclaration command{
        .name = QStringLiteral("ports"),
        .description = QT_TRANSLATE_NOOP("CommandLine", "lists the serial ports"),
        .synopsis = QStringLiteral("[--probe]"),
        .options = {OptionUse::optional(probe)},
        .run = &run,
    };
    return command;
}

} // namespace PortsCommand
