#pragma once
// Where the demo update file lies, so the update window's file dialog can start there.

#include "demo/DemoFirmware.h"

#include <QString>

// The folder holding the demo update file: <prefix>/share/orvalo/demo beside the program's
// <prefix>/bin when installed, demo beside the program on Windows, or the build tree's
// share/orvalo/demo when run from a build.
// Empty when no copy is found.
QString demoUpdateFileDirectory();

// The demo update file itself; empty when no copy is found.
QString demoUpdateFilePath();
