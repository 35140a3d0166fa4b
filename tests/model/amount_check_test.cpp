/*
 * Checks the judgement passed on each budget amount as it is entered, in the order payment, fee,
 * rate, free hours. Each row gives the amounts so far and names the last one typed; CheckAmount
 * must answer with that amount's problem or none.
 */
#include <gtest/gtest.h>

#include <limits>

#include "screens/setup_prompts.h"

namespace velmora {
namespace {

TEST(AmountCheck, EachAmountIsJudgedWithTheOnesBeforeIt) {
  const float big = std::numeric_limits<float>::max();
  struct Case {
    BudgetAmounts Typed;
    Amount Last;
    AmountProblem Problem;
  };
  // Amounts after the last one typed are not judged: a zero rate is no problem while the fee is
  // being entered. A negative rate passes, but -0.0 counts as zero. 1e30 over a rate of 1e-10
  // would be 1e40, more than a float can hold.
  const Case cases[] = {
      {{big, 0, 0, 0}, Amount::Payment, AmountProblem::None},
      {{10, 5, 0, 0}, Amount::Fee, AmountProblem::None},
      {{big, -big, 0, 0}, Amount::Fee, AmountProblem::TooLarge},
      {{10, 0, 3, 0}, Amount::Rate, AmountProblem::None},
      {{10, 0, 0, 0}, Amount::Rate, AmountProblem::ZeroRate},
      {{10, 0, -0.0f, 0}, Amount::Rate, AmountProblem::ZeroRate},
      {{10, 0, -2, 0}, Amount::Rate, AmountProblem::None},
      {{1e30f, 0, 1e-10f, 0}, Amount::Rate, AmountProblem::TooLarge},
      // The payment alone fits, the payment less the fee does not.
      {{1, -1e37f, 1, 0}, Amount::Rate, AmountProblem::TooLarge},
      {{10, 0, 3, 2}, Amount::FreeHours, AmountProblem::None},
      {{0, 0, 1, big}, Amount::FreeHours, AmountProblem::TooLarge},
      {{3e36f, 0, 1, 3e36f}, Amount::FreeHours, AmountProblem::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Typed.Payment << "," << c.Typed.Fee << "," << c.Typed.Rate << ","
                                    << c.Typed.FreeHours << " last " << static_cast<int>(c.Last));
    EXPECT_EQ(CheckAmount(c.Typed, c.Last), c.Problem);
  }
}

}  // namespace
}  // namespace velmora
