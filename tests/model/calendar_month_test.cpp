#include "model/calendar_month.h"

#include <gtest/gtest.h>

#include "model/month_figures.h"

namespace velmora {
namespace {

TEST(CalendarMonth, OnlyTheTwelveMonthsWithAFourDigitYear) {
  struct Case {
    const char* Month;
    const char* Year;
    std::optional<CalendarMonth> Calendar;
  };
  const Case cases[] = {
      {"January", "1994", CalendarMonth{1994, 1}},
      {"December", " 1994", CalendarMonth{1994, 12}},  // as the roll-over writes the year
      {"May", "0042", CalendarMonth{42, 5}},
      {"Sept", "1994", std::nullopt},
      {"january", "1994", std::nullopt},
      {"March", "94", std::nullopt},
      {"March", "19940", std::nullopt},
      {"March", "", std::nullopt},
      {"March", "19 4", std::nullopt},
      {"March", "-994", std::nullopt},
      {"March", "1E3", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalendarMonthOf(c.Month, c.Year), c.Calendar) << c.Month << " '" << c.Year << "'";
  }
}

TEST(CalendarMonth, IsoTextsAndTheDaysTheCalendarHas) {
  EXPECT_EQ(MonthIsoText({1994, 1}), "1994-01");
  EXPECT_EQ(DateIsoText({1994, 1}, 5), "1994-01-05");
  EXPECT_EQ(DateIsoText({1994, 12}, 31), "1994-12-31");
  EXPECT_EQ(DateIsoText({1996, 2}, 29), "1996-02-29");
  EXPECT_EQ(DateIsoText({2000, 2}, 29), "2000-02-29");
  // The program's own leap rule counts 1900 in; the calendar does not.
  EXPECT_EQ(DateIsoText({1900, 2}, 29), std::nullopt);
  EXPECT_EQ(DateIsoText({1994, 4}, 31), std::nullopt);
  EXPECT_EQ(DateIsoText({1994, 4}, 0), std::nullopt);
}

// The chart's worked example: a daily budget of 12:30 adds up to 25:00 on
// day 2 (the seconds carry a minute), 187:30 on day 15, 375:00 on day 30.
TEST(MonthFigures, CumulativeBudgetIsTheChartsSecondColumn) {
  BbsRecord record;
  record.DailyBudget = {12, 30};
  EXPECT_EQ(CumulativeBudget(record, 0), (MinSec{0, 0}));
  EXPECT_EQ(CumulativeBudget(record, 1), (MinSec{12, 30}));
  EXPECT_EQ(CumulativeBudget(record, 2), (MinSec{25, 0}));
  EXPECT_EQ(CumulativeBudget(record, 15), (MinSec{187, 30}));
  EXPECT_EQ(CumulativeBudget(record, 30), (MinSec{375, 0}));
}

}  // namespace
}  // namespace velmora
