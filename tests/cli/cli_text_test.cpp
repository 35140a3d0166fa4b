#include "cli/cli_text.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(CliText, TimesAreReadAsTheChartReadsThem) {
  struct Case {
    std::string Text;
    std::optional<MinSec> Time;
  };
  const Case cases[] = {
      {"25:40", MinSec{25, 40}},   {"25,40", MinSec{25, 40}},     {" 5 : 3.5 ", MinSec{5, 3.5f}},
      {"1 2:3", MinSec{12, 3}},    {"-1:0", MinSec{-1, 0}},       {"0:75", MinSec{0, 75}},
      {"1E1:0", MinSec{10, 0}},    {"+2:+3", MinSec{2, 3}},       {"25", std::nullopt},
      {"", std::nullopt},          {":", std::nullopt},           {"-:5", std::nullopt},
      {"5:x", std::nullopt},       {"5x:1", std::nullopt},        {"5:1:1", std::nullopt},
      {"5,1,1", std::nullopt},     {"5:1,1", std::nullopt},       {"1E39:0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTimeArgument(c.Text), c.Time) << "'" << c.Text << "'";
}

TEST(CliText, DaysAreWholeNumbersOneToThirtyOne) {
  EXPECT_EQ(ParseDayArgument("1"), 1);
  EXPECT_EQ(ParseDayArgument("09"), 9);
  EXPECT_EQ(ParseDayArgument("31"), 31);
  for (const char* bad : {"0", "32", "00", "100", "", " 5", "5 ", "+5", "5.0", "&H5"}) {
    EXPECT_EQ(ParseDayArgument(bad), std::nullopt) << "'" << bad << "'";
  }
}

TEST(CliText, RowsLoseTheirTrailingBlanksAndShowPcGlyphs) {
  EXPECT_EQ(ShownRow("  1    6: 26   "), "  1    6: 26");
  EXPECT_EQ(ShownRow(std::string(80, ' ')), "");
  EXPECT_EQ(ShownRow("A\x01\x1B"), "A\xE2\x98\xBA\xE2\x86\x90");  // no control character reaches the output
}

}  // namespace
}  // namespace velmora
