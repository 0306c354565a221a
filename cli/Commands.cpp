#include "cli/Commands.h"

#include "cli/AdminCommands.h"
#include "cli/FleetRun.h"
#include "cli/HistoryCommand.h"
#include "cli/PortsCommand.h"
#include "cli/RecordCommand.h"
#include "cli/ScanCommands.h"
#include "cli/UpdateCommands.h"

const QList<const CommandDeclaration*>& commandDeclarations()
{
    static const QList<const CommandDeclaration*> commands{
        &PortsCommand::declaration(),       &ReadCommand::declaration(),
        &WriteCommand::declaration(),       &UpdateCommand::declaration(),
        &DkUpdateCommand::declaration(),    &DeviceInfoCommand::declaration(),
        &ConfigWriteCommand::declaration(), &FleetRun::declaration(),
        &RecordCommand::declaration(),      &HistoryCommand::declaration(),
    };
    return commands;
}

const CommandDeclaration* findCommand(const QString& name)
{
    for (const CommandDeclaration* command : commandDeclarations()) {
        if (command->name == name)
            return command;
    }
    return nullptr;
}
