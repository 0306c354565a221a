#include "cli/Commands.h"

#include "cli/AdminCommands.h"
#include "cli/FleetRun.h"
#include "cli/RecordCommand.h"
#include "cli/ScanCommands.h"
#include "cli/UpdateCommands.h"

#include <QCoreApplication>
#include <QSerialPortInfo>

int runPorts(Console& console)
{
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports) {
        QString usb;
        if (port.hasVendorIdentifier() && port.hasProductIdentifier())
            usb = QStringLiteral("%1:%2")
                      .arg(port.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                      .arg(port.productIdentifier(), 4, 16, QLatin1Char('0'));
        console.result(
            QStringLiteral("%1\t%2\t%3")
                .arg(port.systemLocation(),
                     port.description().isEmpty() ? QStringLiteral("-") : port.description(),
                     usb.isEmpty() ? QStringLiteral("-") : usb));
    }
    if (ports.isEmpty())
        console.message(QCoreApplication::translate("CommandLine", "No serial ports found."));
    return ExitCode::Done;
}

std::unique_ptr<Command> createCommand(const QString& name, const CliOptions& options,
                                       Console& console)
{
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
