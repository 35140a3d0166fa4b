#pragma once

#include "screens/session.h"

namespace velmora {

// One entry in the record: the day's time replaced, the running total grown
// by it, and the day's total set to the new running total. `day` is 1 to
// 31. The logging loop and the command line's `log` both store through it.
void StoreLogEntry(BbsRecord& record, int day, MinSec logged);

// Takes day and time entries on the open chart until "end"; then saves.
Next LogOnlineTime(Session& session);

}  // namespace velmora
