#pragma once
// orvalo-cli's command line read against the commands' declarations (Commands.h): the help of
// the program and of each command, the options of the command taken into CliOptions, and the
// arguments refused with the reason before anything runs.

#include "cli/CliContext.h"

#include <QStringList>

struct CommandDeclaration;

struct CommandLine {
    // The command to run, with `options`; null when the program ends here, with `exitCode`:
    // the help or the version printed, or the arguments refused (the reason printed).
    const CommandDeclaration* command = nullptr;
    CliOptions options;
    int exitCode = ExitCode::Done;

    // `commandName` is the program's first argument that is not "--lang", `arguments` the
    // program's arguments with "--lang" taken out (LanguageOption); `plain` prints the help and
    // the refusals.
    static CommandLine read(const QString& commandName, QStringList arguments, Console& plain);
};

// Tells why the arguments are refused, and where the help is: ExitCode::BadInput.
int refuseArguments(Console& console, const QString& reason);
