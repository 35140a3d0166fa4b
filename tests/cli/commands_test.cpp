#include "cli/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include "model/log_entry.h"
#include "model/month_table.h"
#include "screens/board_list.h"
#include "store/folder_lock.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "cli/command_test_util.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::RosterBytes;
using testing::TempFolder;

using testing::CommandRun;
using testing::DragonRecord;
using testing::FilesOf;
using testing::FixedClock;
using testing::KnightRecord;
using testing::RunIn;
using testing::WriteBoards;

// One entry typed into a chart opened from the board list, as the menu's
// option 3 opens it, and "end".
void LogThroughTheChart(const TempFolder& where, int slot, const std::string& day, const std::string& typed) {
  ScriptedDevice device;
  Console console(device);
  DataFolder data(where.Path());
  Session session(console, data);
  session.Roster = LoadRoster(data).value();
  device.Type(std::to_string(slot));
  device.TypeLine(day);
  device.TypeLine(typed);
  device.TypeLine("end");
  try {
    BoardList(session);
  } catch (const ScriptExhausted&) {
    ADD_FAILURE() << "the chart still waited for a key";
  }
}

class CliCommands : public testing::ProgramFixture {
 protected:
  // The chart of `slot` as the screen shows it, rows 1 to 20 without their
  // trailing blanks.
  std::string ChartOnScreen(int slot) {
    Session.Roster = LoadRoster(Folder).value();
    Device.Type(std::to_string(slot));
    EXPECT_FALSE(RunUntilKeysEnd([&] { BoardList(Session); }));
    std::string rows;
    for (int row = 1; row <= 20; ++row) rows += Line(row) + "\n";
    return rows;
  }
};

// `log` against the chart itself: the same folder twice, one logged through
// the screens, the other by the command; every file must end up the same.
TEST_F(CliCommands, LogWritesExactlyWhatTypingInTheChartWrites) {
  struct Case {
    std::string Month, Name, Day, Argument, Typed;
  };
  const Case cases[] = {
      {"January", "DRAGON", "2", "10:35", "10,35"},
      {"January", "DRAGON", "1", "5,45", "5,45"},         // the day's time replaced, the total grows by both
      {"January", "DRAGON", "16", "34:20", "34,20"},      // seconds adding up to 60 carry a minute
      {"January", "KNIGHT", "31", " 7 : 5", " 7 , 5"},    // blanks as the chart's line input takes them
      {"April", "DRAGON", "30", "12:0", "12,0"},          // the last day of a 30-day month
      {"February", "KNIGHT", "28", "1E2:0", "1E2,0"},
      {"January", "DRAGON", "3", "9999:59", "9999,59"},   // the most a day takes from the command
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Month + " " + c.Name + " " + c.Day + " " + c.Argument);
    TempFolder screens, command;
    WriteBoards(screens, c.Month);
    WriteBoards(command, c.Month);

    LogThroughTheChart(screens, c.Name == "DRAGON" ? 1 : 2, c.Day, c.Typed);

    const CommandRun run = RunIn(command, CliCommand::Log, {c.Name, c.Day, c.Argument});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(FilesOf(command), FilesOf(screens));
  }
}

TEST_F(CliCommands, LogSaysWhatItLogged) {
  WriteBoards(Dir, "January");
  const CommandRun run = RunIn(Dir, CliCommand::Log, {"DRAGON", "2", "34:25"});
  EXPECT_EQ(run.Status, 0);
  // 25:40 before; 40 + 25 seconds carry one minute.
  EXPECT_EQ(run.Out, "DRAGON, day 2: 34:25 logged, on-line total 60:05\n");
}

// What `call` prints when it cannot save: the call added to the day's time,
// as call itself stores it, not put in its place.
TEST_F(CliCommands, LogWithAddAddsToTheDayAsACallDoes) {
  WriteBoards(Dir, "January");
  FixedClock clock;
  CommandMachine machine{clock};
  CommandOptions add;
  add.Add = true;
  auto log = [&](const std::vector<std::string>& operands, std::string& out, std::string& err) {
    DataFolder data(Dir.Path());
    std::ostringstream o, e;
    const int status = RunCliCommand(CliCommand::Log, operands, data, o, e, machine, add);
    out = o.str();
    err = e.str();
    return status;
  };
  std::string out, err;
  ASSERT_EQ(log({"DRAGON", "1", "0:25"}, out, err), 0) << err;
  EXPECT_EQ(out, "DRAGON, day 1: 0:25 added, the day's time 26:05, on-line total 26:05\n");
  BbsRecord expected = DragonRecord();
  StoreTimedCall(expected, 1, {0, 25});
  DataFolder data(Dir.Path());
  BbsRecord stored;
  ASSERT_EQ(ReadRecordFile(data, "DRAGON", 31, stored), std::nullopt);
  EXPECT_EQ(stored, expected);

  const std::string before = Dir.Read("DRAGON");
  EXPECT_EQ(log({"DRAGON", "1", "9999:00"}, out, err), 1);
  EXPECT_EQ(err, "velmora: day 1 would hold 10025:05, which is no time on-line: at most 9999 minutes\n");
  EXPECT_EQ(Dir.Read("DRAGON"), before);
}

// Each refusal is one line on the error stream, exit status 1, nothing on
// the output and no file touched.
TEST_F(CliCommands, RefusalsWriteNothing) {
  struct Case {
    std::vector<std::string> Operands;
    std::string Message;
  };
  const Case cases[] = {
      {{"WIZARD", "2", "10:35"}, "velmora: no BBS named 'WIZARD' in this folder ('velmora list' shows them)\n"},
      {{"dragon", "2", "10:35"}, "velmora: no BBS named 'dragon' in this folder ('velmora list' shows them)\n"},
      {{"0", "2", "10:35"}, "velmora: no BBS named '0' in this folder ('velmora list' shows them)\n"},
      {{"DRAGON", "0", "10:35"}, "velmora: '0' is no day of the month: give 1 to 31\n"},
      {{"DRAGON", "32", "10:35"}, "velmora: '32' is no day of the month: give 1 to 31\n"},
      {{"DRAGON", "1.5", "10:35"}, "velmora: '1.5' is no day of the month: give 1 to 31\n"},
      {{"DRAGON", "-3", "10:35"}, "velmora: '-3' is no day of the month: give 1 to 31\n"},
      {{"DRAGON", "", "10:35"}, "velmora: '' is no day of the month: give 1 to 31\n"},
      {{"DRAGON", "2x", "10:35"}, "velmora: '2x' is no day of the month: give 1 to 31\n"},
      {{"DRAGON", "2", "1035"}, "velmora: '1035' is no time on-line: give minutes and seconds as MM:SS\n"},
      {{"DRAGON", "2", "10:35:1"}, "velmora: '10:35:1' is no time on-line: give minutes and seconds as MM:SS\n"},
      {{"DRAGON", "2", ":35"}, "velmora: ':35' is no time on-line: give minutes and seconds as MM:SS\n"},
      {{"DRAGON", "2", "10:"}, "velmora: '10:' is no time on-line: give minutes and seconds as MM:SS\n"},
      {{"DRAGON", "2", "ten:35"}, "velmora: 'ten:35' is no time on-line: give minutes and seconds as MM:SS\n"},
      {{"DRAGON", "2", "1E39:0"}, "velmora: '1E39:0' is no time on-line: give minutes and seconds as MM:SS\n"},
      // Times the chart's prompt takes as typed, but that the command refuses.
      {{"DRAGON", "2", "1:99"}, "velmora: '1:99' is no time on-line: seconds go from 0 to 59\n"},
      {{"DRAGON", "2", "1:60"}, "velmora: '1:60' is no time on-line: seconds go from 0 to 59\n"},
      {{"DRAGON", "2", "0:-5"}, "velmora: '0:-5' is no time on-line: minutes and seconds cannot be below 0\n"},
      {{"DRAGON", "2", "-30:00"}, "velmora: '-30:00' is no time on-line: minutes and seconds cannot be below 0\n"},
      {{"DRAGON", "2", "1:-99999"}, "velmora: '1:-99999' is no time on-line: minutes and seconds cannot be below 0\n"},
      {{"DRAGON", "2", "3:4.5"}, "velmora: '3:4.5' is no time on-line: give whole minutes and seconds\n"},
      {{"DRAGON", "2", "10000:00"}, "velmora: '10000:00' is no time on-line: at most 9999 minutes\n"},
      {{"DRAGON", "2", "3e38:0"}, "velmora: '3e38:0' is no time on-line: at most 9999 minutes\n"},
  };
  WriteBoards(Dir, "January");
  const auto before = FilesOf(Dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Operands[0] + " " + c.Operands[1] + " " + c.Operands[2]);
    const CommandRun run = RunIn(Dir, CliCommand::Log, c.Operands);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, c.Message);
    EXPECT_EQ(FilesOf(Dir), before);
  }
}

// The day must be one of the roster's month.
TEST_F(CliCommands, LogRefusesADayPastTheEndOfTheMonth) {
  for (const auto& [month, day, message] : {
           std::tuple{"April", "31", "velmora: '31' is no day of April 1994, which has 30 days\n"},
           std::tuple{"February", "29", "velmora: '29' is no day of February 1994, which has 28 days\n"},
       }) {
    TempFolder where;
    WriteBoards(where, month);
    const auto before = FilesOf(where);
    const CommandRun run = RunIn(where, CliCommand::Log, {"DRAGON", day, "1:00"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, message);
    EXPECT_EQ(FilesOf(where), before);
  }
  TempFolder leap;
  WriteBoards(leap, "February", "1996");
  EXPECT_EQ(RunIn(leap, CliCommand::Log, {"DRAGON", "29", "1:00"}).Status, 0);
}

// While the screens run in the folder they hold its lock: `log` waits for
// it, then gives up.
TEST_F(CliCommands, LogWaitsForTheScreensThenIsRefused) {
  WriteBoards(Dir, "January");
  const auto before = FilesOf(Dir);
  std::string error;
  std::optional<FolderLock> screens = FolderLock::Take(Dir.Path(), error);
  ASSERT_TRUE(screens) << error;
  const CommandRun run = RunIn(Dir, CliCommand::Log, {"DRAGON", "2", "10:35"}, nullptr, 300);
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "velmora: the data folder is in use by another copy of VELMORA (waited 0.3 seconds)\n");
  EXPECT_EQ(FilesOf(Dir), before);
  // `chart` and `list` only read files that are always whole.
  EXPECT_EQ(RunIn(Dir, CliCommand::List, {}).Status, 0);
  screens.reset();
  EXPECT_EQ(RunIn(Dir, CliCommand::Log, {"DRAGON", "2", "10:35"}).Status, 0);
}

// The lock is let go by another process during the wait: `log` goes on.
TEST_F(CliCommands, LogTakesTheLockOnceItIsLetGo) {
  WriteBoards(Dir, "January");
  const pid_t holder = testing::HoldLockFor(Dir, 300);
  const CommandRun run = RunIn(Dir, CliCommand::Log, {"DRAGON", "2", "10:35"}, nullptr, 5000);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "DRAGON, day 2: 10:35 logged, on-line total 36:15\n");
  testing::Reap(holder);
}

// Once the record file is written the call is stored, and the status says
// so whatever becomes of the line that confirms it.
TEST_F(CliCommands, LogSucceedsWhenItsConfirmationCannotBeWritten) {
  WriteBoards(Dir, "January");
  DataFolder data(Dir.Path());
  FixedClock clock;
  CommandMachine machine{clock};
  std::ostringstream out, err;
  out.setstate(std::ios::badbit);  // as a full disk or a closed pipe leaves it
  EXPECT_EQ(RunCliCommand(CliCommand::Log, {"DRAGON", "2", "10:35"}, data, out, err, machine), 0);
  EXPECT_EQ(err.str(), "velmora: DRAGON, day 2: 10:35 logged, on-line total 36:15; this could not be written to the output\n");
  EXPECT_EQ(ReadRecordFileOf(Dir, "DRAGON").TotalOnline, (MinSec{36, 15}));
}

// A save that fails leaves the files as they were and is a refusal.
TEST_F(CliCommands, LogWhoseSaveFailsIsRefused) {
  WriteBoards(Dir, "January");
  const auto before = FilesOf(Dir);
  const CommandRun run = RunIn(Dir, CliCommand::Log, {"DRAGON", "2", "10:35"}, nullptr, 5000, false,
                               InjectedFault{FileStep::Write, 1, ENOSPC});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "velmora: Disk full\n");
  EXPECT_EQ(FilesOf(Dir), before);
}

// Nothing is made in a folder that is no data folder, not even the lock.
TEST_F(CliCommands, LogInAFolderWithoutDataLeavesItEmpty) {
  EXPECT_EQ(RunIn(Dir, CliCommand::Log, {"DRAGON", "2", "10:35"}).Status, 1);
  EXPECT_EQ(Dir.Files(), std::vector<std::string>{});
}

// The folder's own files decide too: every command refuses without "DATA"
// or with a damaged one, and `log` and `chart` without a readable record.
TEST_F(CliCommands, RefusalsForTheFolderItself) {
  struct Case {
    std::string What;
    std::map<std::string, std::string> Files;
    std::string MessageStart;
  };
  const std::string roster = RosterBytes({"DRAGON"}, "January", "1994");
  const Case cases[] = {
      {"no DATA", {}, "velmora: no \"DATA\" in this folder: start velmora here to set up a BBS\n"},
      {"damaged DATA", {{"DATA", " 9 \r\n"}}, "velmora: \"DATA\" cannot be used: "},
      {"a count beyond six", {{"DATA", RosterBytes({"A", "B", "C", "D", "E", "F", "G"}, "May", "1994")}},
       "velmora: \"DATA\" cannot be used: the count 7 is outside 0 to 6\n"},
      {"no record file", {{"DATA", roster}}, "velmora: "},
      {"a short record file", {{"DATA", roster}, {"DRAGON", " 0 \r\n"}}, "velmora: "},
  };
  for (const Case& c : cases) {
    for (CliCommand command : {CliCommand::Log, CliCommand::Chart, CliCommand::List}) {
      SCOPED_TRACE(c.What + " " + std::to_string(static_cast<int>(command)));
      TempFolder where;
      for (const auto& [name, bytes] : c.Files) where.Write(name, bytes);
      const bool roster_fine = c.Files.count("DATA") && c.MessageStart == "velmora: ";
      std::vector<std::string> operands;
      if (command == CliCommand::Log) operands = {"DRAGON", "1", "1:00"};
      if (command == CliCommand::Chart) operands = {"DRAGON"};
      const CommandRun run = RunIn(where, command, operands);
      EXPECT_EQ(run.Status, 1);
      EXPECT_TRUE(run.Err.starts_with(c.MessageStart)) << run.Err;
      EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
      // `list` still shows the roster when only a record is unreadable.
      if (command != CliCommand::List || !roster_fine) {
        EXPECT_EQ(run.Out, "");
      }
      EXPECT_EQ(FilesOf(where), c.Files);
    }
  }
}

// A daily budget of 12:30 in a 30-day month with two days logged, every
// cell worked out by hand.
TEST_F(CliCommands, ChartPrintsTheTwentyRowsOfTheChartScreen) {
  BbsRecord r;
  r.DailyBudget = {12, 30};
  r.MonthlyBudgetMinutes = 375;
  r.DayLog[1] = {25, 40};
  r.DayTotal[1] = {25, 40};
  r.DayLog[2] = {10, 35};
  r.DayTotal[2] = {36, 15};
  r.TotalOnline = {36, 15};
  Dir.Write("DATA", RosterBytes({"ALPHA", "BRAVO"}, "April", "1994"));
  Dir.Write("BRAVO", RecordFileBytes(r, 30));
  const auto before = FilesOf(Dir);

  const CommandRun run = RunIn(Dir, CliCommand::Chart, {"BRAVO"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  std::string expected =
      "                                   BRAVO                        April, 1994\n"
      "     Daily     Total    Time    Total        Daily     Total    Time      Total\n"
      "Date BudgTime Budgtime On-line On-Line  Date BudgTime BudgTime On-line On-line\n"
      "~~~~ ~~~~~~~~ ~~~~~~~~ ~~~~~~~ ~~~~~~~~ ~~~~ ~~~~~~~~ ~~~~~~~~ ~~~~~~~ ~~~~~~~~\n";
  // A cell: the minutes right-aligned in `width`, ":", the seconds with
  // their sign blank and trailing blank.
  auto cell = [](int width, int minutes, int seconds) {
    std::string m = std::to_string(minutes);
    return std::string(width - m.size(), ' ') + m + ": " + std::to_string(seconds) + " ";
  };
  for (int day = 1; day <= 15; ++day) {
    const int right_day = day + 15;
    const int left_budget = day * 750, right_budget = right_day * 750;  // in seconds
    std::string row(80, ' ');
    auto put = [&row](int col, const std::string& text) { row.replace(col - 1, text.size(), text); };
    std::string label = day < 10 ? " " : "";
    put(2, label += std::to_string(day));
    put(6, cell(3, 12, 30));
    put(15, cell(4, left_budget / 60, left_budget % 60));
    put(25, day == 1 ? cell(2, 25, 40) : day == 2 ? cell(2, 10, 35) : cell(2, 0, 0));
    put(33, day == 1 ? cell(3, 25, 40) : day == 2 ? cell(3, 36, 15) : cell(3, 0, 0));
    put(42, std::to_string(right_day));
    put(46, cell(3, 12, 30));
    put(55, cell(4, right_budget / 60, right_budget % 60));
    put(65, cell(2, 0, 0));
    put(73, cell(3, 0, 0));
    row.erase(row.find_last_not_of(' ') + 1);
    expected += row + "\n";
  }
  expected += "\n";  // row 20: no day 31 in April
  EXPECT_EQ(run.Out, expected);
  EXPECT_EQ(FilesOf(Dir), before);
}

// Whatever the month and the figures, `chart` prints what the chart screen
// shows when the board is opened from the board list.
TEST_F(CliCommands, ChartIsTheScreenTheBoardListOpens) {
  for (const std::string month : {"January", "February", "April"}) {
    SCOPED_TRACE(month);
    BbsRecord r = DragonRecord();
    r.DayLog[16] = {123, 4.5f};  // too wide for its field: the overflow form
    r.DayTotal[16] = {1148, 59};
    r.DailyBudget = {-3, 5};
    Dir.Write("DATA", RosterBytes({"KNIGHT", "DRAGON"}, month, "1996"));
    Dir.Write("DRAGON", RecordFileBytes(r, DaysOf(month, "1996")));
    const CommandRun run = RunIn(Dir, CliCommand::Chart, {"DRAGON"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, ChartOnScreen(2));
  }
}

TEST_F(CliCommands, ListShowsTheMonthAndEveryBoard) {
  WriteBoards(Dir, "January");
  const auto before = FilesOf(Dir);
  const CommandRun run = RunIn(Dir, CliCommand::List, {});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "January, 1994\n"
            "BBS       Minutes/month     Daily   On-line  Left now  Left month\n"
            "DRAGON           199.79      6:26     25:40    173:46      174:07\n"
            "KNIGHT              900     29:01      0:00    899:31      900:00\n");
  EXPECT_EQ(FilesOf(Dir), before);

  // Today in the roster's month: so far is through today, and the month's
  // end is forecast; KNIGHT's 29:01 a day make 899:31 in 31 days.
  FixedClock clock({1994, 1, 2});
  EXPECT_EQ(RunIn(Dir, CliCommand::List, {}, &clock).Out,
            "January, 1994: day 2 of 31\n"
            "BBS       Minutes/month     Daily   On-line  Left now  Left month  Forecast\n"
            "DRAGON           199.79      6:26     25:40    -12:48      174:07   +397:50\n"
            "KNIGHT              900     29:01      0:00     58:02      900:00      0:00\n");
}

TEST_F(CliCommands, ListOfAnEmptyRosterAndOfAnUnreadableRecord) {
  Dir.Write("DATA", RosterBytes({}, "March", " 1995"));
  CommandRun run = RunIn(Dir, CliCommand::List, {});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "March, 1995\nBBS       Minutes/month     Daily   On-line  Left now  Left month\n");

  WriteBoards(Dir, "January");
  Dir.Write("DRAGON", "1\r\n");
  run = RunIn(Dir, CliCommand::List, {});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out,
            "January, 1994\n"
            "BBS       Minutes/month     Daily   On-line  Left now  Left month\n"
            "DRAGON    record file unreadable\n"
            "KNIGHT              900     29:01      0:00    899:31      900:00\n");
  EXPECT_TRUE(run.Err.starts_with("velmora: ")) << run.Err;
}

// Names typed on the screens are kept in PC bytes; the shell gives UTF-8.
TEST_F(CliCommands, NamesOutsideAsciiAreFoundAndShownInUtf8) {
  const std::string pc_name = "CAF\x90";  // É in the PC set
  Dir.Write("DATA", RosterBytes({pc_name}, "January", "1994"));
  Dir.Write(pc_name, RecordFileBytes(KnightRecord(), 31));
  const CommandRun run = RunIn(Dir, CliCommand::Log, {"CAF\xC3\x89", "3", "1:01"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "CAF\xC3\x89, day 3: 1:01 logged, on-line total 1:01\n");
  EXPECT_TRUE(RunIn(Dir, CliCommand::Chart, {"CAF\xC3\x89"}).Out.starts_with(std::string(35, ' ') + "CAF\xC3\x89"));
}

}  // namespace
}  // namespace velmora
