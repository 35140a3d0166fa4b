/*
 * Checks the figures drawn from a BBS record and the log entries that feed them. CumulativeBudget
 * adds up the daily budget to a given day, and StandingOf sets that and the monthly budget against
 * TotalOnline, in seconds. StoreTimedCall and StoreLogEntry are what make TotalOnline grow, while
 * LoggedTimeRule sorts a time into kept or refused.
 */
#include "model/month_figures.h"

#include <gtest/gtest.h>

#include "model/log_entry.h"

namespace velmora {
namespace {

BbsRecord WithDailyBudget(MinSec daily, float monthly) {
  BbsRecord r;
  r.DailyBudget = daily;
  r.MonthlyBudgetMinutes = monthly;
  return r;
}

// The chart's cumulative cells, worked out by hand: seconds carried once a
// day, and a negative budget counted up from its rounded-down minutes.
TEST(MonthFigures, CumulativeBudgetIsTheChartsCell) {
  struct Case {
    MinSec Daily;
    int Day;
    MinSec Cumulative;
  };
  // For example, 0:59 a day runs 0:59, 1:58, 2:57, and 31 days of 6:26 are 186 minutes and 806
  // seconds, or 199:26.
  const Case cases[] = {
      {{12, 30}, 0, {0, 0}},   {{12, 30}, 1, {12, 30}},  {{12, 30}, 2, {25, 0}},   {{12, 30}, 15, {187, 30}},
      {{12, 30}, 30, {375, 0}}, {{6, 26}, 31, {199, 26}}, {{-3, 5}, 2, {-6, 10}},  {{0, 59}, 3, {2, 57}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CumulativeBudget(WithDailyBudget(c.Daily, 0), c.Day), c.Cumulative) << c.Day;
  }
}

TEST(MonthFigures, StandingIsTheBudgetLessTheOnLineTotal) {
  BbsRecord r = WithDailyBudget({6, 26}, 199.79f);  // 10 at 3 an hour, 31 days
  r.TotalOnline = {25, 40};
  const MonthStanding early = StandingOf(r, 5, 31, true);
  // 1930 less 1540 leaves 390 seconds.
  EXPECT_DOUBLE_EQ(early.LeftSoFar, (32 * 60 + 10) - (25 * 60 + 40));  // 5 x 6:26 = 32:10
  // The tolerance is needed because the record holds 199.79 as a single, which is not quite the
  // double used here.
  EXPECT_NEAR(early.LeftOfMonth, 199.79 * 60 - (25 * 60 + 40), 1e-3);
  // Forecast may be empty, so it is tested before it is dereferenced.
  ASSERT_TRUE(early.Forecast);
  EXPECT_DOUBLE_EQ(*early.Forecast, (25 * 60 + 40) / 5.0 * 31);  // 159:08.8, under 199:47.4
  EXPECT_FALSE(early.ForecastOver());

  r.TotalOnline = {60, 0};
  const MonthStanding over = StandingOf(r, 5, 31, true);
  EXPECT_DOUBLE_EQ(over.LeftSoFar, (32 * 60 + 10) - 3600.0);  // over: below 0
  EXPECT_TRUE(over.ForecastOver());                           // 372 minutes
  EXPECT_FALSE(StandingOf(r, 31, 31, false).Forecast);
}

TEST(MonthFigures, TheRostersMonthIsTodaysByNameAndYearNumber) {
  Roster roster;
  roster.MonthName = "March";
  // The leading space does not matter, since the year is compared as a number.
  roster.YearText = " 1995";
  EXPECT_TRUE(IsRosterMonth(roster, {1995, 3, 31}));
  EXPECT_FALSE(IsRosterMonth(roster, {1995, 4, 1}));
  EXPECT_FALSE(IsRosterMonth(roster, {1994, 3, 1}));
  roster.MonthName = "Marchy";  // no month of the table
  EXPECT_FALSE(IsRosterMonth(roster, {1995, 3, 1}));
}

TEST(LogEntry, ATimedCallGrowsItsDayAndTheTotal) {
  BbsRecord r;
  r.TotalOnline = {25, 40};
  StoreTimedCall(r, 5, {0, 50});
  // The day goes from 0:50 to 2:05, the total from 26:30 to 27:45.
  StoreTimedCall(r, 5, {1, 15});  // 50 + 15 seconds carry a minute, in the day and in the total
  EXPECT_EQ(r.DayLog[5], (MinSec{2, 5}));
  EXPECT_EQ(r.TotalOnline, (MinSec{27, 45}));
  EXPECT_EQ(r.DayTotal[5], (MinSec{27, 45}));
  // The total still grows by the whole 1:00; the day's replaced 2:05 is not taken off it.
  StoreLogEntry(r, 5, {1, 0});  // the chart's entry replaces the day
  EXPECT_EQ(r.DayLog[5], (MinSec{1, 0}));
  EXPECT_EQ(r.TotalOnline, (MinSec{28, 45}));
}

TEST(LogEntry, TheCommandsStoreWholeMinutesToTheMostAndSecondsBelowSixty) {
  struct Case {
    MinSec Time;
    TimeRule Rule;
  };
  // A negative part is reported ahead of a fraction, as -1:2.5 shows.
  const Case cases[] = {
      {{0, 0}, TimeRule::Kept},          {{9999, 59}, TimeRule::Kept},
      {{10000, 0}, TimeRule::MinutesPastMost}, {{1, 60}, TimeRule::SecondsPast59},
      {{1, 99}, TimeRule::SecondsPast59}, {{0, -5}, TimeRule::Negative},
      {{-30, 0}, TimeRule::Negative},     {{3, 4.5f}, TimeRule::Fraction},
      {{0.5f, 0}, TimeRule::Fraction},    {{-1, 2.5f}, TimeRule::Negative},
  };
  for (const Case& c : cases) EXPECT_EQ(LoggedTimeRule(c.Time), c.Rule) << c.Time.Minutes << ":" << c.Time.Seconds;
}

}  // namespace
}  // namespace velmora
