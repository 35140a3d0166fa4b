/*
 * Stores times in a record's days and names the first rule that a time breaks.
 */
#include "model/log_entry.h"

#include <cmath>

namespace velmora {

void StoreLogEntry(BbsRecord& record, int day, MinSec logged) {
  record.DayLog[day] = logged;
  record.TotalOnline = AddMinSec(record.TotalOnline, logged);
  record.DayTotal[day] = record.TotalOnline;
}

void StoreTimedCall(BbsRecord& record, int day, MinSec call) {
  const MinSec day_so_far = record.DayLog[day];
  // This overwrites the day's time, so the old value is read beforehand and the sum written
  // afterwards. The on-line total grows by the call alone, without counting the earlier time
  // twice.
  StoreLogEntry(record, day, call);
  record.DayLog[day] = AddMinSec(day_so_far, call);
}

TimeRule LoggedTimeRule(MinSec time) {
  if (time.Minutes < 0 || time.Seconds < 0) return TimeRule::Negative;
  if (std::floor(time.Minutes) != time.Minutes || std::floor(time.Seconds) != time.Seconds) return TimeRule::Fraction;
  if (time.Seconds >= kSecondsPerMinute) return TimeRule::SecondsPast59;
  if (time.Minutes > kMostLoggedMinutes) return TimeRule::MinutesPastMost;
  return TimeRule::Kept;
}

}  // namespace velmora
