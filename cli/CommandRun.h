#pragma once
// The run of a command on a beacon (a Command): the program's one history recorder serves it,
// Ctrl+C reaches it as an event, and with "--port auto" it is made once the port is known. It
// ends the event loop with its exit code.

#include "cli/CommandDeclaration.h"

int runCommand(CommandRunContext& context);
