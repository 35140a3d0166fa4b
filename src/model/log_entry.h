// A call logged on a day of the month, as the chart's logging loop and the
// command line both store it.
#pragma once

#include "model/bbs_record.h"

namespace velmora {

// The day's time replaced, the on-line total grown by it, and the day's
// running total set to the new on-line total. `day` is 1 to 31.
void StoreLogEntry(BbsRecord& record, int day, MinSec logged);

}  // namespace velmora
