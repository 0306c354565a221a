#pragma once
// The service record of one crew beacon, from what its lane read and did: its own MMSI, the
// firmware it runs now, the ships it holds now (the crew's list when the write was verified,
// otherwise what it held before) and the jobs of its turn at the station.

#include "crew/CrewRow.h"
#include "record/ServiceRecord.h"

ServiceRecord crewServiceRecord(const CrewRow& row);
