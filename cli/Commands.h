#pragma once
// The commands of orvalo-cli. "ports" answers at once; every other command is an object in the
// event loop (see Command) that ends the program with its exit code (see ExitCode).

#include "cli/Command.h"

#include <memory>

int runPorts(Console& console);

// The command called `name`, for these options; null for "ports" and unknown names.
std::unique_ptr<Command> createCommand(const QString& name, const CliOptions& options,
                                       Console& console);
