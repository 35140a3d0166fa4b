// `call` run on real processes (sh, true, a missing program), with a fixed
// today and a monotonic clock that reads what the test says, so the time
// logged is known to the second.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_test_util.h"
#include "cli/commands.h"
#include "console/fatal.h"
#include "store/record_file.h"
#include "store/roster_file.h"

namespace velmora {
namespace {

using testing::CommandRun;
using testing::FilesOf;
using testing::FixedClock;
using testing::ReadRecordFileOf;
using testing::RunIn;
using testing::TempFolder;
using testing::WriteBoards;

constexpr CalendarDate kJanuaryFifth{1994, 1, 5};

std::vector<std::string> Call(const std::string& name, const std::string& day, std::vector<std::string> command) {
  std::vector<std::string> operands{name, day};
  operands.insert(operands.end(), command.begin(), command.end());
  return operands;
}

class CallCommand : public ::testing::Test {
 protected:
  CallCommand() { WriteBoards(Dir, "January"); }
  // `command` as a call on DRAGON today (or on `day`), the clock reading
  // `start_ms` and `end_ms` around it.
  CommandRun CallDragon(std::vector<std::string> command, std::int64_t start_ms = 1000, std::int64_t end_ms = 3600,
                        const std::string& day = "") {
    Clock.WillRead({start_ms, end_ms});
    return RunIn(Dir, CliCommand::Call, Call("DRAGON", day, std::move(command)), &Clock);
  }
  TempFolder Dir;
  FixedClock Clock{kJanuaryFifth};
};

// 2.6 seconds are logged as 0:03 on today's day, added to the day's time;
// a second call that day adds to it, carrying the seconds.
TEST_F(CallCommand, LogsTheCallOnTodayAddedToTheDay) {
  const CommandRun first = CallDragon({"true"});
  EXPECT_EQ(first.Status, 0);
  EXPECT_EQ(first.Out, "");
  // Budget through day 5: 5 x 6:26 = 32:10; 25:40 on-line before.
  EXPECT_EQ(first.Err,
            "velmora: DRAGON, day 5: daily budget 6:26, left so far 6:30, left of the month 174:07\n"
            "velmora: DRAGON, day 5: 0:03 logged, on-line total 25:43, left so far 6:27, left of the month 174:04\n");
  const CommandRun second = CallDragon({"true"}, 0, 58'499);
  EXPECT_EQ(second.Status, 0) << second.Err;
  const BbsRecord record = ReadRecordFileOf(Dir, "DRAGON");
  EXPECT_EQ(record.DayLog[5], (MinSec{1, 1}));
  EXPECT_EQ(record.TotalOnline, (MinSec{26, 41}));
  EXPECT_EQ(record.DayTotal[5], (MinSec{26, 41}));
  EXPECT_EQ(record.DayLog[1], (MinSec{25, 40}));  // the other days as they were
}

// The same bytes as the chart's own save of those values: the record
// file, then "DATA".
TEST_F(CallCommand, WritesWhatTheChartWouldSave) {
  BbsRecord expected = testing::DragonRecord();
  expected.DayLog[9] = {1, 0};
  expected.TotalOnline = {26, 40};
  expected.DayTotal[9] = {26, 40};
  const std::string roster = Dir.Read("DATA");
  EXPECT_EQ(CallDragon({"true"}, 0, 60'000, "9").Status, 0);
  EXPECT_EQ(Dir.Read("DRAGON"), RecordFileBytes(expected, 31));
  EXPECT_EQ(Dir.Read("DATA"), roster);
}

// The command's own status, or 128 + its signal, which the program is
// asked to end by too; both logged.
TEST_F(CallCommand, EndsWithTheCommandsStatus) {
  CommandRun run = CallDragon({"sh", "-c", "exit 3"});
  EXPECT_EQ(run.Status, 3);
  EXPECT_TRUE(run.Err.ends_with(", left of the month 174:04; the command's exit status was 3\n")) << run.Err;
  run = CallDragon({"sh", "-c", "kill -TERM $$"});
  EXPECT_EQ(run.Status, 128 + SIGTERM);
  EXPECT_EQ(run.EndingSignal, SIGTERM);
  EXPECT_TRUE(run.Err.ends_with("; the command was ended by SIGTERM\n")) << run.Err;
  EXPECT_EQ(ReadRecordFileOf(Dir, "DRAGON").DayLog[5], (MinSec{0, 6}));
}

// Found on PATH as a shell finds it; one that is not found or cannot be run
// logs nothing. An executable file without "#!" is run by the shell.
TEST_F(CallCommand, CommandsNotFoundOrNotRunnableLogNothing) {
  const auto before = FilesOf(Dir);
  TempFolder scripts;
  scripts.Write("plain", "exit 4\n");
  scripts.Write("closed", "exit 0\n");
  ASSERT_EQ(chmod((scripts.Path() + "/plain").c_str(), 0755), 0);
  ASSERT_EQ(chmod((scripts.Path() + "/closed").c_str(), 0644), 0);

  CommandRun run = CallDragon({"velmora-no-such-command"});
  EXPECT_EQ(run.Status, 127);
  EXPECT_TRUE(run.Err.ends_with("velmora: 'velmora-no-such-command': command not found; nothing logged\n")) << run.Err;
  run = CallDragon({scripts.Path() + "/missing"});
  EXPECT_EQ(run.Status, 127);
  run = CallDragon({scripts.Path() + "/closed"});
  EXPECT_EQ(run.Status, 126);
  EXPECT_TRUE(run.Err.ends_with(": Permission denied; nothing logged\n")) << run.Err;
  EXPECT_EQ(FilesOf(Dir), before);

  run = CallDragon({scripts.Path() + "/plain"});
  EXPECT_EQ(run.Status, 4) << run.Err;
}

// Without --day, today must be in the roster's month; nothing is run
// otherwise. --day picks a day of the roster's month, whatever today is.
TEST_F(CallCommand, TheDayIsTodayInTheRostersMonthOrTheOneGiven) {
  const auto before = FilesOf(Dir);
  const std::string mark = Dir.Path() + "/ran";
  Clock.SetToday({2026, 12, 24});
  CommandRun run = CallDragon({"touch", mark});
  EXPECT_EQ(run.Status, 125);
  EXPECT_EQ(run.Err,
            "velmora: the roster is for January 1994 but today is December 2026: start the new month with option 6, "
            "or give --day\n");
  for (const auto& [day, message] : {
           std::pair{"32", "velmora: '32' is no day of the month: give 1 to 31\n"},
           std::pair{"x", "velmora: 'x' is no day of the month: give 1 to 31\n"},
       }) {
    run = CallDragon({"touch", mark}, 0, 0, day);
    EXPECT_EQ(run.Status, 125);
    EXPECT_EQ(run.Err, message);
  }
  run = RunIn(Dir, CliCommand::Call, Call("WIZARD", "", {"touch", mark}), &Clock);
  EXPECT_EQ(run.Status, 125);
  EXPECT_EQ(run.Err, "velmora: no BBS named 'WIZARD' in this folder ('velmora list' shows them)\n");
  EXPECT_FALSE(Dir.Exists("ran"));
  EXPECT_EQ(FilesOf(Dir), before);

  run = CallDragon({"true"}, 0, 2000, "31");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ReadRecordFileOf(Dir, "DRAGON").DayLog[31], (MinSec{0, 2}));

  TempFolder april;
  WriteBoards(april, "April");
  run = RunIn(april, CliCommand::Call, Call("DRAGON", "31", {"touch", mark}), &Clock);
  EXPECT_EQ(run.Status, 125);
  EXPECT_EQ(run.Err, "velmora: '31' is no day of April 1994, which has 30 days\n");
}

// What cannot be saved is printed as the `log` line that saves it, on the
// output, with the folder named as -C names it.
TEST_F(CallCommand, ACallThatCannotBeSavedGivesTheLineThatLogsIt) {
  const auto before = FilesOf(Dir);
  Clock.WillRead({0, 125'000});
  CommandRun run = RunIn(Dir, CliCommand::Call, Call("DRAGON", "", {"true"}), &Clock, 5000, false,
                         InjectedFault{FileStep::Write, 1, ENOSPC});
  EXPECT_EQ(run.Status, 125);
  EXPECT_EQ(run.Out, "velmora -C " + Dir.Path() + " log --add DRAGON 5 2:05\n");
  EXPECT_TRUE(run.Err.ends_with("velmora: the call of 2:05 is not logged: Disk full; to log it, run:\n")) << run.Err;
  EXPECT_EQ(FilesOf(Dir), before);

}

// A save the screens left cut short past its commit point while the call
// ran is finished before the call is stored, as at every start.
TEST_F(CallCommand, ACutShortSaveLeftDuringTheCallIsFinishedFirst) {
  TempFolder stash;
  WriteBoards(stash, "January");
  BbsRecord knight = ReadRecordFileOf(stash, "KNIGHT");
  BbsRecord dragon = ReadRecordFileOf(stash, "DRAGON");
  knight.DayLog[2] = {9, 9};
  dragon.DayLog[2] = {8, 8};
  {
    DataFolder data(stash.Path());
    data.InjectFault({FileStep::Rename, 1, EIO});
    EXPECT_THROW(data.ReplaceAll({RecordFileOf("KNIGHT", knight, 31), RecordFileOf("DRAGON", dragon, 31)}),
                 ProgramEnd);
  }
  // The command leaves the intent and its temporary file in the folder.
  const CommandRun run = CallDragon({"cp", "-a", stash.Path() + "/.", Dir.Path()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ReadRecordFileOf(Dir, "KNIGHT"), knight);
  const BbsRecord called = ReadRecordFileOf(Dir, "DRAGON");
  EXPECT_EQ(called.DayLog[2], (MinSec{8, 8}));
  EXPECT_EQ(called.DayLog[5], (MinSec{0, 3}));
}

// The folder is read again once the command has ended: a roster that went
// on to another month meanwhile is not logged into.
TEST_F(CallCommand, ARosterThatMovedOnDuringTheCallIsNotLoggedInto) {
  TempFolder next;
  next.Write("DATA", testing::RosterBytes({"DRAGON", "KNIGHT"}, "February", "1994"));
  const std::string dragon = Dir.Read("DRAGON");
  const CommandRun run = CallDragon({"cp", next.Path() + "/DATA", Dir.Path() + "/DATA"}, 0, 61'000);
  EXPECT_EQ(run.Status, 125);
  EXPECT_EQ(run.Out, "velmora -C " + Dir.Path() + " log --add DRAGON 5 1:01\n");
  EXPECT_TRUE(run.Err.ends_with("is not logged: the roster went on to February 1994 during the call; to log it, run:\n"))
      << run.Err;
  EXPECT_EQ(Dir.Read("DRAGON"), dragon);
}

// A day holds at most 9999:59 from the commands.
TEST_F(CallCommand, ADayThatWouldHoldMoreThanTheMostIsNotLoggedInto) {
  BbsRecord full = testing::DragonRecord();
  full.DayLog[5] = {9999, 59};
  Dir.Write("DRAGON", RecordFileBytes(full, 31));
  const CommandRun run = CallDragon({"true"});
  EXPECT_EQ(run.Status, 125);
  EXPECT_TRUE(run.Err.ends_with("is not logged: day 5 would hold 10000:02, which is no time on-line: at most 9999 "
                                "minutes; to log it, run:\n"))
      << run.Err;
  EXPECT_EQ(ReadRecordFileOf(Dir, "DRAGON"), full);
}

// The folder held by another copy when the call ends: after a quiet second
// a line says so, and the call is logged once the lock is let go.
TEST_F(CallCommand, WaitsForTheFolderWhenTheCallEnds) {
  const pid_t holder = testing::HoldLockFor(Dir, 1500);
  const CommandRun run = CallDragon({"true"});
  testing::Reap(holder);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Err.find("\nvelmora: waiting to log the call: the data folder is in use by another copy of VELMORA"
                         " (its screens end with option 7; Ctrl-C stops waiting)\n"),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(ReadRecordFileOf(Dir, "DRAGON").DayLog[5], (MinSec{0, 3}));
}

// Ctrl-C while waiting for the folder: the line that logs the call.
TEST_F(CallCommand, CtrlCWhileWaitingForTheFolderGivesTheLineThatLogsTheCall) {
  const auto before = FilesOf(Dir);
  const pid_t holder = testing::HoldLockFor(Dir, 10'000);
  const pid_t parent = getpid();
  const pid_t user = fork();
  if (user == 0) {
    usleep(1'500'000);
    kill(parent, SIGINT);
    _exit(0);
  }
  const CommandRun run = CallDragon({"true"});
  kill(holder, SIGKILL);
  testing::Reap(holder);
  testing::Reap(user);
  EXPECT_EQ(run.Status, 125);
  EXPECT_EQ(run.Out, "velmora -C " + Dir.Path() + " log --add DRAGON 5 0:03\n");
  EXPECT_TRUE(run.Err.ends_with("velmora: the call of 0:03 is not logged: the wait for the data folder was stopped by "
                                "SIGINT; to log it, run:\n"))
      << run.Err;
  EXPECT_EQ(FilesOf(Dir), before);
}

// While the command runs, SIGINT (which the terminal sends the command too)
// leaves VELMORA be, and SIGTERM is passed on to the command.
TEST_F(CallCommand, SignalsWhileTheCommandRuns) {
  CommandRun run = CallDragon({"sh", "-c", "kill -INT $PPID; sleep 0.2"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  run = CallDragon({"sh", "-c", "trap 'exit 7' TERM; kill -TERM $PPID; while :; do sleep 0.05; done"});
  EXPECT_EQ(run.Status, 7) << run.Err;
  EXPECT_EQ(ReadRecordFileOf(Dir, "DRAGON").DayLog[5], (MinSec{0, 6}));
}

// The command starts with the signals ignored and blocked as they were for
// VELMORA (so Ctrl-C and a closed pipe end it as they would from the shell),
// and VELMORA has them back as they were once the call is logged.
TEST_F(CallCommand, TheCommandAndVelmoraKeepTheSignalsAsFound) {
  const auto signal_lines = [](const std::string& status_file) {
    std::string lines;
    for (const std::string& line : {std::string("SigBlk:"), std::string("SigIgn:")}) {
      const std::size_t at = status_file.find(line);
      lines += status_file.substr(at, status_file.find('\n', at) - at + 1);
    }
    return lines;
  };
  TempFolder out;
  const std::string before = signal_lines(testing::FileText("/proc/self/status"));
  const CommandRun run = CallDragon({"sh", "-c", "exec cat /proc/self/status > \"$0\"", out.Path() + "/status"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(signal_lines(out.Read("status")), before);
  EXPECT_EQ(signal_lines(testing::FileText("/proc/self/status")), before);
}

}  // namespace
}  // namespace velmora
