// A save that fails ends the program with its report, and what it left
// undone is handed out of the run: the calls of a chart as the commands
// that log them again, a set-up or a new month as one line saying it was
// not done.
#include "screens/unsaved_work.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "console/fatal.h"
#include "console/pc_charset.h"
#include "screens/budget_setup.h"
#include "screens/chart_screen.h"
#include "screens/logging.h"
#include "screens/month_rollover.h"
#include "screens/program.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "support/program_end.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::FatalMessage;
using testing::RosterBytes;

TEST(UnsavedWork, ALogCommandTheShellTakesBackAsItWasMeant) {
  struct Case {
    std::string Name;  // PC bytes
    int Day;
    MinSec Time;
    std::string Command;
  };
  const std::vector<Case> cases = {
      {"BRAVO", 3, {25, 40}, "velmora log BRAVO 3 25:40"},
      {"x-y_z.1", 31, {1, 5}, "velmora log x-y_z.1 31 1:05"},
      {"Board One", 1, {0, 0}, "velmora log 'Board One' 1 0:00"},
      {"it's", 2, {7, 5}, "velmora log 'it'\\''s' 2 7:05"},
      {"$(rm -rf ~)`x`", 2, {7, 5}, "velmora log '$(rm -rf ~)`x`' 2 7:05"},
      {"CAF\x90", 9, {1, 0}, "velmora log 'CAF\xc3\x89' 9 1:00"},
      // As typed at the chart, whatever the command makes of them.
      {"BRAVO", 4, {1, 75}, "velmora log BRAVO 4 1:75"},
      {"BRAVO", 4, {0, 2.5f}, "velmora log BRAVO 4 0:2.5"},
      // What begins with "-" would be an option.
      {"BRAVO", 5, {-3, 5}, "velmora log -- BRAVO 5 -3:05"},
      {"-X", 5, {3, 5}, "velmora log -- -X 5 3:05"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogCommand(".", PcTextToUtf8(c.Name), c.Day, c.Time), c.Command);
  // Another folder, and a timed call, which adds to its day.
  EXPECT_EQ(LogCommand("../bbs dir", "BRAVO", 3, {25, 40}), "velmora -C '../bbs dir' log BRAVO 3 25:40");
  EXPECT_EQ(LogCommand("/home/u/bbs", "-X", 3, {0, 2}, LogMode::Add), "velmora -C /home/u/bbs log --add -- -X 3 0:02");
}

class UnsavedLogging : public testing::ProgramFixture {
 protected:
  void SetUp() override {
    UseRoster({"ALPHA", "BRAVO"}, "April", "1994");
    SaveBbsRecord(Folder, "BRAVO", BbsRecord{}, Session.DaysInMonth);
    SaveRoster(Folder, Session.Roster);
    SavedRecord = Dir.Read("BRAVO");
  }
  std::string SavedRecord;
};

TEST_F(UnsavedLogging, AWholeRunHandsTheCallsOutAfterTheReport) {
  Device.At(500);
  Device.Type("3");  // the chart of
  Device.Type("2");  // BRAVO
  Device.TypeLine("1");
  Device.TypeLine("25,40");
  Device.TypeLine("end");
  Device.At(10'000);
  Device.Type("x");  // the report's key
  Folder.InjectFault({FileStep::Write, 1, ENOSPC});
  const ProgramOutcome outcome = RunProgram(Device, Folder);
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Unsaved.Notes, std::vector<std::string>{"velmora: the calls logged for BRAVO were not saved: Disk full"});
  EXPECT_EQ(outcome.Unsaved.Commands, std::vector<std::string>{"velmora -C " + Dir.Path() + " log BRAVO 1 25:40"});
  bool reported = false;
  for (const Screen& frame : Device.Frames) {
    for (int row = 1; row <= kRows; ++row) reported = reported || RowText(frame, row).starts_with("Disk full in module");
  }
  EXPECT_TRUE(reported);
  EXPECT_EQ(Dir.Read("BRAVO"), SavedRecord);
}

class UnsavedOperation : public testing::ProgramFixture {};

TEST_F(UnsavedOperation, ASetUpThatCannotBeSavedSaysSo) {
  UseRoster({"ALPHA"}, "March", "1993");
  Device.Type(" ");
  for (const char* line : {"J,1994", "CAF\x90", "10", "0", "3", "0"}) Device.TypeLine(line);
  Device.Type("C");
  Folder.InjectFault({FileStep::Write, 1, ENOSPC});
  EXPECT_EQ(FatalMessage([&] { BudgetSetUp(Session); }), "Disk full") << "the set-up was saved";
  EXPECT_EQ(Session.Unsaved.Notes, std::vector<std::string>{"velmora: the BBS CAF\xc3\x89 was not set up: Disk full"});
  EXPECT_TRUE(Session.Unsaved.Commands.empty());
  EXPECT_TRUE(Dir.Files().empty());
}

TEST_F(UnsavedOperation, ANewMonthThatCannotBeSavedSaysSo) {
  UseRoster({"ALPHA"}, "March", "1993");
  SaveBbsRecord(Folder, "ALPHA", BbsRecord{}, Session.DaysInMonth);
  SaveRoster(Folder, Session.Roster);
  Folder.InjectFault({FileStep::Sync, 1, EIO});
  EXPECT_EQ(FatalMessage([&] { MonthRollOver(Session); }), "Device I/O error") << "the new month was saved";
  EXPECT_EQ(Session.Unsaved.Notes, std::vector<std::string>{"velmora: the new month was not started: Device I/O error"});
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA"}, "March", "1993"));
}

}  // namespace
}  // namespace velmora
