#include "model/min_sec.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "console/fatal.h"
#include "support/program_end.h"

namespace velmora {
namespace {

using testing::FatalMessage;

TEST(MinSec, TextShowsSecondsInTwoDigitsWhenTheyAreACountOfSeconds) {
  struct Case {
    MinSec Time;
    std::string Text;
  };
  const Case cases[] = {
      {{6, 5}, "6:05"},  {{49, 40}, "49:40"}, {{0, 0}, "0:00"},       {{-3, 5}, "-3:05"},
      {{1, 75}, "1:75"}, {{0, 2.5f}, "0:2.5"}, {{199.79f, 0}, "199.79:00"}, {{1, -5}, "1:-5"},
      // Either side of the padding's edge: ten seconds take no leading zero.
      {{1, 9}, "1:09"},  {{1, 10}, "1:10"},  {{5, 59}, "5:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(MinSecText(c.Time), c.Text);
}

TEST(MinSec, ASumBeyondSinglePrecisionEndsWithOverflow) {
  const float largest = std::numeric_limits<float>::max();
  struct Case {
    MinSec A;
    MinSec B;
  };
  // Minutes past the range on either side, and seconds past it.
  const Case cases[] = {
      {{largest, 0}, {largest, 0}},
      {{0, largest}, {0, largest}},
      {{-largest, 0}, {-largest, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FatalMessage([&] { AddMinSec(c.A, c.B); }), "Overflow") << c.A.Minutes << ":" << c.A.Seconds;
  }
  // At the edge but inside the range the sum is taken.
  EXPECT_EQ(AddMinSec({largest, 0}, {0, 30}), (MinSec{largest, 30}));
}

}  // namespace
}  // namespace velmora
