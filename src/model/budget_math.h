// The budget arithmetic: double precision, rounded to single precision at
// every stored step. The roundings are part of the result: 10 paid at 3 an
// hour buys 199.79 minutes, not 199.8, because the paid hours are kept as
// the single just below 3.33.
#pragma once

#include <optional>

#include "model/bbs_record.h"
#include "model/single_precision.h"

namespace velmora {

// The four amounts of a set-up: maximum payment, monthly fee, hourly rate
// and free hours per month.
struct BudgetAmounts {
  float Payment = 0;
  float Fee = 0;
  float Rate = 0;
  float FreeHours = 0;
};

// The minutes that `money` buys at `rate` an hour, cut down to hundredths
// of a minute (the paid hours first cut down to hundredths of an hour).
// Nothing when the rate is 0 or a stored step overflows.
std::optional<float> PaidMinutesOf(float money, float rate);

// The monthly budget in minutes. With no free hours the fee plays no part;
// with free hours the fee comes off the payment and the free minutes are
// added. Nothing when the rate is 0 or a stored step overflows.
std::optional<float> MonthlyBudgetOf(const BudgetAmounts& amounts);

// MonthlyBudgetOf for amounts known to fit; a rate of 0 or an overflow ends
// the program.
float MonthlyBudget(float payment, float fee, float rate, float free_hours);

// The daily budget: whole minutes (rounded down, so below zero for a
// negative budget) and whole seconds 0-59, from the monthly budget cut down
// to hundredths of a minute a day.
MinSec DailyBudgetOf(float monthly_minutes, float days_in_month);

// The record's daily budget from its monthly budget and the month's days.
void ComputeDailyBudget(BbsRecord& record, float days_in_month);

}  // namespace velmora
