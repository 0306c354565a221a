#pragma once
// ports: the machine's serial ports, one a line; with --probe each followed by who answered on
// it (PortsProbe).

#include "cli/CommandDeclaration.h"

namespace PortsCommand {

const CommandDeclaration& declaration();

} // namespace PortsCommand
