/*
 * Empties a record's budget figures and days, holding day indexes within 1 to 31.
 */
#include "model/bbs_record.h"

#include <algorithm>
#include <cmath>

namespace velmora {

int DayCount(float days_in_month) {
  const float whole = std::nearbyint(days_in_month);
  // The negated test also catches NaN, which compares false and must not reach the cast to int.
  if (!(whole >= 0)) return 0;
  return static_cast<int>(std::min(whole, static_cast<float>(kMaxDays)));
}

void ClearDays(BbsRecord& record, int from, int to) {
  for (int d = std::max(from, 1); d <= std::min(to, kMaxDays); ++d) {
    record.DayLog[d] = {};
    record.DayTotal[d] = {};
  }
}

void ClearBbsRecord(BbsRecord& record, float days_in_month) {
  record.TotalOnline = {};
  record.DailyBudget = {};
  record.MonthlyBudgetMinutes = 0;
  ClearDays(record, 1, DayCount(days_in_month));
}

}  // namespace velmora
