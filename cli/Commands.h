#pragma once
// The commands of orvalo-cli; each returns its exit code (see ExitCode).

#include "cli/CliContext.h"

int runPorts(const CliOptions& options, Console& console);
int runRead(const CliOptions& options, Console& console);
int runWrite(const CliOptions& options, Console& console);
int runUpdate(const CliOptions& options, Console& console);
int runDkUpdate(const CliOptions& options, Console& console);
int runDeviceInfo(const CliOptions& options, Console& console);
int runConfigWrite(const CliOptions& options, Console& console);
int runFleet(const CliOptions& options, Console& console);
int runRecord(const CliOptions& options, Console& console);
