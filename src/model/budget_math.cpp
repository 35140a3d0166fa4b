#include "model/budget_math.h"

#include <cmath>

#include "console/fatal.h"

namespace velmora {
namespace {

constexpr double kHundredths = 100;
constexpr double kMinutesPerHour = 60;

// The quotient cut down to hundredths: the whole part of (numerator x 100 /
// divisor), over 100. The order of the steps is part of the result.
double HundredthsOf(double numerator, double divisor) {
  return std::floor(numerator * kHundredths / divisor) / kHundredths;
}

}  // namespace

std::optional<float> PaidMinutesOf(float money, float rate) {
  if (rate == 0) return std::nullopt;
  const auto hours = StoredValue(HundredthsOf(money, rate));
  if (!hours) return std::nullopt;
  return StoredValue(std::floor(double{*hours} * kMinutesPerHour * kHundredths) / kHundredths);
}

std::optional<float> MonthlyBudgetOf(const BudgetAmounts& a) {
  if (a.FreeHours == 0) return PaidMinutesOf(a.Payment, a.Rate);
  const auto paid_money = StoredValue(double{a.Payment} - double{a.Fee});
  if (!paid_money) return std::nullopt;
  const auto paid_minutes = PaidMinutesOf(*paid_money, a.Rate);
  if (!paid_minutes) return std::nullopt;
  const auto free_minutes = StoredValue(double{a.FreeHours} * kMinutesPerHour);
  if (!free_minutes) return std::nullopt;
  return StoredValue(double{*paid_minutes} + double{*free_minutes});
}

float MonthlyBudget(float payment, float fee, float rate, float free_hours) {
  if (rate == 0) FatalError(ErrorKind::DivisionByZero);
  const auto minutes = MonthlyBudgetOf({payment, fee, rate, free_hours});
  if (!minutes) FatalError(ErrorKind::Overflow);
  return *minutes;
}

MinSec DailyBudgetOf(float monthly_minutes, float days_in_month) {
  // A monthly budget within the single range over at least one day stays
  // within it at every step, so these roundings cannot overflow.
  const float daily = static_cast<float>(HundredthsOf(monthly_minutes, days_in_month));
  const float minutes = static_cast<float>(std::floor(double{daily}));
  const float seconds = static_cast<float>((double{daily} - double{minutes}) * kSecondsPerMinute);
  return {minutes, static_cast<float>(std::floor(double{seconds}))};
}

void ComputeDailyBudget(BbsRecord& record, float days_in_month) {
  record.DailyBudget = DailyBudgetOf(record.MonthlyBudgetMinutes, days_in_month);
}

}  // namespace velmora
