// Where a board stands in its month: the budget accumulated day by day as
// the chart adds it up, what is left of it, and the month's end at the pace
// so far. The chart's cumulative column and the commands' figures come from
// the same rule, so they agree to the cell.
#pragma once

#include <optional>

#include "console/device.h"
#include "model/bbs_record.h"
#include "model/roster.h"

namespace velmora {

// The daily budget added up for days 1 to `day` with AddMinSec, one day at a
// time: the chart's cumulative budget cell of that day. `day` 0 gives 0:00.
MinSec CumulativeBudget(const BbsRecord& record, int day);

// A time as a number of seconds: minutes x 60 + seconds (so -3:05, the
// minutes rounded down and the seconds counted up from them, is -175).
double SecondsOf(MinSec time);

// Whether the roster's month and year are those of `date`.
bool IsRosterMonth(const Roster& roster, CalendarDate date);

struct MonthStanding {
  double LeftSoFar = 0;             // seconds; below 0 when over
  double LeftOfMonth = 0;           // seconds; below 0 when over
  std::optional<double> Forecast;   // seconds on-line at the month's end
  double MonthlyBudget = 0;         // seconds
  bool ForecastOver() const { return Forecast && *Forecast > MonthlyBudget; }
};

// The standing of a board after `days_elapsed` days of its month of
// `days_in_month` days: the budget through that day less the on-line total,
// the monthly budget less the on-line total, and, when `with_forecast`, the
// on-line total / days elapsed x days in the month.
MonthStanding StandingOf(const BbsRecord& record, int days_elapsed, int days_in_month, bool with_forecast);

}  // namespace velmora
