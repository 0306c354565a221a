#pragma once
// What a scan item sends. An empty body means nothing is sent for the item.

#include "codec/Sentences.h"
#include "jobs/ScanItem.h"

#include <QString>

// The request that reads the item back:
//   OwnMmsi, DkReadOwnMmsi, DkWriteOwnMmsi   "PQXY,GET,MMSI"
//   ShipSlot0..7                            "PQXY,GET,NSHID,k" indexed, "PQXY,GET,NSHID" older
//   ShipListClear                           "PQXY,SET,NSHID,0" older, nothing indexed
QString scanRequestBody(ScanItem item, ShipDialect dialect);
// The sentence that writes the item from `identity`: the own MMSI for OwnMmsi and
// DkWriteOwnMmsi, a slot for ShipSlotk, the clear-list body for ShipListClear.
QString scanWriteBody(ScanItem item, const BeaconIdentity& identity, ShipDialect dialect);
