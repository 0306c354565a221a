#pragma once
// The options every command of orvalo-cli takes, and those that several commands share; an
// option only one command takes is declared with that command.

#include "cli/CommandDeclaration.h"

namespace CommandOptions {

// --help, --verbose, --timeout, --database and --lang, in the order of every command's help.
const QList<const OptionDeclaration*>& everyCommand();
// --help: the program shows the command's help instead of running it.
const OptionDeclaration& help();

// Shared by several commands.
const OptionDeclaration& port();
const OptionDeclaration& json();
const OptionDeclaration& force();
// A command that takes it may ask for the admin password (Command::admitted()).
const OptionDeclaration& adminPasswordFile();
const OptionDeclaration& shipsFile();
const OptionDeclaration& serial();
// The update file after the options of update and dk-update.
const ArgumentDeclaration& updateFile();

} // namespace CommandOptions
