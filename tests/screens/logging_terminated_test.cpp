// An ending signal (SIGTERM, a hang-up) or Ctrl-C while a chart is being
// logged saves what was logged so far, record file first, as "end" does; at
// every other key wait of the program nothing unsaved exists and nothing is
// written.
#include <gtest/gtest.h>

#include <string>

#include "chart_test_util.h"
#include "console/fatal.h"
#include "screens/chart_screen.h"
#include "screens/logging.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {


class LoggingTerminated : public testing::ProgramFixture {
 protected:
  void SetUp() override {
    UseRoster({"ALPHA", "BRAVO"}, "April", "1994");
    Session.CurrentSlot = 2;
    Session.Record.DailyBudget = {12, 30};
    SaveBbsRecord(Folder, "BRAVO", Session.Record, Session.DaysInMonth);
    SaveRoster(Folder, Session.Roster);
    SavedRecord = Dir.Read("BRAVO");
    SavedRoster = Dir.Read("DATA");
  }

  // On a device of its own (each case starts its clock at 0): a chart of
  // BRAVO logged with two entries and then `typed_after`, and the signal
  // arriving at the next wait. Returns the ending the loop passes on.
  ProgramEnd::Why LogThenTerminate(const std::string& typed_after) {
    ScriptedDevice own_device;
    velmora::Console own_console(own_device);
    velmora::Session run(own_console, Folder);
    run.Roster = Session.Roster;
    run.DaysInMonth = Session.DaysInMonth;
    run.CurrentSlot = 2;
    run.Record.DailyBudget = {12, 30};
    DrawMonthChart(run);
    own_device.TypeLine("1");
    own_device.TypeLine("25,40");
    own_device.TypeLine("16");
    own_device.TypeLine("7,5");
    own_device.Type(typed_after);
    own_device.TerminateAt(1000);
    try {
      LogOnlineTime(run);
    } catch (const ProgramEnd& end) {
      return end.Reason;
    }
    ADD_FAILURE() << "the loop did not end";
    return ProgramEnd::Why::Fatal;
  }

  std::string SavedRecord;
  std::string SavedRoster;
};

TEST_F(LoggingTerminated, EntriesLoggedSoFarAreSavedAndTheEndingPassesOn) {
  for (const std::string typed_after : {"", "3", "3\r4,"}) {
    Dir.Write("BRAVO", SavedRecord);
    EXPECT_EQ(LogThenTerminate(typed_after), ProgramEnd::Why::Terminated) << typed_after;

    velmora::Session fresh(Console, Folder);
    fresh.Roster = LoadRoster(Folder).value();
    fresh.DaysInMonth = 30;
    ASSERT_FALSE(LoadBbsRecord(fresh, 2).has_value());
    EXPECT_EQ(fresh.Record.DayLog[1], (MinSec{25, 40})) << typed_after;
    EXPECT_EQ(fresh.Record.DayLog[16], (MinSec{7, 5})) << typed_after;
    EXPECT_EQ(fresh.Record.TotalOnline, (MinSec{32, 45})) << typed_after;
    // The day whose time was still being typed is no entry.
    EXPECT_EQ(fresh.Record.DayLog[3], (MinSec{0, 0})) << typed_after;
    EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"BRAVO", "DATA"}));
  }
}

TEST_F(LoggingTerminated, ASaveThatFailsOnTheWayOutEndsWithItsOwnMessageAndTheOldFilesWhole) {
  Folder.InjectFault({FileStep::Write, 1, ENOSPC});
  DrawMonthChart(Session);
  Device.TypeLine("1");
  Device.TypeLine("25,40");
  Device.TerminateAt(10);
  try {
    LogOnlineTime(Session);
    ADD_FAILURE() << "the loop did not end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.Reason, ProgramEnd::Why::Fatal);
    EXPECT_STREQ(end.what(), "Disk full");
  }
  EXPECT_EQ(Dir.Read("BRAVO"), SavedRecord);
  EXPECT_EQ(Dir.Read("DATA"), SavedRoster);
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"BRAVO", "DATA"}));
}

// Ctrl-C, the key a user presses to get out, saves as a signal does; the
// break's own report stays as it was.
TEST_F(LoggingTerminated, CtrlCSavesTheEntriesThenBreaks) {
  DrawMonthChart(Session);
  Device.TypeLine("1");
  Device.TypeLine("25,40");
  Device.Type("3");
  Device.TypeKey(keys::CtrlC);
  try {
    LogOnlineTime(Session);
    ADD_FAILURE() << "the loop did not end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.Reason, ProgramEnd::Why::Break);
  }
  EXPECT_EQ(Line(24), "Enter day of the month? 3*Break*");
  velmora::Session fresh(Console, Folder);
  fresh.Roster = LoadRoster(Folder).value();
  fresh.DaysInMonth = 30;
  ASSERT_FALSE(LoadBbsRecord(fresh, 2).has_value());
  EXPECT_EQ(fresh.Record.DayLog[1], (MinSec{25, 40}));
  EXPECT_EQ(fresh.Record.TotalOnline, (MinSec{25, 40}));
  EXPECT_EQ(fresh.Record.DayLog[3], (MinSec{0, 0}));
  EXPECT_EQ(Dir.Read("DATA"), SavedRoster);
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"BRAVO", "DATA"}));
}

}  // namespace
}  // namespace velmora
