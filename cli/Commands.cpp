/*
 * Turns a command name into an object the caller owns and starts, except for the port list, which
 * is printed here straight away. Each command keeps references to the options and the console, not
 * copies, so both must outlive it.
 */
#include "cli/Commands.h"

#include "cli/AdminCommands.h"
#include "cli/FleetRun.h"
#include "cli/RecordCommand.h"
#include "cli/ScanCommands.h"
#include "cli/UpdateCommands.h"

#include "serial/PortList.h"

#include <QCoreApplication>

int runPorts(Console& console)
{
    // The same list as the port dialog's: device paths on Linux, "COMn" on Windows.
    const QList<PortEntry> ports = PortList::machinePorts();
    for (const PortEntry& port : ports) {
        // Three tab-separated columns on every line: a dash fills an empty one, so a port with
        // nothing but its name reads "COM3", "-", "-" and a script can still split at the tabs.
        console.result(QStringLiteral("%1\t%2\t%3")
                           .arg(port.name,
                                port.description.isEmpty() ? QStringLiteral("-") : port.description,
                                port.usbIds.isEmpty() ? QStringLiteral("-") : port.usbIds));
    }
    // Finding no port is not an error: the notice goes to stderr and the code is still Done.
    if (ports.isEmpty())
        console.message(QCoreApplication::translate("CommandLine", "No serial ports found."));
    return ExitCode::Done;
}

std::unique_ptr<Command> createCommand(const QString& name, const CliOptions& options,
                                       Console& console)
{
    // Names match exactly, case included: "Read" falls through to null.
    if (name == QLatin1String("read"))
        return std::make_unique<ReadCommand>(options, console);
    if (name == QLatin1String("write"))
        return std::make_unique<WriteCommand>(options, console);
    if (name == QLatin1String("update"))
        return std::make_unique<UpdateCommand>(options, console);
    if (name == QLatin1String("dk-update"))
        return std::make_unique<DkUpdateCommand>(options, console);
    if (name == QLatin1String("device-info"))
        return std::make_unique<DeviceInfoCommand>(options, console);
    if (name == QLatin1String("config-write"))
        return std::make_unique<ConfigWriteCommand>(options, console);
    if (name == QLatin1String("fleet"))
        return std::make_unique<FleetRun>(options, console);
    if (name == QLatin1String("record"))
        return std::make_unique<RecordCommand>(options, console);
    return nullptr;
}
