// An ending signal (SIGTERM, a hang-up) or Ctrl-C while a chart is being
// logged saves what was logged so far, record file first, as "end" does; at
// every other key wait of the program nothing unsaved exists and nothing is
// written. A record that cannot be written on the way out gives the calls
// back as commands.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart_test_util.h"
#include "console/fatal.h"
#include "screens/chart_screen.h"
#include "screens/logging.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "support/program_end.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::EndOf;
using testing::FatalMessage;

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

  struct Ended {
    ProgramEnd::Why Reason = ProgramEnd::Why::Fatal;
    std::string Message;
    UnsavedWork Unsaved;
  };

  // On a device of its own (each case starts its clock at 0): a chart of
  // BRAVO, `typed` on it, and the loop run until it ends.
  Ended LogOnOwnDevice(const std::function<void(ScriptedDevice&)>& typed) {
    ScriptedDevice own_device;
    velmora::Console own_console(own_device);
    velmora::Session run(own_console, Folder);
    run.Roster = Session.Roster;
    run.DaysInMonth = Session.DaysInMonth;
    run.CurrentSlot = 2;
    run.Record.DailyBudget = {12, 30};
    DrawMonthChart(run);
    typed(own_device);
    Ended ended;
    try {
      LogOnlineTime(run);
      ADD_FAILURE() << "the loop did not end";
    } catch (const ProgramEnd& end) {
      ended.Reason = end.Reason;
      ended.Message = end.what();
    }
    ended.Unsaved = run.Unsaved;
    return ended;
  }

  // Two entries and then `typed_after`, and the signal arriving at the next
  // wait. Returns the ending the loop passes on.
  ProgramEnd::Why LogThenTerminate(const std::string& typed_after) {
    return LogOnOwnDevice([&](ScriptedDevice& device) {
             device.TypeLine("1");
             device.TypeLine("25,40");
             device.TypeLine("16");
             device.TypeLine("7,5");
             device.Type(typed_after);
             device.TerminateAt(1000);
           })
        .Reason;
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
  EXPECT_EQ(FatalMessage([&] { LogOnlineTime(Session); }), "Disk full");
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
  EXPECT_EQ(EndOf([&] { LogOnlineTime(Session); }), ProgramEnd::Why::Break);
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

// A record that cannot be written on the way out loses nothing typed: the
// calls come back as typed, as the commands that log them again.
TEST_F(LoggingTerminated, ARecordThatCannotBeWrittenGivesBackEveryCallAsTyped) {
  struct Ending {
    const char* What;
    std::function<void(ScriptedDevice&)> Do;
  };
  const std::vector<Ending> endings = {
      {"end", [](ScriptedDevice& d) { d.TypeLine("end"); }},
      {"Ctrl-C", [](ScriptedDevice& d) { d.TypeKey(keys::CtrlC); }},
      {"a signal", [](ScriptedDevice& d) { d.TerminateAt(1000); }},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.What);
    Folder.InjectFault({FileStep::Write, 1, ENOSPC});
    const Ended ended = LogOnOwnDevice([&](ScriptedDevice& device) {
      for (const char* line : {"1", "25,40", "2", "10,35", "2", "5,45"}) device.TypeLine(line);
      ending.Do(device);
    });
    EXPECT_EQ(ended.Reason, ProgramEnd::Why::Fatal);
    EXPECT_EQ(ended.Message, "Disk full");
    EXPECT_EQ(ended.Unsaved.Notes,
              std::vector<std::string>{"velmora: the calls logged for BRAVO were not saved: Disk full"});
    // In the folder the program was given.
    const std::string log = "velmora -C " + Dir.Path() + " log BRAVO ";
    EXPECT_EQ(ended.Unsaved.Commands, (std::vector<std::string>{log + "1 25:40", log + "2 10:35", log + "2 5:45"}));
    EXPECT_EQ(Dir.Read("BRAVO"), SavedRecord);
    EXPECT_EQ(Dir.Read("DATA"), SavedRoster);
  }
}

TEST_F(LoggingTerminated, OnceTheRecordIsWrittenNothingIsGivenBack) {
  // The record's replace is the first, the roster's the second.
  Folder.InjectFault({FileStep::Rename, 2, EIO});
  const Ended ended = LogOnOwnDevice([](ScriptedDevice& device) {
    device.TypeLine("1");
    device.TypeLine("25,40");
    device.TypeLine("end");
  });
  EXPECT_EQ(ended.Message, "Device I/O error");
  EXPECT_EQ(ended.Unsaved, UnsavedWork{});
  EXPECT_NE(Dir.Read("BRAVO"), SavedRecord);
  EXPECT_EQ(Dir.Read("DATA"), SavedRoster);
}

TEST_F(LoggingTerminated, WithoutACallAFailedSaveLosesNothing) {
  Folder.InjectFault({FileStep::Write, 1, ENOSPC});
  const Ended ended = LogOnOwnDevice([](ScriptedDevice& device) { device.TypeLine("end"); });
  EXPECT_EQ(ended.Message, "Disk full");
  EXPECT_EQ(ended.Unsaved, UnsavedWork{});
}

}  // namespace
}  // namespace velmora
