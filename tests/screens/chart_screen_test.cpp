/*
 * Checks the month chart from its arithmetic up to the finished screen. The first tests call the
 * plain helpers for adding times, placing days and building label rows. The ChartScreen tests then
 * draw a whole month and read single cells back by row and column. Those that call DrawMonthChart
 * directly must first set the roster, the current slot and the record in the session; those that
 * go through OpenBoardChart write a record file and let it fill the slot and the record.
 */
#include "screens/chart_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart_test_util.h"
#include "screens/chart_geometry.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::RecordTextOf;
using chart_test::Piece;

struct AddCase {
  MinSec A, B, Sum;
};

// Minutes and seconds are added separately, then 60 seconds are exchanged for one minute at most
// once. So 25:40 + 10:35 is first 35:75 and then 36:15, while 1:100 + 2:30 stops at 4:70.
TEST(AddMinSec, CarriesOneMinuteAtMostWhenTheSecondsReachSixty) {
  const AddCase cases[] = {
      {{12, 30}, {12, 30}, {25, 0}},    // exactly 60 carries
      {{25, 40}, {10, 35}, {36, 15}},
      {{36, 15}, {5, 45}, {42, 0}},
      {{0, 59}, {0, 0}, {0, 59}},
      {{1, 100}, {2, 30}, {4, 70}},     // one carry only, even when 120 and more
      {{5, -10}, {0, -10}, {5, -20}},   // no carry down for negative seconds
      {{-3, 5}, {-3, 5}, {-6, 10}},
      {{0, 30.5f}, {0, 29.5f}, {1, 0}},
  };
  for (const AddCase& c : cases) {
    EXPECT_EQ(AddMinSec(c.A, c.B), c.Sum) << c.A.Minutes << ":" << c.A.Seconds << " + " << c.B.Minutes << ":"
                                          << c.B.Seconds;
  }
}

// Days 1 to 15 stand on row day + 4 and later days on row day - 11, so 15 lands on 19 and 16 is
// back on 5. Day 31 is alone on row 20. The right half's log column lies 40 columns after the
// left's.
TEST(DayRow, PutsDaysOneToFifteenLeftAndTheRestRight) {
  const std::pair<int, int> cases[] = {{1, 5}, {14, 18}, {15, 19}, {16, 5}, {17, 6}, {30, 19}, {31, 20}};
  for (auto [day, row] : cases) EXPECT_EQ(DayRow(day), row) << "day " << day;
  EXPECT_EQ(HalfOf(15).DayLog.Column, 25);
  EXPECT_EQ(HalfOf(16).DayLog.Column, 65);
}

// The label rows 18 to 20, by the month's length.
struct LabelCase {
  int Days;
  // Label rows from index 13 on, which is screen row 18, since index 0 is drawn on row 5. The
  // number of entries also fixes the expected row count: 16 for 31 days, 15 for the shorter
  // months.
  std::vector<std::string> LastRows;
};

TEST(LabelRows, EndByTheMonthsLength) {
  const std::string row18 = " 14                                      29                              ";
  const std::string row19 = " 15                                      30                              ";
  const std::string row20 = "                                         31                              ";
  // A row without a right-hand day ends straight after its left label, with no trailing blanks.
  // That is " 15" for 29 days, and both last rows for 28.
  const LabelCase cases[] = {
      {31, {row18, row19, row20}},
      {30, {row18, row19}},
      {29, {row18, " 15"}},
      {28, {" 14", " 15"}},
  };
  for (const LabelCase& c : cases) {
    ASSERT_EQ(LabelRowCount(c.Days), 13 + static_cast<int>(c.LastRows.size())) << c.Days;
    // Trailing blanks count in these comparisons, and the first row has more of them than the
    // others.
    EXPECT_EQ(LabelRowText(c.Days, 0), "  1                                      16                                    ");
    EXPECT_EQ(LabelRowText(c.Days, 1), "  2                                      17                              ");
    EXPECT_EQ(LabelRowText(c.Days, 9), " 10                                      25                              ");
    EXPECT_EQ(LabelRowText(c.Days, 12), " 13                                      28                              ");
    for (std::size_t i = 0; i < c.LastRows.size(); ++i) {
      EXPECT_EQ(LabelRowText(c.Days, 13 + static_cast<int>(i)), c.LastRows[i]) << c.Days << " days, row " << 18 + i;
    }
  }
}

class ChartScreen : public testing::ProgramFixture {
 protected:
  // Rows and columns count from 1. Unlike Line, this keeps trailing blanks, so a test can also
  // check the blank that ends a cell.
  std::string CellAt(int row, int col, std::size_t length) const { return Piece(Console.Screen, row, col, length); }
};

TEST_F(ChartScreen, DrawsTheHeadingHeadersAndLabels) {
  UseRoster({"ALPHA", "BRAVO"}, "April", "1994");
  Session.CurrentSlot = 2;
  DrawMonthChart(Session);

  // The date starts in column 65 whatever the length of the name: 35 blanks, 5 letters and 24
  // blanks come before it.
  EXPECT_EQ(Line(1), std::string(35, ' ') + "BRAVO" + std::string(24, ' ') + "April, 1994");
  EXPECT_EQ(Line(2), "     Daily     Total    Time    Total        Daily     Total    Time      Total");
  EXPECT_EQ(Line(3), "Date BudgTime Budgtime On-line On-Line  Date BudgTime BudgTime On-line On-line");
  EXPECT_EQ(Line(4), "~~~~ ~~~~~~~~ ~~~~~~~~ ~~~~~~~ ~~~~~~~~ ~~~~ ~~~~~~~~ ~~~~~~~~ ~~~~~~~ ~~~~~~~~");
  EXPECT_EQ(CellAt(5, 1, 3), "  1");
  EXPECT_EQ(CellAt(5, 41, 3), " 16");
  EXPECT_EQ(CellAt(19, 1, 3), " 15");
  EXPECT_EQ(Line(20), "");
  EXPECT_EQ(Console.Screen.Cursor, (Pos{20, 1}));  // under the last cell, day 30 on row 19
}

TEST_F(ChartScreen, HeadingEndingInColumnEightyLeavesTheRowsBelowInPlace) {
  // The fifth digit makes the date 16 characters long, so from column 65 it fills the row exactly
  // to column 80. If the full row and the line end each moved the cursor down, the headers would
  // land on row 3 instead of row 2.
  UseRoster({"ALPHA"}, "September", "19934");
  Session.CurrentSlot = 1;
  DrawMonthChart(Session);

  EXPECT_EQ(CellAt(1, 65, 16), "September, 19934");
  EXPECT_EQ(Line(2), "     Daily     Total    Time    Total        Daily     Total    Time      Total");
  EXPECT_EQ(CellAt(5, 1, 3), "  1");
  EXPECT_EQ(CellAt(5, 6, 7), "  0: 0 ");
}

// A 28-day February: the labels 14 and 15 in columns 2-3, and nothing on
// the right half of rows 18 and 19.
TEST_F(ChartScreen, TwentyEightDayFebruaryHasNoRightHalfOnRowsEighteenAndNineteen) {
  UseRoster({"ALPHA"}, "February", "1993");
  Session.CurrentSlot = 1;
  // Not zero, so that the budget cells checked below cannot be mistaken for those of an empty
  // record.
  Session.Record.DailyBudget = {5, 20};
  DrawMonthChart(Session);

  EXPECT_EQ(CellAt(18, 1, 3), " 14");
  EXPECT_EQ(CellAt(19, 1, 3), " 15");
  // substr counts from 0, so this is columns 41 to 80, the whole right half.
  EXPECT_EQ(RowText(Console.Screen, 18).substr(40), std::string(40, ' '));
  EXPECT_EQ(RowText(Console.Screen, 19).substr(40), std::string(40, ' '));
  EXPECT_EQ(CellAt(17, 41, 3), " 28");
  EXPECT_EQ(CellAt(17, 46, 8), "  5: 20 ");
  EXPECT_EQ(CellAt(19, 6, 8), "  5: 20 ");
  EXPECT_EQ(Line(20), "");
}

TEST_F(ChartScreen, LeapYearFebruaryAndThirtyOneDayMonths) {
  UseRoster({"ALPHA"}, "February", "1996");
  Session.CurrentSlot = 1;
  DrawMonthChart(Session);
  // Day 15 has no neighbour on its row, because day 29, the last of the month, stands one row
  // higher.
  EXPECT_EQ(Line(19), " 15    0: 0      0: 0    0: 0     0: 0");
  EXPECT_EQ(CellAt(18, 41, 3), " 29");
  EXPECT_EQ(CellAt(18, 46, 7), "  0: 0 ");
  EXPECT_EQ(Line(20), "");

  UseRoster({"ALPHA"}, "January", "1994");
  DrawMonthChart(Session);
  EXPECT_EQ(Line(20), std::string(41, ' ') + "31    0: 0      0: 0    0: 0     0: 0");
  // One row lower than after a 30-day month, since the last cell drawn is day 31 on row 20.
  EXPECT_EQ(Console.Screen.Cursor, (Pos{21, 1}));
}

// The worked example, from a record file written by hand.
TEST_F(ChartScreen, WorkedExampleFromARecordFile) {
  UseRoster({"ALPHA"}, "April", "1994");
  BbsRecord record;
  record.TotalOnline = {36, 15};
  record.DailyBudget = {12, 30};
  // Agrees with the daily budget: 30 days of 12:30 make 375 minutes, the sum the chart must reach
  // on day 30.
  record.MonthlyBudgetMinutes = 375;
  record.DayLog[1] = {25, 40};
  record.DayTotal[1] = {25, 40};
  record.DayLog[2] = {10, 35};
  record.DayTotal[2] = {36, 15};
  Dir.Write("ALPHA", RecordTextOf(record, 30));

  EXPECT_FALSE(RunUntilKeysEnd([&] { OpenBoardChart(Session, 1); }));  // waits at the day prompt
  EXPECT_EQ(Session.CurrentSlot, 1);
  // Compares the whole record, so a value lost or shifted while the file is read fails here,
  // before the cells are looked at.
  EXPECT_EQ(Session.Record, record);

  struct Row {
    int Day;
    const char* Budget;
    const char* Cumulative;
    const char* Log;
    const char* Total;
  };
  // The cumulative budget grows by 12:30 a day and carries at 60 seconds, so day 2 shows 25:0. It
  // runs on from the left half into the right: 187:30 on day 15, 200:0 on day 16. The online total
  // does not run on; from day 3 it shows the record's own 0:0.
  const Row rows[] = {
      {1, " 12: 30 ", "  12: 30 ", "25: 40 ", " 25: 40 "},  {2, " 12: 30 ", "  25: 0 ", "10: 35 ", " 36: 15 "},
      {3, " 12: 30 ", "  37: 30 ", " 0: 0 ", "  0: 0 "},    {15, " 12: 30 ", " 187: 30 ", " 0: 0 ", "  0: 0 "},
      {16, " 12: 30 ", " 200: 0 ", " 0: 0 ", "  0: 0 "},    {30, " 12: 30 ", " 375: 0 ", " 0: 0 ", "  0: 0 "},
  };
  for (const Row& r : rows) {
    const HalfColumns& half = HalfOf(r.Day);
    const int row = DayRow(r.Day);
    // The length of the expected text sets how many columns are compared, so its padding is part
    // of the check.
    EXPECT_EQ(CellAt(row, half.DailyBudget.Column, std::strlen(r.Budget)), r.Budget) << "day " << r.Day;
    EXPECT_EQ(CellAt(row, half.CumulativeBudget.Column, std::strlen(r.Cumulative)), r.Cumulative) << "day " << r.Day;
    EXPECT_EQ(CellAt(row, half.DayLog.Column, std::strlen(r.Log)), r.Log) << "day " << r.Day;
    EXPECT_EQ(CellAt(row, half.DayTotal.Column, std::strlen(r.Total)), r.Total) << "day " << r.Day;
  }
  EXPECT_EQ(Line(5), "  1   12: 30    12: 30  25: 40   25: 40  16   12: 30   200: 0    0: 0     0: 0");
  EXPECT_EQ(Line(20), "");
  EXPECT_EQ(Line(23), "When done, type 'end'.");
  EXPECT_EQ(Line(24), "Enter day of the month?");
  std::string grey_on_black;
  for (int col = 1; col <= kColumns; ++col) grey_on_black += "70";
  EXPECT_EQ(Colours(5), grey_on_black);
}

TEST_F(ChartScreen, APrintRunShowsThePrintPromptsUnderTheChart) {
  UseRoster({"ALPHA"}, "April", "1994");
  Dir.Write("ALPHA", RecordTextOf(BbsRecord{}, 30));
  Session.Print.On = true;
  Device.Type("k");
  Device.Type("n");
  Next next = Next::End;
  ASSERT_TRUE(RunUntilKeysEnd([&] { next = OpenBoardChart(Session, 1); }));
  EXPECT_EQ(next, Next::MenuTop);
  // The print prompt must already be in the first frame, on the row where an ordinary run has its
  // "When done" line.
  EXPECT_EQ(RowText(Device.Frames.front(), 23).substr(0, 50), "Be sure your printer is ON, then press SHIFT PRTSC");
  EXPECT_EQ(chart_test::Piece(Console.Screen, 5, 6, 7), "  0: 0 ");
  EXPECT_EQ(Dir.Files(), std::vector<std::string>{"ALPHA"});  // nothing saved
}

// Minutes too wide for their field are printed in full behind a % sign. The fields are 3 wide for
// the daily budget, 4 for the cumulative budget, 2 for the log and 3 for the total. So 1000
// overflows the first but fits the second, and -123 overflows because its sign takes a place.
TEST_F(ChartScreen, TooWideMinutesTakeTheOverflowForm) {
  UseRoster({"ALPHA"}, "April", "1994");
  Session.CurrentSlot = 1;
  Session.Record.DailyBudget = {1000, 0};
  Session.Record.DayLog[1] = {100, 5};
  Session.Record.DayTotal[1] = {-123, 0};
  DrawMonthChart(Session);

  EXPECT_EQ(CellAt(5, 6, 9), "%1000: 0 ");
  EXPECT_EQ(CellAt(5, 15, 9), "1000: 0  ");
  EXPECT_EQ(CellAt(5, 25, 8), "%100: 5 ");
  EXPECT_EQ(CellAt(5, 33, 9), "%-123: 0 ");
  // Day 9 reaches 9000, the last sum that fits four places; day 10 reaches 10000 and overflows.
  EXPECT_EQ(CellAt(13, 15, 8), "9000: 0 ");
  EXPECT_EQ(CellAt(14, 15, 10), "%10000: 0 ");  // day 10
}

// The seconds of the rightmost cell start in column 77: four characters
// fit, a longer text goes to column 1 of the next row as a whole.
TEST_F(ChartScreen, WideSecondsOfTheRightmostCellMoveToTheNextRow) {
  UseRoster({"ALPHA"}, "April", "1994");
  Session.CurrentSlot = 1;
  // Three cases for the space after the colon. " 12.5 " is six characters and must move, while "
  // 40 " is four and just fits. For 2000 the % form pushes the colon to column 78, so even the
  // three characters of " 1 " no longer fit in the two columns left.
  Session.Record.DayTotal[16] = {25, 12.5f};
  Session.Record.DayTotal[17] = {25, 40};
  Session.Record.DayTotal[18] = {2000, 1};
  DrawMonthChart(Session);

  EXPECT_EQ(CellAt(5, 73, 8), " 25:    ");
  EXPECT_EQ(CellAt(6, 1, 12), " 12.5  0: 0 ");  // over day 2's label; its cells start in column 6
  EXPECT_EQ(CellAt(6, 73, 8), " 25: 40 ");
  EXPECT_EQ(CellAt(7, 1, 3), "  3");  // the line end after column 80 moved down once only
  EXPECT_EQ(CellAt(7, 73, 8), "%2000:  ");
  // The moved seconds cover day 4's label, because the labels are drawn before the cells.
  EXPECT_EQ(CellAt(8, 1, 4), " 1  ");
}

}  // namespace
}  // namespace velmora
