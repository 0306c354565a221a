#pragma once
// The jobs the commands are made of, each run to its end in the event loop: a request scan
// (Load, Save, DK-Update) and a firmware update. Both stop cleanly on Ctrl+C or when the
// adapter goes away; the update also when the bootloader stops answering.

#include "cli/BeaconLine.h"
#include "core/BootloaderSession.h"
#include "core/ConfigSession.h"
#include "core/MmsiScan.h"

#include <functional>

class Prompts;

enum class JobEnd { Finished, Refused, NoAnswer, Interrupted, Lost };

struct ScanRun {
    JobEnd end = JobEnd::Finished;
    MmsiScan::Outcome outcome = MmsiScan::Outcome::NoAnswer;
};

// Binds the scan to the line, calls `start` (false: the scan refused to start), and waits for
// the scan's end.
ScanRun runScan(BeaconLine& line, MmsiScan& scan, const std::function<bool()>& start);

struct UpdateRun {
    JobEnd end = JobEnd::Finished;
    BootloaderSession::Outcome outcome = BootloaderSession::Outcome::Failed;
};

// A firmware update with `file` on the line, with its progress on stderr. A waiting step that
// gets no answer for `timeoutMs` ends it (NoAnswer); every end other than the session's own
// leaves the port drained and closed.
UpdateRun runUpdate(BeaconLine& line, Console& console, Prompts& prompts, const QString& file,
                    int timeoutMs);

enum class DeviceRead { Read, Incomplete, NoAnswer, Interrupted };

// The device information: the reset that makes the beacon announce itself, then its
// device-information sentence (at most `timeoutMs` later), taken by `session`.
DeviceRead readDeviceInformation(BeaconLine& line, ConfigSession& session, Console& console,
                                 int timeoutMs);
