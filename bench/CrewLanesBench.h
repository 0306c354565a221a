#pragma once
// A crew station's lanes at once, each a 19200-baud line to a simulated beacon: seconds per
// beacon over the whole crew, next to the floor (one beacon's floor divided by the lanes), and
// the share of one CPU the tool used meanwhile, the simulated beacons and lines (on threads of
// their own) apart.
//
// Each beacon's floor is what its protocol allows at best: the fixed waits of the way into the
// bootloader (1000 ms and 800 ms) when the lane updates the firmware, the Load's and the Save's
// timers and pauses, and the wire time at 1920 bytes/s of everything that had to travel while
// nothing else could: every request and answer, frame and bootloader answer, but not a write
// (it travels during the pause after it) nor the reset and the beacon's announcement (during
// the 800 ms).

#include <QString>

struct CrewLanesFigures {
    bool ran = false;        // every beacon got its row, and every row is OK
    bool met = false;        // the ratio meets its target
    double toolCpuShare = 0; // of one core
};

// Prints its rows. `updateFile`: the firmware every beacon gets first (empty: none).
CrewLanesFigures runCrewLanesBench(int lanes, int beaconsPerLane, const QString& updateFile,
                                   qsizetype imageSize);
