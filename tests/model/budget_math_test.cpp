#include "model/budget_math.h"

#include <gtest/gtest.h>

#include <limits>

#include "console/fatal.h"

namespace velmora {
namespace {

struct Example {
  BudgetAmounts Amounts;
  float Days;
  float Monthly;  // as the single the formula stores
  MinSec Daily;
};

// The figures are the singles nearest the decimals a user sees: 199.79 is
// stored as the single nearest 199.79, and the test compares exactly.
const Example kWorkedExamples[] = {
    {{10, 0, 3, 0}, 31, 199.79f, {6, 26}},
    {{5, 0, 2, 0}, 28, 150, {5, 20}},
    {{20, 5, 2, 0}, 30, 600, {20, 0}},
    {{20, 5, 2, 3}, 30, 630, {21, 0}},
    {{25, 10, 1.5f, 5}, 28, 900, {32, 8}},
    {{12.5f, 2.5f, 0.5f, 2.5f}, 29, 1350, {46, 32}},
    {{5, 10, 2, 1}, 31, -90, {-3, 5}},
};

TEST(BudgetMath, WorkedExamplesGiveTheirExactFigures) {
  for (const Example& e : kWorkedExamples) {
    const BudgetAmounts& a = e.Amounts;
    SCOPED_TRACE(testing::Message() << a.Payment << "," << a.Fee << "," << a.Rate << ","
                                    << a.FreeHours << " over " << e.Days);
    const float monthly = MonthlyBudget(a.Payment, a.Fee, a.Rate, a.FreeHours);
    EXPECT_EQ(monthly, e.Monthly);
    EXPECT_EQ(MonthlyBudgetOf(a), e.Monthly);
    EXPECT_EQ(DailyBudgetOf(monthly, e.Days), e.Daily);
  }
}

TEST(BudgetMath, StoredRoundingsChangeTheResult) {
  // Without the stored paid hours (3.33 held as the single just below it)
  // the budget would be 199.8; the stored daily budget just below 5.35 gives
  // 20 seconds, not 21.
  EXPECT_NE(MonthlyBudget(10, 0, 3, 0), 199.8f);
  EXPECT_EQ(DailyBudgetOf(150, 28), (MinSec{5, 20}));
}

TEST(BudgetMath, OneMonthlyBudgetOverEachMonthLength) {
  const float monthly = MonthlyBudget(10, 0, 3, 0);
  const struct {
    float Days;
    MinSec Daily;
  } cases[] = {{31, {6, 26}}, {30, {6, 39}}, {29, {6, 52}}, {28, {7, 7}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Days);
    EXPECT_EQ(DailyBudgetOf(monthly, c.Days), c.Daily);
  }
}

TEST(BudgetMath, FreeHoursComparedWithZeroExactly) {
  // 0.001 free hours already subtracts the fee and adds 0.06 free minutes.
  EXPECT_EQ(MonthlyBudget(20, 5, 2, 0), 600);
  EXPECT_EQ(MonthlyBudget(20, 5, 2, 0.001f), 450.06f);
  EXPECT_EQ(MonthlyBudget(20, 5, 2, -0.0f), 600);
}

TEST(BudgetMath, RateZeroAndOverflowGiveNoBudget) {
  const float big = std::numeric_limits<float>::max();
  EXPECT_EQ(PaidMinutesOf(10, 0), std::nullopt);
  EXPECT_EQ(MonthlyBudgetOf({10, 0, 0, 0}), std::nullopt);
  EXPECT_EQ(MonthlyBudgetOf({10, 0, -0.0f, 5}), std::nullopt);
  EXPECT_EQ(MonthlyBudgetOf({1e30f, 0, 1e-10f, 0}), std::nullopt);  // the paid hours
  EXPECT_EQ(MonthlyBudgetOf({1e37f, 0, 1, 0}), std::nullopt);       // the paid minutes
  EXPECT_EQ(MonthlyBudgetOf({big, -big, 1, 1}), std::nullopt);      // payment less fee
  EXPECT_EQ(MonthlyBudgetOf({0, 0, 1, big}), std::nullopt);         // the free minutes
  EXPECT_EQ(MonthlyBudgetOf({3e36f, 0, 1, 3e36f}), std::nullopt);   // paid plus free
  EXPECT_TRUE(MonthlyBudgetOf({1e36f, 0, 1, 0}).has_value());
  EXPECT_TRUE(MonthlyBudgetOf({-1e36f, 0, 1, 0}).has_value());
  EXPECT_THROW(MonthlyBudget(10, 0, 0, 0), ProgramEnd);
  EXPECT_THROW(MonthlyBudget(1e37f, 0, 1, 0), ProgramEnd);
}

TEST(BudgetMath, StoredValueRoundsToNearestSingleUpToTheEdge) {
  const double max = std::numeric_limits<float>::max();
  EXPECT_EQ(StoredValue(3.33), 3.33f);
  EXPECT_EQ(StoredValue(max + 0x1p102), std::numeric_limits<float>::max());
  EXPECT_EQ(StoredValue(max + 0x1p103), std::nullopt);
  EXPECT_EQ(StoredValue(-max - 0x1p103), std::nullopt);
  EXPECT_EQ(StoredValue(1e300), std::nullopt);
}

TEST(BudgetMath, DailyBudgetStaysInRangeForTheLargestMonthlyBudget) {
  const float big = std::numeric_limits<float>::max();
  const MinSec daily = DailyBudgetOf(big, 28);
  EXPECT_GT(daily.Minutes, 1e37f);
  EXPECT_LT(daily.Seconds, 60);
  EXPECT_LT(DailyBudgetOf(-big, 31).Minutes, -1e37f);
}

}  // namespace
}  // namespace velmora
