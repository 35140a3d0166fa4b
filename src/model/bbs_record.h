// A BBS's record: its budget figures and its month of logged on-line time.
// It does not know which BBS it belongs to; its file is named by whoever
// loads or saves it.
#pragma once

#include <array>

#include "model/min_sec.h"

namespace velmora {

inline constexpr int kMaxDays = 31;

struct BbsRecord {
  MinSec TotalOnline;
  MinSec DailyBudget;
  float MonthlyBudgetMinutes = 0;
  std::array<MinSec, kMaxDays + 1> DayLog{};    // index 1-31; 0 unused
  std::array<MinSec, kMaxDays + 1> DayTotal{};  // index 1-31; 0 unused
  bool operator==(const BbsRecord&) const = default;
};

// DaysInMonth as a day count: the nearest whole number, ties to even, and
// never beyond the day tables.
int DayCount(float days_in_month);

// The log and the running totals of days `from` to `to` emptied.
void ClearDays(BbsRecord& record, int from, int to);

// The budget figures, the on-line total and the month's days emptied.
void ClearBbsRecord(BbsRecord& record, float days_in_month);

}  // namespace velmora
