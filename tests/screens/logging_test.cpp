#include "screens/logging.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_test_util.h"
#include "console/fatal.h"
#include "screens/chart_screen.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::RecordTextOf;
using chart_test::Piece;
using testing::RosterBytes;

class Logging : public testing::ProgramFixture {
 protected:
  void SetUp() override {
    UseRoster({"ALPHA", "BRAVO"}, "April", "1994");
    Session.CurrentSlot = 2;
    Session.Record.DailyBudget = {12, 30};
    Session.Record.MonthlyBudgetMinutes = 375;
  }

  // The chart drawn afresh from `start`, then the lines typed into the loop.
  // True when the loop ended (an end word), false when it waits for more.
  bool LogLines(const std::vector<std::string>& lines, const BbsRecord& start) {
    Session.Record = start;
    DrawMonthChart(Session);
    for (const std::string& line : lines) Device.TypeLine(line);
    return RunUntilKeysEnd([&] { next = LogOnlineTime(Session); });
  }
  bool LogLines(const std::vector<std::string>& lines) { return LogLines(lines, Fresh()); }

  BbsRecord Fresh() const {
    BbsRecord r;
    r.DailyBudget = {12, 30};
    r.MonthlyBudgetMinutes = 375;
    return r;
  }
  std::string CellAt(int row, int col, std::size_t length) const { return Piece(Console.Screen, row, col, length); }
  // Rows 1 to 20, where the chart stands.
  std::string ChartRows() const {
    std::string rows;
    for (int row = 1; row <= 20; ++row) rows += Row(row) + "\n";
    return rows;
  }

  Next next = Next::End;
};

// The worked example, one more entry at a time.
TEST_F(Logging, WorkedExampleEntryByEntry) {
  struct Step {
    std::string Day, Time;
    MinSec Logged, TotalAfter;
    int Row, LogCol;
    std::string LogCell;
    int TotalCol;
    std::string TotalCell;
  };
  const Step steps[] = {
      {"1", "25,40", {25, 40}, {25, 40}, 5, 25, "25: 40 ", 32, "  25: 40 "},
      {"2", "10,35", {10, 35}, {36, 15}, 6, 25, "10: 35 ", 32, "  36: 15 "},
      {"2", "5,45", {5, 45}, {42, 0}, 6, 25, " 5: 45 ", 32, "  42: 0 "},
      {"16", "7,5", {7, 5}, {49, 5}, 5, 65, " 7: 5 ", 72, "  49: 5 "},
  };
  std::vector<std::string> lines;
  for (const Step& s : steps) {
    lines.push_back(s.Day);
    lines.push_back(s.Time);
    ASSERT_FALSE(LogLines(lines));
    const int day = std::stoi(s.Day);
    EXPECT_EQ(Session.Record.DayLog[day], s.Logged) << "day " << s.Day;
    EXPECT_EQ(Session.Record.TotalOnline, s.TotalAfter) << "day " << s.Day;
    EXPECT_EQ(Session.Record.DayTotal[day], s.TotalAfter) << "day " << s.Day;
    EXPECT_EQ(CellAt(s.Row, s.LogCol, s.LogCell.size()), s.LogCell) << "day " << s.Day;
    EXPECT_EQ(CellAt(s.Row, s.TotalCol, s.TotalCell.size()), s.TotalCell) << "day " << s.Day;
    EXPECT_EQ(Line(23), "When done, type 'end'.");
    EXPECT_EQ(Line(24), "Enter day of the month?");
  }
  // The rewrite of day 2 printed over the old cells without clearing them.
  EXPECT_EQ(Line(6), "  2   12: 30    25: 0    5: 45   42: 0   17   12: 30   212: 30   0: 0     0: 0");

  lines.push_back("end");
  ASSERT_TRUE(LogLines(lines));
  EXPECT_EQ(next, Next::MenuTop);
  BbsRecord expected = Fresh();
  expected.TotalOnline = {49, 5};
  expected.DayLog[1] = {25, 40};
  expected.DayTotal[1] = {25, 40};
  expected.DayLog[2] = {5, 45};
  expected.DayTotal[2] = {42, 0};
  expected.DayLog[16] = {7, 5};
  expected.DayTotal[16] = {49, 5};
  EXPECT_EQ(Dir.Read("BRAVO"), RecordTextOf(expected, 30));
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "April", "1994"));
  EXPECT_EQ(Line(24), "Saving Datafile");
  EXPECT_TRUE(Console.LastKey.empty());
}

TEST_F(Logging, TheTimePromptReplacesTheDayPrompt) {
  ASSERT_FALSE(LogLines({"15"}));
  EXPECT_EQ(Line(23), "When done, type 'end'.");
  EXPECT_EQ(Line(24), "Enter log-on time (mm,ss)?");
}

TEST_F(Logging, DaysAtTheEdgesOfBothHalves) {
  ASSERT_FALSE(LogLines({"15", "1,2", "31", "3,4"}));
  EXPECT_EQ(CellAt(19, 25, 14), " 1: 2     1: 2");
  EXPECT_EQ(CellAt(20, 65, 14), " 3: 4     4: 6");
  // A day past the month's end counts in the total but is not kept in the file.
  EXPECT_EQ(Session.Record.TotalOnline, (MinSec{4, 6}));
}

TEST_F(Logging, OutOfOrderDaysKeepTheTotalsAsTheyStoodWhenLogged) {
  ASSERT_FALSE(LogLines({"5", "10,0", "3", "5,0"}));
  EXPECT_EQ(CellAt(9, 25, 14), "10: 0    10: 0");
  EXPECT_EQ(CellAt(7, 25, 14), " 5: 0    15: 0");
  EXPECT_EQ(Session.Record.DayTotal[5], (MinSec{10, 0}));
  EXPECT_EQ(Session.Record.DayTotal[3], (MinSec{15, 0}));
}

TEST_F(Logging, TimesAreTakenAsTyped) {
  ASSERT_FALSE(LogLines({"1", "1,130", "2", "-2,-5", "3", "0,.5"}));
  EXPECT_EQ(Session.Record.DayLog[1], (MinSec{1, 130}));
  EXPECT_EQ(Session.Record.DayTotal[1], (MinSec{2, 70}));  // one carry only
  EXPECT_EQ(Session.Record.DayTotal[2], (MinSec{1, 5}));  // 70 - 5 seconds still carry
  EXPECT_EQ(Session.Record.DayTotal[3], (MinSec{1, 5.5f}));
  EXPECT_EQ(CellAt(5, 25, 15), " 1: 130   2: 70");
  EXPECT_EQ(CellAt(6, 25, 14), "-2:-5     1: 5");
}

// A time line the line input refuses is typed again; the loop takes the
// next one and goes on.
TEST_F(Logging, ARefusedTimeLineIsTypedAgain) {
  ASSERT_FALSE(LogLines({"3", "abc", "5", "5,30"}));
  EXPECT_EQ(Session.Record.DayLog[3], (MinSec{5, 30}));
  EXPECT_EQ(Session.Record.TotalOnline, (MinSec{5, 30}));
  EXPECT_EQ(Line(24), "Enter day of the month?");
}

TEST_F(Logging, OnlyTheThreeEndWordsEndTheLoop) {
  for (const char* word : {"END", "End", "end", "  end  "}) {
    ASSERT_TRUE(LogLines({word})) << word;
    EXPECT_EQ(next, Next::MenuTop);
  }
  for (const char* word : {"eNd", "ENd", "ende", "\"end \""}) {
    EXPECT_FALSE(LogLines({word})) << word;
  }
}

// Refused day entries are asked again; nothing in the record or on the
// chart changes, and a hint stands on row 22 until a day is taken.
TEST_F(Logging, RefusesDaysThatAreNoWholeNumberFromOneToThirtyOne) {
  const BbsRecord start = Fresh();
  ASSERT_FALSE(LogLines({}, start));
  const std::string chart = ChartRows();
  for (const char* entry : {"0", "-1", "1.5", "32", "abc", "", "eNd", "1e3"}) {
    ASSERT_FALSE(LogLines({entry}, start)) << entry;
    EXPECT_EQ(Session.Record, start) << entry;
    EXPECT_EQ(ChartRows(), chart) << entry;
    EXPECT_EQ(Line(22), "The day must be a whole number from 1 to 31.") << entry;
    EXPECT_EQ(Line(23), "When done, type 'end'.") << entry;
    EXPECT_EQ(Line(24), "Enter day of the month?") << entry;
  }
  ASSERT_FALSE(LogLines({"0", "31.0", "1,1"}, start));
  EXPECT_EQ(Line(22), "");
  EXPECT_EQ(Session.Record.DayLog[31], (MinSec{1, 1}));
  EXPECT_EQ(Line(24), "Enter day of the month?");
}

TEST_F(Logging, EndingAtOnceStillWritesTheRecordThenTheRoster) {
  Dir.Write("DATA", "old roster");
  // The second replace fails: the record file is written, "DATA" is not.
  Folder.InjectFault({FileStep::Rename, 2, ENOSPC});
  Device.TypeLine("end");
  Session.Record = Fresh();
  DrawMonthChart(Session);
  EXPECT_THROW(LogOnlineTime(Session), ProgramEnd);
  EXPECT_EQ(Dir.Read("BRAVO"), RecordTextOf(Fresh(), 30));
  EXPECT_EQ(Dir.Read("DATA"), "old roster");
}

}  // namespace
}  // namespace velmora
