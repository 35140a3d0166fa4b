/*
 * Works out a board's standing from its record: the daily budget is summed as minutes and seconds
 * first, then turned into seconds for the subtractions.
 */
#include "model/month_figures.h"

#include "console/number_read.h"
#include "model/month_table.h"

namespace velmora {

MinSec CumulativeBudget(const BbsRecord& record, int day) {
  MinSec cumulative;
  // Adding day by day repeats each carry and rounding: 1:40 a day gives 1:40, 3:20, then 5:00 on
  // day 3.
  for (int d = 1; d <= day; ++d) cumulative = AddMinSec(cumulative, record.DailyBudget);
  return cumulative;
}

double SecondsOf(MinSec time) {
  return static_cast<double>(time.Minutes) * kSecondsPerMinute + static_cast<double>(time.Seconds);
}

bool IsRosterMonth(const Roster& roster, CalendarDate date) {
  const int month = MonthIndex(roster.MonthName);
  return month >= 0 && month + 1 == date.Month && NumberValue(roster.YearText) == static_cast<float>(date.Year);
}

MonthStanding StandingOf(const BbsRecord& record, int days_elapsed, int days_in_month, bool with_forecast) {
  MonthStanding standing;
  const double online = SecondsOf(record.TotalOnline);
  standing.MonthlyBudget = static_cast<double>(record.MonthlyBudgetMinutes) * kSecondsPerMinute;
  standing.LeftSoFar = SecondsOf(CumulativeBudget(record, days_elapsed)) - online;
  standing.LeftOfMonth = standing.MonthlyBudget - online;
  // With 0 days elapsed the forecast stays empty, which avoids dividing by zero; 36000 seconds
  // after 10 of 30 days forecasts 108000.
  if (with_forecast && days_elapsed > 0) standing.Forecast = online / days_elapsed * days_in_month;
  return standing;
}

}  // namespace velmora
