// An ending signal (SIGTERM, a hang-up) while a chart is being logged saves
// what was logged so far, record file first, as "end" does; at every other
// key wait of the program nothing unsaved exists and nothing is written.
#include <gtest/gtest.h>

#include <string>

#include "screens/chart_screen.h"
#include "screens/logging.h"
#include "chart_test_util.h"
#include "console/fatal.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using chart_test::SetRoster;

class LoggingTerminated : public testing::ProgramFixture {
 protected:
  void SetUp() override {
    SetRoster(state, {"ALPHA", "BRAVO"}, "April", "1994", 30);
    state.CurrentSlot = 2;
    state.record.DailyBudget = {12, 30};
    SaveBbsRecord(state, 2);
    SaveRoster(state);
    saved_record = dir.Read("BRAVO");
    saved_roster = dir.Read("DATA");
  }

  // On a device of its own (each case starts its clock at 0): a chart of
  // BRAVO logged with two entries and then `typed_after`, and the signal
  // arriving at the next wait. Returns the ending the loop passes on.
  ProgramEnd::Why LogThenTerminate(const std::string& typed_after) {
    ScriptedDevice own_device;
    Console own_console(own_device);
    State run(own_console, folder);
    run.roster = state.roster;
    run.DaysInMonth = state.DaysInMonth;
    run.CurrentSlot = 2;
    run.record.DailyBudget = {12, 30};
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
      return end.why;
    }
    ADD_FAILURE() << "the loop did not end";
    return ProgramEnd::Why::Fatal;
  }

  std::string saved_record;
  std::string saved_roster;
};

TEST_F(LoggingTerminated, EntriesLoggedSoFarAreSavedAndTheEndingPassesOn) {
  for (const std::string typed_after : {"", "3", "3\r4,"}) {
    dir.Write("BRAVO", saved_record);
    EXPECT_EQ(LogThenTerminate(typed_after), ProgramEnd::Why::Terminated) << typed_after;

    State fresh(console, folder);
    LoadRoster(fresh);
    fresh.DaysInMonth = 30;
    ASSERT_FALSE(LoadBbsRecord(fresh, 2).has_value());
    EXPECT_EQ(fresh.record.DayLog[1], (MinSec{25, 40})) << typed_after;
    EXPECT_EQ(fresh.record.DayLog[16], (MinSec{7, 5})) << typed_after;
    EXPECT_EQ(fresh.record.TotalOnline, (MinSec{32, 45})) << typed_after;
    // The day whose time was still being typed is no entry.
    EXPECT_EQ(fresh.record.DayLog[3], (MinSec{0, 0})) << typed_after;
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"BRAVO", "DATA"}));
  }
}

TEST_F(LoggingTerminated, ASaveThatFailsOnTheWayOutEndsWithItsOwnMessageAndTheOldFilesWhole) {
  folder.InjectFault({FileStep::Write, 1, ENOSPC});
  DrawMonthChart(state);
  device.TypeLine("1");
  device.TypeLine("25,40");
  device.TerminateAt(10);
  try {
    LogOnlineTime(state);
    ADD_FAILURE() << "the loop did not end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.why, ProgramEnd::Why::Fatal);
    EXPECT_STREQ(end.what(), "Disk full");
  }
  EXPECT_EQ(dir.Read("BRAVO"), saved_record);
  EXPECT_EQ(dir.Read("DATA"), saved_roster);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"BRAVO", "DATA"}));
}

TEST_F(LoggingTerminated, CtrlCIsABreakThatSavesNothing) {
  DrawMonthChart(state);
  device.TypeLine("1");
  device.TypeLine("25,40");
  device.TypeKey(keys::CtrlC);
  try {
    LogOnlineTime(state);
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.why, ProgramEnd::Why::Break);
  }
  EXPECT_EQ(dir.Read("BRAVO"), saved_record);
  EXPECT_EQ(dir.Read("DATA"), saved_roster);
}

}  // namespace
}  // namespace velmora
