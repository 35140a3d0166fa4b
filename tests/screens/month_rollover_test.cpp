// The month roll-over: the month successor, the slots it works on, the
// record files it rewrites byte for byte, and what it leaves alone when a
// record cannot be read.
#include "screens/month_rollover.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "console/fatal.h"
#include "support/program_fixture.h"
#include "support/record_text.h"

namespace velmora {
namespace {

using testing::ProgramFixture;
using testing::EmptiedRecord;
using testing::RecordText;
using testing::RosterBytes;

class RollOver : public ProgramFixture {
 protected:
  // The roster in memory and in "DATA"; each named BBS gets `record` on disk.
  void Roster(const std::vector<std::string>& names, const std::string& month, const std::string& year,
              const std::string& record = {}) {
    for (int slot = 1; slot <= kSlots; ++slot) {
      const std::size_t i = static_cast<std::size_t>(slot - 1);
      state.roster.Names[slot] = i < names.size() ? names[i] : EMPTY_SLOT;
    }
    state.roster.Count = static_cast<std::int16_t>(names.size());
    state.roster.MonthName = month;
    state.roster.YearText = year;
    dir.Write("DATA", RosterBytes(names, month, year));
    if (!record.empty()) {
      for (const std::string& name : names) dir.Write(name, record);
    }
  }
  bool Run() {
    return RunUntilKeysEnd([&] { MonthRollOver(state); });
  }
};

TEST(NextMonth, StepsThroughTheMonthTableAndTheYearAtItsEnd) {
  struct Case {
    std::string month, year;
    MonthAndYear next;
  };
  const std::vector<Case> cases = {
      {"January", "1993", {"February", "1993"}},
      {"November", "1993", {"December", "1993"}},
      {"December", "1993", {"January", " 1994"}},
      {"December", " 1994", {"January", " 1995"}},
      {"December", "abc", {"January", " 1"}},
      {"December", "", {"January", " 1"}},
      {"December", "-1", {"January", " 0"}},
      {"Sept", "1993", {"Sept", "1993"}},
      {"march", "1993", {"march", "1993"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextMonth(c.month, c.year), c.next) << c.month << "," << c.year;
  }
}

TEST(LastRolledSlot, StopsAtAnEmptySlotFromSlotTwoOn) {
  struct Case {
    std::vector<std::string> names;
    int count;
    int last;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{"A", "B", "C"}, 3, 3},
      {{"A", "0", "C"}, 3, 1},
      {{"A", "B", "0"}, 3, 2},
      {{"0", "B"}, 2, 2},  // slot 1 has no such test
      {{"A", "B", "C", "D", "E", "F"}, 9, 6},
  };
  for (const Case& c : cases) {
    velmora::Roster roster;
    for (int slot = 1; slot <= kSlots; ++slot) {
      const std::size_t i = static_cast<std::size_t>(slot - 1);
      roster.Names[slot] = i < c.names.size() ? c.names[i] : EMPTY_SLOT;
    }
    roster.Count = static_cast<std::int16_t>(c.count);
    EXPECT_EQ(LastRolledSlot(roster), c.last) << "count " << c.count;
  }
}

TEST_F(RollOver, WithNoBoardsOnlyTheMonthAdvances) {
  Roster({}, "November", "1993");
  ASSERT_TRUE(Run());
  EXPECT_EQ(dir.Read("DATA"), RosterBytes({}, "December", "1993"));
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"DATA"});
  EXPECT_TRUE(device.frames.empty());
  EXPECT_EQ(console.screen, Screen{});
}

TEST_F(RollOver, DecemberStartsTheNextYearWithItsSignBlank) {
  Roster({"ALPHA"}, "December", "1993", EmptiedRecord("6", "26", "199.79", 31));
  ASSERT_TRUE(Run());
  EXPECT_EQ(state.roster.MonthName, "January");
  EXPECT_EQ(state.roster.YearText, " 1994");
  EXPECT_EQ(dir.Read("DATA"), RosterBytes({"ALPHA"}, "January", " 1994"));
  EXPECT_EQ(dir.Read("ALPHA"), EmptiedRecord("6", "26", "199.79", 31));
}

TEST_F(RollOver, LeapFebruaryToMarchRewritesTwentyNineDaysAsThirtyOne) {
  const std::string february = RecordText({"42", "10", "5", "10", "150"}, 29,
                                          {{3, "30", "15", "30", "15"}, {29, "11", "55", "42", "10"}});
  Roster({"ALPHA", "BRAVO"}, "February", "1996", february);
  // Days past the outgoing month left in memory by earlier work must not
  // reach the longer month's file.
  state.record.DayLog[31] = {9, 9};
  state.record.DayTotal[30] = {9, 9};
  ASSERT_TRUE(Run());
  const std::string march = EmptiedRecord("4", "49", "150", 31);
  EXPECT_EQ(dir.Read("ALPHA"), march);
  EXPECT_EQ(dir.Read("BRAVO"), march);
  EXPECT_EQ(dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "March", "1996"));
}

TEST_F(RollOver, DailyBudgetFollowsTheIncomingMonthsLength) {
  struct Case {
    std::string month, year;
    int outgoing_days, incoming_days;
    std::string minutes, seconds;
  };
  const std::vector<Case> cases = {
      {"December", "1993", 31, 31, "6", "26"},
      {"March", "1993", 31, 30, "6", "39"},
      {"January", "1996", 31, 29, "6", "52"},
      {"January", "1993", 31, 28, "7", "7"},
      {"Sept", "1993", 30, 30, "6", "39"},  // a month name edited by hand
  };
  for (const Case& c : cases) {
    Roster({"ALPHA"}, c.month, c.year, RecordText({"12", "0", "1", "1", "199.79"}, c.outgoing_days));
    ASSERT_TRUE(Run());
    EXPECT_EQ(dir.Read("ALPHA"), EmptiedRecord(c.minutes, c.seconds, "199.79", c.incoming_days))
        << c.month << " " << c.year;
  }
}

TEST_F(RollOver, TwiceInARowReadsWithTheFirstRunsNewLength) {
  Roster({"ALPHA", "BRAVO"}, "January", "1993", EmptiedRecord("5", "0", "150", 31));
  ASSERT_TRUE(Run());
  EXPECT_EQ(dir.Read("BRAVO"), EmptiedRecord("5", "20", "150", 28));
  ASSERT_TRUE(Run());
  EXPECT_EQ(dir.Read("ALPHA"), EmptiedRecord("4", "49", "150", 31));
  EXPECT_EQ(dir.Read("BRAVO"), EmptiedRecord("4", "49", "150", 31));
  EXPECT_EQ(dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "March", "1993"));
}

TEST_F(RollOver, AnEmptySlotInsideTheCountEndsThePass) {
  const std::string january = EmptiedRecord("5", "0", "150", 31);
  Roster({"ALPHA", "BRAVO", "CHARLIE"}, "January", "1993", january);
  state.roster.Names[2] = EMPTY_SLOT;  // a roster edited by hand
  ASSERT_TRUE(Run());
  EXPECT_EQ(dir.Read("ALPHA"), EmptiedRecord("5", "20", "150", 28));
  EXPECT_EQ(dir.Read("BRAVO"), january);
  EXPECT_EQ(dir.Read("CHARLIE"), january);
  EXPECT_EQ(dir.Read("DATA"), RosterBytes({"ALPHA", "0", "CHARLIE"}, "February", "1993"));
}

TEST_F(RollOver, ARecordThatCannotBeReadStopsItBeforeAnythingIsWritten) {
  struct Case {
    std::string what;
    std::string bravo;  // empty: no file at all
  };
  const std::string january = RecordText({"30", "15", "5", "0", "150"}, 31, {{2, "30", "15", "30", "15"}});
  const std::vector<Case> cases = {
      {"missing", ""},
      {"cut short", january.substr(0, 40 * 5)},
  };
  for (const Case& c : cases) {
    Roster({"ALPHA", "BRAVO", "CHARLIE"}, "January", "1993", january);
    if (c.bravo.empty()) {
      std::remove((dir.path() + "/BRAVO").c_str());
    } else {
      dir.Write("BRAVO", c.bravo);
    }
    const std::vector<std::string> files_before = dir.Files();
    const std::string data_before = dir.Read("DATA");

    EXPECT_FALSE(Run()) << c.what << ": the report waits for a key";
    EXPECT_NE(Line(22).find("BRAVO"), std::string::npos) << c.what << ": " << Line(22);
    EXPECT_EQ(Line(23), "The new month has not been started; no file was changed.") << c.what;
    EXPECT_EQ(Line(24), "To continue, press any key.") << c.what;

    device.Type(" ");
    ASSERT_TRUE(Run()) << c.what;
    EXPECT_EQ(state.roster.MonthName, "January") << c.what;
    EXPECT_EQ(state.roster.YearText, "1993") << c.what;
    EXPECT_EQ(dir.Files(), files_before) << c.what;
    EXPECT_EQ(dir.Read("DATA"), data_before) << c.what;
    EXPECT_EQ(dir.Read("ALPHA"), january) << c.what;
    EXPECT_EQ(dir.Read("CHARLIE"), january) << c.what;
  }
}

TEST_F(RollOver, TheMenuShowsTheUnreadableRecordUnderTheStandByText) {
  const std::string january = EmptiedRecord("6", "26", "199.79", 31);
  Roster({"ALPHA", "BRAVO"}, "January", "1993", january);
  std::remove((dir.path() + "/BRAVO").c_str());
  device.At(5000);
  device.Type("6");
  device.At(6000);
  device.Type("N");
  device.At(7000);
  device.Type(" ");
  device.At(8000);
  device.Type("7");
  EXPECT_EQ(RunWholeProgram(), 0);

  const Screen* report = nullptr;
  for (const Screen& frame : device.frames) {
    if (RowText(frame, 24).starts_with("To continue, press any key.")) report = &frame;
  }
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(RowText(*report, 20).starts_with("Please stand by. Daily budget-times being calculated for each BBS."));
  EXPECT_TRUE(RowText(*report, 22).starts_with("BBS BRAVO: ")) << RowText(*report, 22);
  EXPECT_TRUE(RowText(*report, 18).starts_with(std::string(23, ' ') + "Select option (1-7)"));
  // After the key the menu is drawn afresh, in the old month.
  EXPECT_EQ(RowText(LastFrame(), 22), std::string(80, ' '));
  EXPECT_EQ(dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "January", "1993"));
  EXPECT_EQ(dir.Read("ALPHA"), january);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ALPHA", "DATA"}));
}

// Each file is replaced whole, so a write that fails leaves the boards
// already done in the new month, the rest and "DATA" in the old one.
TEST_F(RollOver, AFailedWriteEndsTheProgramWithEveryFileWhole) {
  const std::string january = EmptiedRecord("5", "0", "150", 31);
  Roster({"ALPHA", "BRAVO"}, "January", "1993", january);
  folder.InjectFault({FileStep::Rename, 2, ENOSPC});
  try {
    MonthRollOver(state);
    FAIL() << "no fatal error";
  } catch (const ProgramEnd& end) {
    EXPECT_STREQ(end.what(), "Disk full");
  }
  EXPECT_EQ(dir.Read("ALPHA"), EmptiedRecord("5", "20", "150", 28));
  EXPECT_EQ(dir.Read("BRAVO"), january);
  EXPECT_EQ(dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "January", "1993"));
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ALPHA", "BRAVO", "DATA"}));
}

}  // namespace
}  // namespace velmora
