#pragma once
// Four lanes of a crew station at once, each a 19200-baud line to a simulated beacon, five
// beacons a lane: seconds per beacon over the whole crew, next to the floor (one beacon's
// floor divided by the lanes), and the share of one CPU the process used meanwhile.

// Prints its rows; false when the target is missed or the crew did not finish.
bool runCrewLanesBench(int lanes, int beaconsPerLane);
