// What the tests of the commands share: a run of a command in a folder on
// a fixed day, the folder's data files, and two boards of January 1994.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "model/month_table.h"
#include "store/folder_lock.h"
#include "store/record_file.h"
#include "support/fixed_clock.h"
#include "support/program_fixture.h"

namespace velmora::testing {

struct CommandRun {
  int Status = -1;
  std::string Out;
  std::string Err;
  int EndingSignal = 0;
};

// `command` run in `where`, with `clock` for today and timing (a fixed day
// in none of the tests' months without one).
inline CommandRun RunIn(const TempFolder& where, CliCommand command, const std::vector<std::string>& operands,
                        FixedClock* clock = nullptr, std::int64_t lock_wait_ms = 5000, bool colour = false,
                        std::optional<InjectedFault> fault = std::nullopt) {
  FixedClock fixed;
  CommandMachine machine{clock ? *clock : fixed, colour, lock_wait_ms};
  DataFolder data(where.Path());
  if (fault) data.InjectFault(*fault);
  std::ostringstream out, err;
  CommandRun run;
  run.Status = RunCliCommand(command, operands, data, out, err, machine);
  run.Out = out.str();
  run.Err = err.str();
  run.EndingSignal = machine.EndingSignal;
  return run;
}

// The data files: the empty file that `log` locks is none.
inline std::map<std::string, std::string> FilesOf(const TempFolder& where) {
  std::map<std::string, std::string> files;
  for (const std::string& name : where.Files()) {
    if (name != FolderLock::kLockName) files[name] = where.Read(name);
  }
  return files;
}

// A board with a daily budget of 6:26 (10 a month at 3 an hour, for 31
// days) and one call logged on day 1.
inline BbsRecord DragonRecord() {
  BbsRecord r;
  r.MonthlyBudgetMinutes = 199.79f;
  r.DailyBudget = {6, 26};
  r.DayLog[1] = {25, 40};
  r.DayTotal[1] = {25, 40};
  r.TotalOnline = {25, 40};
  return r;
}

inline BbsRecord KnightRecord() {
  BbsRecord r;
  r.MonthlyBudgetMinutes = 900;
  r.DailyBudget = {29, 1};
  return r;
}

// Two boards in `month` of `year`; record files written for that month's
// length.
inline void WriteBoards(const TempFolder& where, const std::string& month, const std::string& year = "1994") {
  const float days = DaysOf(month, year);
  where.Write("DATA", RosterBytes({"DRAGON", "KNIGHT"}, month, year));
  where.Write("DRAGON", RecordFileBytes(DragonRecord(), days));
  where.Write("KNIGHT", RecordFileBytes(KnightRecord(), days));
}

// The record file of `name` for a 31-day month.
inline BbsRecord ReadRecordFileOf(const TempFolder& where, const std::string& name) {
  BbsRecord record;
  const DataFolder data(where.Path());
  if (std::optional<std::string> problem = ReadRecordFile(data, name, 31, record)) ADD_FAILURE() << *problem;
  return record;
}

// Another process that holds the folder's lock for `ms`, then ends; it
// holds it already when this returns.
inline pid_t HoldLockFor(const TempFolder& where, int ms) {
  std::string error;
  std::optional<FolderLock> lock = FolderLock::Take(where.Path(), error);
  EXPECT_TRUE(lock) << error;
  const pid_t child = fork();
  if (child == 0) {
    // The child shares the lock's open file, and with it the lock.
    usleep(static_cast<useconds_t>(ms) * 1000);
    _exit(0);
  }
  return child;  // this process's own descriptor goes with `lock`
}

// The whole of a file outside the test folders (/proc's, say).
inline std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void Reap(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace velmora::testing
