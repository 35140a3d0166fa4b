/*
 * Feeds typed lines to the month and year entry and checks the screen and the session it leaves.
 * The tests queue keys on the scripted device and then run the entry until it returns or the keys
 * give out, so false from Run means that it was still waiting for input. A line is read as two
 * items, a month code and a year text. A bad code brings up a message and, after a key, a fresh
 * screen.
 */
#include "screens/month_year_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "support/program_fixture.h"

namespace velmora {
namespace {

const std::string kRow8 = "(Note:It's best to start at the first day of a month. If it is not the first";
const std::string kRow9 = "of a month, enter the next month and start your budgeting then.";
const std::string kRow11 = "Current Month,Year (J,F,M,A,MY,JN,JU,AU,S,O,N,D),(YYYY)";
const std::string kRow12 = "Example: January,1993 = J,1993; August,1993= AU,1993";

// `top` written from column 1 over `row`, as the error rows are.
std::string Over(std::string row, const std::string& top) {
  // Padding first keeps the replacement inside the row when `top` is the longer one. JUNE's
  // 31-character message over row 11 gives "Your entry, JUNE, is not
  // valid.JN,JU,AU,S,O,N,D),(YYYY)": the old text still shows from column 32.
  row.resize(std::max(row.size(), top.size()), ' ');
  row.replace(0, top.size(), top);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

class MonthYearEntryTest : public testing::ProgramFixture {
 protected:
  bool Run() {
    return RunUntilKeysEnd([&] { MonthYearEntry(Session); });
  }
};

TEST_F(MonthYearEntryTest, DrawsItsRowsAndAsksBehindTheExample) {
  // Text already on the screen has to be gone afterwards, so the entry must clear before it draws.
  Console.PrintText("left over", Ending::StayOnLine);
  ASSERT_FALSE(Run());
  EXPECT_EQ(ScreenText(Console.Screen),
            std::string(7, '\n') + kRow8 + "\n" + kRow9 + "\n\n" + kRow11 + "\n" + kRow12 + "?\n" +
                std::string(13, '\n'));
  // The note's second row ends in a blank of its own.
  EXPECT_EQ(Row(9).substr(0, 64), kRow9 + " ");
  // Row 12 has 52 characters, the question mark takes column 53 and a blank column 54, so typing
  // starts at 55.
  EXPECT_EQ(Console.Screen.Cursor, (Pos{12, 55}));
}

TEST_F(MonthYearEntryTest, AValidCodeSetsTheMonthAndTheYearAsTyped) {
  struct Case {
    const char* Line;
    const char* Month;
    const char* Year;
  };
  // Codes match in either case and blanks around an item are dropped. The year is free text:
  // letters, nothing at all and a quoted comma are all taken.
  const Case cases[] = {
      {"j,1993", "January", "1993"}, {"my,1993", "May", "1993"},   {"D,abc", "December", "abc"},
      {"au , 1993", "August", "1993"}, {"Jn,", "June", ""},       {"s,\"19,94\"", "September", "19,94"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    Device.TypeLine(c.Line);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Session.Roster.MonthName, c.Month);
    EXPECT_EQ(Session.Roster.YearText, c.Year);
    // The line end after Enter leaves the cursor below the typed line.
    EXPECT_EQ(Console.Screen.Cursor, (Pos{13, 1}));
  }
}

TEST_F(MonthYearEntryTest, AnInvalidCodeIsShownUpperCasedOverRowsElevenToThirteen) {
  Session.Roster.MonthName = "March";
  Device.TypeLine("june,1994");
  ASSERT_FALSE(Run());
  EXPECT_EQ(Line(11), Over(kRow11, "Your entry, JUNE, is not valid."));
  EXPECT_EQ(Line(12), Over(kRow12 + "? june,1994", "Please enter 'J,F,M,A,MY,JN,JU,AU,S,O,N, or D'."));
  EXPECT_EQ(Line(13), "To continue, press any key.");
  EXPECT_EQ(Console.Screen.Cursor, (Pos{14, 1}));
  // The year is kept from every line read; the month only from a valid one.
  EXPECT_EQ(Session.Roster.YearText, "1994");
  EXPECT_EQ(Session.Roster.MonthName, "March");
}

TEST_F(MonthYearEntryTest, AfterAKeyTheScreenComesBackAfresh) {
  Device.TypeLine("MA,1993");
  // This key answers the wait under the message; the script then ends at the redrawn prompt.
  Device.Type(" ");
  ASSERT_FALSE(Run());
  EXPECT_EQ(Line(11), kRow11);
  EXPECT_EQ(Line(12), kRow12 + "?");
  EXPECT_EQ(Line(13), "");

  Device.TypeLine("M Y,1995");  // a code with a blank inside is no code
  Device.Type("x");
  Device.TypeLine("f,1996");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Session.Roster.MonthName, "February");
  EXPECT_EQ(Session.Roster.YearText, "1996");
}

TEST_F(MonthYearEntryTest, ALineWithoutTwoItemsIsTypedAgain) {
  // One item and three items are both turned back, so the valid J in these lines does not end the
  // entry.
  Device.TypeLine("J");
  Device.TypeLine("J,1993,1");
  Device.TypeLine("O,2001");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Line(14), "Redo from start");
  EXPECT_EQ(Session.Roster.MonthName, "October");
  EXPECT_EQ(Session.Roster.YearText, "2001");
}

}  // namespace
}  // namespace velmora
