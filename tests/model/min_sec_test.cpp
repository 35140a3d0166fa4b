#include "model/min_sec.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(MinSec, TextShowsSecondsInTwoDigitsWhenTheyAreACountOfSeconds) {
  struct Case {
    MinSec Time;
    std::string Text;
  };
  const Case cases[] = {
      {{6, 5}, "6:05"},  {{49, 40}, "49:40"}, {{0, 0}, "0:00"},       {{-3, 5}, "-3:05"},
      {{1, 75}, "1:75"}, {{0, 2.5f}, "0:2.5"}, {{199.79f, 0}, "199.79:00"}, {{1, -5}, "1:-5"},
  };
  for (const Case& c : cases) EXPECT_EQ(MinSecText(c.Time), c.Text);
}

}  // namespace
}  // namespace velmora
