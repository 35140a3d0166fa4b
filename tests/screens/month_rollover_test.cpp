// The month roll-over on the screens: the record files it rewrites byte
// for byte, and what it leaves alone when a record cannot be read.
#include "screens/month_rollover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/fatal.h"
#include "store/history.h"
#include "store/folder_recovery.h"
#include "support/program_end.h"
#include "support/program_fixture.h"
#include "support/record_text.h"

namespace velmora {
namespace {

using testing::EmptiedRecord;
using testing::FatalMessage;
using testing::ProgramFixture;
using testing::RecordText;
using testing::RosterBytes;

class RollOver : public ProgramFixture {
 protected:
  // The roster in memory and in "DATA"; each named BBS gets `record` on disk.
  void Roster(const std::vector<std::string>& names, const std::string& month, const std::string& year,
              const std::string& record = {}) {
    UseRoster(names, month, year);
    Dir.Write("DATA", RosterBytes(names, month, year));
    if (!record.empty()) {
      for (const std::string& name : names) Dir.Write(name, record);
    }
  }
  bool Run() {
    return RunUntilKeysEnd([&] { MonthRollOver(Session); });
  }
};

TEST_F(RollOver, WithNoBoardsOnlyTheMonthAdvances) {
  Roster({}, "November", "1993");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({}, "December", "1993"));
  EXPECT_EQ(Dir.Read("history/1993-11/DATA"), RosterBytes({}, "November", "1993"));
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"DATA", "history"}));
  EXPECT_TRUE(Device.Frames.empty());
  EXPECT_EQ(Console.Screen, Screen{});
}

TEST_F(RollOver, DecemberStartsTheNextYearWithItsSignBlank) {
  Roster({"ALPHA"}, "December", "1993", EmptiedRecord("6", "26", "199.79", 31));
  ASSERT_TRUE(Run());
  EXPECT_EQ(Session.Roster.MonthName, "January");
  EXPECT_EQ(Session.Roster.YearText, " 1994");
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA"}, "January", " 1994"));
  EXPECT_EQ(Dir.Read("ALPHA"), EmptiedRecord("6", "26", "199.79", 31));
}

TEST_F(RollOver, LeapFebruaryToMarchRewritesTwentyNineDaysAsThirtyOne) {
  const std::string february = RecordText({"42", "10", "5", "10", "150"}, 29,
                                          {{3, "30", "15", "30", "15"}, {29, "11", "55", "42", "10"}});
  Roster({"ALPHA", "BRAVO"}, "February", "1996", february);
  // Days past the outgoing month left in memory by earlier work must not
  // reach the longer month's file.
  Session.Record.DayLog[31] = {9, 9};
  Session.Record.DayTotal[30] = {9, 9};
  ASSERT_TRUE(Run());
  const std::string march = EmptiedRecord("4", "49", "150", 31);
  EXPECT_EQ(Dir.Read("ALPHA"), march);
  EXPECT_EQ(Dir.Read("BRAVO"), march);
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "March", "1996"));
}

TEST_F(RollOver, DailyBudgetFollowsTheIncomingMonthsLength) {
  struct Case {
    std::string Month, Year;
    int OutgoingDays, IncomingDays;
    std::string Minutes, Seconds;
  };
  const std::vector<Case> cases = {
      {"December", "1993", 31, 31, "6", "26"},
      {"March", "1993", 31, 30, "6", "39"},
      {"January", "1996", 31, 29, "6", "52"},
      {"January", "1993", 31, 28, "7", "7"},
      {"Sept", "1993", 30, 30, "6", "39"},  // a month name edited by hand
  };
  for (const Case& c : cases) {
    Roster({"ALPHA"}, c.Month, c.Year, RecordText({"12", "0", "1", "1", "199.79"}, c.OutgoingDays));
    ASSERT_TRUE(Run());
    EXPECT_EQ(Dir.Read("ALPHA"), EmptiedRecord(c.Minutes, c.Seconds, "199.79", c.IncomingDays))
        << c.Month << " " << c.Year;
  }
}

TEST_F(RollOver, TwiceInARowReadsWithTheFirstRunsNewLength) {
  Roster({"ALPHA", "BRAVO"}, "January", "1993", EmptiedRecord("5", "0", "150", 31));
  ASSERT_TRUE(Run());
  EXPECT_EQ(Dir.Read("BRAVO"), EmptiedRecord("5", "20", "150", 28));
  ASSERT_TRUE(Run());
  EXPECT_EQ(Dir.Read("ALPHA"), EmptiedRecord("4", "49", "150", 31));
  EXPECT_EQ(Dir.Read("BRAVO"), EmptiedRecord("4", "49", "150", 31));
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "March", "1993"));
}

TEST_F(RollOver, AnEmptySlotInsideTheCountEndsThePass) {
  const std::string january = EmptiedRecord("5", "0", "150", 31);
  Roster({"ALPHA", "BRAVO", "CHARLIE"}, "January", "1993", january);
  Session.Roster.Names[2] = kEmptySlot;  // a roster edited by hand
  ASSERT_TRUE(Run());
  EXPECT_EQ(Dir.Read("ALPHA"), EmptiedRecord("5", "20", "150", 28));
  EXPECT_EQ(Dir.Read("BRAVO"), january);
  EXPECT_EQ(Dir.Read("CHARLIE"), january);
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "0", "CHARLIE"}, "February", "1993"));
}

TEST_F(RollOver, ARecordThatCannotBeReadStopsItBeforeAnythingIsWritten) {
  struct Case {
    std::string What;
    std::string Bravo;  // empty: no file at all
  };
  const std::string january = RecordText({"30", "15", "5", "0", "150"}, 31, {{2, "30", "15", "30", "15"}});
  const std::vector<Case> cases = {
      {"missing", ""},
      {"cut short", january.substr(0, 40 * 5)},
  };
  for (const Case& c : cases) {
    Roster({"ALPHA", "BRAVO", "CHARLIE"}, "January", "1993", january);
    if (c.Bravo.empty()) {
      std::remove((Dir.Path() + "/BRAVO").c_str());
    } else {
      Dir.Write("BRAVO", c.Bravo);
    }
    const std::vector<std::string> files_before = Dir.Files();
    const std::string data_before = Dir.Read("DATA");

    EXPECT_FALSE(Run()) << c.What << ": the report waits for a key";
    EXPECT_NE(Line(22).find("BRAVO"), std::string::npos) << c.What << ": " << Line(22);
    EXPECT_EQ(Line(23), "The new month has not been started; no file was changed.") << c.What;
    EXPECT_EQ(Line(24), "To continue, press any key.") << c.What;

    Device.Type(" ");
    ASSERT_TRUE(Run()) << c.What;
    EXPECT_EQ(Session.Roster.MonthName, "January") << c.What;
    EXPECT_EQ(Session.Roster.YearText, "1993") << c.What;
    EXPECT_EQ(Dir.Files(), files_before) << c.What;
    EXPECT_EQ(Dir.Read("DATA"), data_before) << c.What;
    EXPECT_EQ(Dir.Read("ALPHA"), january) << c.What;
    EXPECT_EQ(Dir.Read("CHARLIE"), january) << c.What;
  }
}

TEST_F(RollOver, TheMenuShowsTheUnreadableRecordUnderTheStandByText) {
  const std::string january = EmptiedRecord("6", "26", "199.79", 31);
  Roster({"ALPHA", "BRAVO"}, "January", "1993", january);
  std::remove((Dir.Path() + "/BRAVO").c_str());
  Device.At(5000);
  Device.Type("6");
  Device.At(6000);
  Device.Type("N");
  Device.At(7000);
  Device.Type(" ");
  Device.At(8000);
  Device.Type("7");
  EXPECT_EQ(RunWholeProgram(), 0);

  const Screen* report = nullptr;
  for (const Screen& frame : Device.Frames) {
    if (RowText(frame, 24).starts_with("To continue, press any key.")) report = &frame;
  }
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(RowText(*report, 20).starts_with("Please stand by. Daily budget-times being calculated for each BBS."));
  EXPECT_TRUE(RowText(*report, 22).starts_with("BBS BRAVO: ")) << RowText(*report, 22);
  EXPECT_TRUE(RowText(*report, 18).starts_with(std::string(23, ' ') + "Select option (1-7)"));
  // After the key the menu is drawn afresh, in the old month.
  EXPECT_EQ(RowText(LastFrame(), 22), std::string(80, ' '));
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "January", "1993"));
  EXPECT_EQ(Dir.Read("ALPHA"), january);
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"ALPHA", "DATA"}));
}

// The roll-over is one change of every record and the roster: a failure
// before its commit point leaves every file in the old month and nothing of
// the save behind; one after it (the second rename) is completed in the new
// month by the next start.
TEST_F(RollOver, AFailedSaveLeavesEveryFileInTheOldMonthOrTheNextStartFinishesIt) {
  const std::string january = EmptiedRecord("5", "0", "150", 31);
  for (const InjectedFault& fault : {InjectedFault{FileStep::Write, 2, ENOSPC}, InjectedFault{FileStep::Rename, 2, ENOSPC}}) {
    Roster({"ALPHA", "BRAVO"}, "January", "1993", january);
    Folder.InjectFault(fault);
    ASSERT_EQ(FatalMessage([&] { MonthRollOver(Session); }), "Disk full");
    if (fault.Step == FileStep::Write) {
      EXPECT_EQ(Dir.Read("ALPHA"), january);
      EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "January", "1993"));
      EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"ALPHA", "BRAVO", "DATA", "history"}));
    } else {
      EXPECT_EQ(Dir.Read("ALPHA"), EmptiedRecord("5", "20", "150", 28));
      EXPECT_EQ(Dir.Read("BRAVO"), january);
      EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "January", "1993"));
      DataFolder next_start(Dir.Path());
      RecoverFolder(next_start);
      EXPECT_EQ(Dir.Read("ALPHA"), EmptiedRecord("5", "20", "150", 28));
      EXPECT_EQ(Dir.Read("BRAVO"), EmptiedRecord("5", "20", "150", 28));
      EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "February", "1993"));
      EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"ALPHA", "BRAVO", "DATA", "history"}));
    }
  }
  // The month was kept whole before the first board was rolled.
  EXPECT_EQ(Dir.Read("history/1993-01/ALPHA"), january);
  EXPECT_EQ(Dir.Read("history/1993-01/BRAVO"), january);
}

// The outgoing month is kept before anything is rolled: "DATA" and every
// rolled board's record file, byte for byte, in history/YYYY-MM. Only the
// files the roster names go, and only the boards the pass reaches.
TEST_F(RollOver, TheMonthIsKeptWholeBeforeItIsRolled) {
  const std::string january = RecordText({"30", "15", "5", "0", "150"}, 31, {{2, "30", "15", "30", "15"}});
  Roster({"ALPHA", "BRAVO", "CHARLIE"}, "January", "1993", january);
  Session.Roster.Names[3] = kEmptySlot;  // a roster edited by hand: CHARLIE is not rolled
  Dir.Write("PRINTER.TXT", "printed");
  const std::string data = Dir.Read("DATA");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Dir.Read("history/1993-01/DATA"), data);
  EXPECT_EQ(Dir.Read("history/1993-01/ALPHA"), january);
  EXPECT_EQ(Dir.Read("history/1993-01/BRAVO"), january);
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(Dir.Path() + "/history/1993-01")) {
    kept.push_back(entry.path().filename());
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"ALPHA", "BRAVO", "DATA"}));
  EXPECT_EQ(Dir.Read("ALPHA"), EmptiedRecord("5", "20", "150", 28));
}

// A month that cannot be kept is not closed: the report of a record that
// cannot be read, and not a file changed.
TEST_F(RollOver, AMonthThatCannotBeKeptIsNotRolled) {
  struct Case {
    std::string What;
    std::function<void(const testing::TempFolder&, DataFolder&)> Break;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {"history is a file", [](const testing::TempFolder& dir, DataFolder&) { dir.Write("history", "mine"); }, "history is no folder."},
      {"DATA cannot be read", [](const testing::TempFolder&, DataFolder& f) { f.InjectFault({FileStep::Read, 1, EIO}); },
       "\"DATA\" cannot be read (Device I/O error)."},
      {"a record cannot be read", [](const testing::TempFolder&, DataFolder& f) { f.InjectFault({FileStep::Read, 3, EACCES}); },
       "BBS BRAVO: its record file cannot be read (Permission denied)."},
  };
  const std::string january = EmptiedRecord("5", "0", "150", 31);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::filesystem::remove_all(Dir.Path());
    std::filesystem::create_directory(Dir.Path());
    Folder.InjectFault({FileStep::Open, -1, 0});  // no fault from the case before
    Console.ClearScreen();
    Roster({"ALPHA", "BRAVO"}, "January", "1993", january);
    c.Break(Dir, Folder);
    const std::vector<std::string> files_before = Dir.Files();

    Device.Type(" ");  // for the report
    ASSERT_TRUE(Run());
    EXPECT_EQ(Line(22), c.Message);
    EXPECT_EQ(Line(23), "The new month has not been started; no file was changed.");
    EXPECT_EQ(Line(24), "To continue, press any key.");
    EXPECT_EQ(Session.Roster.MonthName, "January");
    EXPECT_EQ(Dir.Files(), files_before);
    EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "January", "1993"));
    EXPECT_EQ(Dir.Read("ALPHA"), january);
    EXPECT_EQ(Dir.Read("BRAVO"), january);
    EXPECT_FALSE(Dir.Exists("history/1993-01"));
  }
}

// A month kept before (a roll-over that stopped, a month entered again at a
// set-up) is never overwritten: the next copy goes beside it. A temporary
// folder that a killed run left is gone after the next keep.
TEST_F(RollOver, ASecondCopyOfAMonthGoesBesideTheFirst) {
  const std::string january = EmptiedRecord("5", "0", "150", 31);
  Roster({"ALPHA"}, "January", "1993", january);
  std::filesystem::create_directories(Dir.Path() + "/history/1993-01");
  std::filesystem::create_directories(Dir.Path() + "/history/.keeping-0123456789ab");
  Dir.Write("history/1993-01/ALPHA", "the first copy");
  Dir.Write("history/.keeping-0123456789ab/ALPHA", "half");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Dir.Read("history/1993-01/ALPHA"), "the first copy");
  EXPECT_EQ(Dir.Read("history/1993-01.2/ALPHA"), january);
  EXPECT_FALSE(Dir.Exists("history/.keeping-0123456789ab"));

  Roster({"ALPHA"}, "January", "1993", january);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Dir.Read("history/1993-01.3/ALPHA"), january);
}

// A month name none of the twelve, or a year that is no plain year, names
// the folder by its texts.
TEST_F(RollOver, AMonthOutsideTheCalendarIsKeptUnderItsTexts) {
  Roster({"ALPHA"}, "Sept", "93", EmptiedRecord("5", "0", "150", 30));
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Dir.Exists("history/93-Sept/ALPHA"));
}

}  // namespace
}  // namespace velmora
