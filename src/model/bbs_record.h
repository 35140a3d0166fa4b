// The one BBS record in memory: its budget figures and its month of logged
// on-line time. It does not know which BBS it belongs to; every load or save
// names the slot whose file it uses.
#pragma once

#include <array>

namespace velmora {

inline constexpr int kMaxDays = 31;

// A time as whole minutes and seconds, each a single-precision number.
struct MinSec {
  float Minutes = 0;
  float Seconds = 0;
  bool operator==(const MinSec&) const = default;
};

struct BbsRecord {
  MinSec TotalOnline;
  MinSec DailyBudget;
  float MonthlyBudgetMinutes = 0;
  std::array<MinSec, kMaxDays + 1> DayLog{};    // index 1-31; 0 unused
  std::array<MinSec, kMaxDays + 1> DayTotal{};  // index 1-31; 0 unused
  bool operator==(const BbsRecord&) const = default;
};

}  // namespace velmora
