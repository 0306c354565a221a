#pragma once
// The commands of orvalo-cli: one registry of their declarations (CommandDeclaration), in the
// order the help lists them. A command on a beacon is an object in the event loop (see Command)
// that ends the program with its exit code (see ExitCode); "ports" and "history" run on their
// own.

#include "cli/Command.h"
#include "cli/CommandDeclaration.h"

#include <memory>

// Every command, in the order of the help.
const QList<const CommandDeclaration*>& commandDeclarations();
// The command called `name`; null for none.
const CommandDeclaration* findCommand(const QString& name);
