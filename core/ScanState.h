#pragma once
// Where a request scan stands: the items still pending, the one being worked on and how often
// it has been sent, and whether the scan writes and has met no difference so far.

#include "core/ScanItemSet.h"

struct ScanState {
    ScanItemSet pending;                  // items still unanswered
    ScanItem item = ScanItem::NotStarted; // the item being worked on; NoneLeft when none is left
    int tries = 0;
    bool finished = false;
    bool writing = false; // write sentences are sent and answers compared with them
    bool success = false; // no difference and no failure met so far
};
