/*
 * Checks how the command line turns typed times and days into values, and figures into text.
 * Parsing is tested through optionals, where an empty one means the argument is refused. The
 * output tests compare whole strings, so a change of one blank in a column or of one colour code
 * fails them. The list test builds its boards in memory and touches no data folder.
 */
#include "cli/cli_text.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(CliText, TimesAreReadAsTheChartReadsThem) {
  struct Case {
    std::string Text;
    std::optional<MinSec> Time;
  };
  // One colon or one comma parts minutes from seconds, and blanks inside a number drop out, so "1
  // 2:3" is 12:03. Range is not judged here: 0:75 and -1:0 parse, and `log` refuses such times
  // itself. 1E39 is refused because it overflows a single-precision float.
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
  // Digits alone are taken: a leading zero passes in "09", but a sign, blank, fraction or &H
  // prefix does not.
  for (const char* bad : {"0", "32", "00", "100", "", " 5", "5 ", "+5", "5.0", "&H5"}) {
    EXPECT_EQ(ParseDayArgument(bad), std::nullopt) << "'" << bad << "'";
  }
}

TEST(CliText, RowsLoseTheirTrailingBlanksAndShowPcGlyphs) {
  EXPECT_EQ(ShownRow("  1    6: 26   "), "  1    6: 26");
  EXPECT_EQ(ShownRow(std::string(80, ' ')), "");
  EXPECT_EQ(ShownRow("A\x01\x1B"), "A\xE2\x98\xBA\xE2\x86\x90");  // no control character reaches the output
}

TEST(CliText, SignedTimesToTheNearestSecond) {
  struct Case {
    double Seconds;
    std::string Text;
  };
  // Rounding comes before the split into minutes and seconds, so 59.5 carries to 1:00 and -0.4
  // becomes 0:00 without a sign. Minutes never turn into hours.
  const Case cases[] = {
      {0, "0:00"},        {59.4, "0:59"},       {59.5, "1:00"},          {1540, "25:40"},
      {-175, "-2:55"},    {-0.4, "0:00"},       {-0.6, "-0:01"},         {11987.4, "199:47"},
      {600000, "10000:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(SignedTimeText(c.Seconds), c.Text) << c.Seconds;
}

// A board under budget, one over it on both counts, and one whose record
// cannot be read, on day 10 of a 31-day month; then the same in colour.
TEST(CliText, ListShowsWhatIsLeftAndTheForecast) {
  Roster roster;
  roster.MonthName = "January";
  roster.YearText = "1994";
  BbsRecord under;
  // 199.79 minutes are 11987.4 seconds; less 25:40 (1540) that leaves 10447.4, shown as 174:07.
  under.MonthlyBudgetMinutes = 199.79f;
  under.DailyBudget = {6, 26};
  under.TotalOnline = {25, 40};
  BbsRecord over = under;
  over.TotalOnline = {70, 0};
  const std::vector<ListedBoard> boards = {{"DRAGON", under}, {"KNIGHT", over}, {"WIZARD", std::nullopt}};
  const ListedDays day_ten{31, true, 10};
  // Through day 10: 64:20 of budget. Forecasts: 25:40 / 10 x 31 = 79:34,
  // 70:00 / 10 x 31 = 217:00, over 199.79 minutes.
  EXPECT_EQ(ListText(roster, boards, day_ten, false),
            "January, 1994: day 10 of 31\n"
            "BBS       Minutes/month     Daily   On-line  Left now  Left month  Forecast\n"
            "DRAGON           199.79      6:26     25:40     38:40      174:07     79:34\n"
            "KNIGHT           199.79      6:26     70:00     -5:40      129:47   +217:00\n"
            "WIZARD    record file unreadable\n");
  const std::string coloured = ListText(roster, boards, day_ten, true);
  // The padding stays outside the colour codes, which keeps the columns aligned. The positive
  // 129:47 between the two red figures stays plain.
  EXPECT_NE(coloured.find("    \x1b[31m-5:40\x1b[39m      129:47   \x1b[31m+217:00\x1b[39m\n"), std::string::npos)
      << coloured;
  EXPECT_NE(coloured.find("     38:40      174:07     79:34\n"), std::string::npos) << coloured;

  // Another month: the whole month counts, and there is no forecast.
  EXPECT_EQ(ListText(roster, {{"KNIGHT", over}}, ListedDays{31, false, 0}, true),
            "January, 1994\n"
            "BBS       Minutes/month     Daily   On-line  Left now  Left month\n"
            "KNIGHT           199.79      6:26     70:00    129:26      129:47\n");
}

}  // namespace
}  // namespace velmora
