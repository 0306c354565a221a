#pragma once
// Ctrl+C (and SIGTERM): noticed, never fatal. The command that runs finishes what must not be
// cut off (the port is drained and closed), tells the user what state the beacon may be in,
// and ends with exit code 130.

namespace Interrupt {

// Installs the handlers; the first Ctrl+C only raises the flag.
void install();
bool requested();
// Forgets a request (tests, and a command that has dealt with it).
void clear();
// Raises the flag as Ctrl+C would.
void request();

} // namespace Interrupt
