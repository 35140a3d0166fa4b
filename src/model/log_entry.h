// A call logged on a day of the month, as the chart's logging loop and the
// command line both store it.
#pragma once

#include "model/bbs_record.h"

namespace velmora {

// The day's time replaced, the on-line total grown by it, and the day's
// running total set to the new on-line total. `day` is 1 to 31.
void StoreLogEntry(BbsRecord& record, int day, MinSec logged);

// A timed call added to its day: the day's time grows by the call (so it
// holds the day's total of calls), and the on-line total and the day's
// running total as StoreLogEntry sets them. `day` is 1 to 31.
void StoreTimedCall(BbsRecord& record, int day, MinSec call);

// What the commands store as a day's time, unlike the chart's prompts,
// which take any two numbers: whole minutes 0 to kMostLoggedMinutes and
// whole seconds 0 to 59. A larger day no longer fits the chart's cells,
// and a negative one would lower the total.
inline constexpr float kMostLoggedMinutes = 9999;

enum class TimeRule { Kept, Negative, Fraction, SecondsPast59, MinutesPastMost };

TimeRule LoggedTimeRule(MinSec time);

}  // namespace velmora
