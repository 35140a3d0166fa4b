// Every operation that writes, run whole on the screens with the file
// channel made to fail at every step in turn (each run of every step of
// the save, of the reads, and of the start's recovery, for four kinds of
// error). Each failure ends in one of two states, and the test names which:
//
//   old  the failure came before the save's commit point: the program ended
//        with the message for the error, and the folder holds exactly the
//        files it held before, with nothing of the save left;
//   new  the failure came after it: the program ended with the message, and
//        once the next start has recovered the folder it holds exactly the
//        files of the operation run without a fault.
//
// Either way a fresh start reads every file and shows the roster and every
// chart. No run leaves a mixture of old and new files.
#include <gtest/gtest.h>

#include <cerrno>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "store/record_file.h"
#include "support/program_fixture.h"
#include "support/program_run.h"

namespace velmora::reliability {
namespace {

struct ErrorCase {
  int Error;
  const char* Message;
};

const std::vector<ErrorCase> kErrors = {
    {ENOSPC, "Disk full"},
    {EACCES, "Permission denied"},
    {EIO, "Device I/O error"},
    {ENAMETOOLONG, "Bad file name"},
};

enum class Ends { Old, New };

struct StepRow {
  FileStep Step;
  const char* Name;
  Ends OneFile;      // in a save that writes one file
  Ends SeveralFiles; // in a save that writes several, through the intent
};

// A save of one file commits with its rename; a save of several with the
// rename of its intent file. The steps of the start (the reads, the folder
// opened and listed, the intent looked for) come before anything is written.
const std::vector<StepRow> kSteps = {
    {FileStep::OpenFolder, "open folder", Ends::Old, Ends::Old},
    {FileStep::Open, "create", Ends::Old, Ends::Old},
    {FileStep::Write, "write", Ends::Old, Ends::Old},
    {FileStep::Sync, "sync", Ends::Old, Ends::Old},
    {FileStep::Close, "close", Ends::Old, Ends::Old},
    {FileStep::Commit, "commit", Ends::Old, Ends::Old},
    {FileStep::Rename, "rename", Ends::Old, Ends::New},
    {FileStep::SyncFolder, "folder sync", Ends::New, Ends::New},
    {FileStep::RemoveIntent, "intent removal", Ends::New, Ends::New},
    {FileStep::Read, "read", Ends::Old, Ends::Old},
    {FileStep::ReadIntent, "intent read", Ends::Old, Ends::Old},
    {FileStep::ListFolder, "folder listing", Ends::Old, Ends::Old},
    {FileStep::RemoveTemporary, "temporary removal", Ends::Old, Ends::Old},
};

// A January record with some of the month logged, for `days` days.
std::string LoggedRecord(float daily_minutes, float monthly, float days = 31) {
  BbsRecord r;
  r.DailyBudget = {daily_minutes, 26};
  r.MonthlyBudgetMinutes = monthly;
  r.DayLog[1] = {25, 40};
  r.DayLog[2] = {10, 35};
  r.DayTotal[1] = {25, 40};
  r.DayTotal[2] = {36, 15};
  r.TotalOnline = {36, 15};
  return RecordFileBytes(r, days);
}

Files StartingFiles() {
  return {
      {"DATA", testing::RosterBytes({"ALPHA", "BRAVO", "CHARLIE"}, "January", "1994")},
      {"ALPHA", LoggedRecord(6, 199.79f)},
      {"BRAVO", LoggedRecord(12, 375)},
      {"CHARLIE", LoggedRecord(20, 620)},
  };
}

// Records written for a month of 30 days: a delete writes the later ones
// back for January's 31.
Files ShortMonthFiles() {
  Files files = StartingFiles();
  for (const char* name : {"ALPHA", "BRAVO", "CHARLIE"}) files[name] = LoggedRecord(6, 199.79f, 30);
  return files;
}

void SetUpLines(ScriptedDevice& d, const std::string& month, const std::string& name) {
  d.TypeLine(month);
  d.TypeLine(name);
  for (const char* amount : {"10", "0", "3", "0"}) d.TypeLine(amount);
  d.Type("C");
}

struct Operation {
  const char* Name;
  reliability::Script Script;
  std::size_t FilesChanged;
  Files Start = StartingFiles();
};

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {"set-up ending with Continue",
       [](ScriptedDevice& d) {
         d.Type("1 ");  // the option, then a key for the instructions screen
         SetUpLines(d, "F,1994", "DELTA");
       },
       2},
      {"reset-up under the same name",
       [](ScriptedDevice& d) {
         d.Type("52");
         SetUpLines(d, "F,1994", "BRAVO");
       },
       2},
      {"reset-up under a new name",
       [](ScriptedDevice& d) {
         d.Type("52");
         SetUpLines(d, "F,1994", "BRAVO2");
       },
       3},
      {"end of logging",  // "DATA" is unchanged and not written
       [](ScriptedDevice& d) {
         d.Type("32");
         for (const char* line : {"3", "7,5", "16", "59,59", "end"}) d.TypeLine(line);
       },
       1},
      {"delete single",  // the later records read back as they were: only "DATA" changes
       [](ScriptedDevice& d) { d.Type("21 "); },
       1},
      {"delete single, rewriting the later records",
       [](ScriptedDevice& d) { d.Type("21 "); },
       3, ShortMonthFiles()},
      {"delete all",
       [](ScriptedDevice& d) { d.Type("4 "); },
       1},
      {"month roll-over",
       [](ScriptedDevice& d) { d.Type("6N"); },
       4},
  };
  return operations;
}

constexpr std::string_view kHistory = "history/";

// The files outside the history folder, and those in it.
Files Outside(const Files& files, bool history = false) {
  Files part;
  for (const auto& [name, bytes] : files) {
    if (name.starts_with(kHistory) == history) part[name] = bytes;
  }
  return part;
}

std::size_t Differences(const Files& a, const Files& b) {
  std::size_t count = 0;
  for (const auto& [name, bytes] : a) count += b.count(name) == 0 || b.at(name) != bytes;
  for (const auto& [name, bytes] : b) count += a.count(name) == 0;
  return count;
}

// "old", "new" or what else the folder holds. The month the roll-over
// keeps in history/ before it writes is an operation of its own: it stands
// whole, as it was or as made, whatever the roll-over's own files are.
std::string StateOf(const Files& all_now, const Files& all_before, const Files& all_after) {
  const Files kept = Outside(all_now, true);
  if (kept != Outside(all_before, true) && kept != Outside(all_after, true)) return "a torn history";
  const Files now = Outside(all_now);
  const Files before = Outside(all_before);
  const Files after = Outside(all_after);
  if (now == before) return "old";
  if (now == after) return "new";
  std::string state = "a mixture:";
  for (const auto& [name, bytes] : now) {
    const bool is_old = before.count(name) != 0 && before.at(name) == bytes;
    const bool is_new = after.count(name) != 0 && after.at(name) == bytes;
    state += " " + name + (is_old && is_new ? "" : is_old ? ":old" : is_new ? ":new" : ":other");
  }
  return state;
}

TEST(FaultMatrix, EveryFailureOfEveryWritingOperationEndsOldOrNew) {
  // Per operation and step: how many failures ended old, how many new.
  std::map<std::string, std::map<std::string, std::map<std::string, int>>> figures;
  int cases = 0;
  for (const Operation& op : Operations()) {
    SCOPED_TRACE(op.Name);
    Folder clean;
    clean.Write(op.Start);
    const RunOutcome plain = RunScript(clean.Path(), op.Script);
    ASSERT_FALSE(plain.ended_by_error) << plain.report;
    const Files after = clean.Read();
    ASSERT_EQ(Differences(Outside(op.Start), Outside(after)), op.FilesChanged);

    for (const StepRow& row : kSteps) {
      const Ends expected = op.FilesChanged > 1 ? row.SeveralFiles : row.OneFile;
      const std::string named = expected == Ends::Old ? "old" : "new";
      for (const ErrorCase& error : kErrors) {
        for (int nth = 1;; ++nth) {
          SCOPED_TRACE(std::string(row.Name) + " number " + std::to_string(nth) + " fails with " + error.Message +
                       ", which must end " + named);
          Folder dir;
          dir.Write(op.Start);
          const RunOutcome outcome = RunScript(dir.Path(), op.Script, InjectedFault{row.Step, nth, error.Error});
          const Files now = dir.Read();
          if (!outcome.ended_by_error && Outside(now) == Outside(after)) break;  // this step ran fewer than nth times
          ++cases;
          ++figures[op.Name][row.Name][named];
          // A record that cannot be read is refused where it is met (the
          // roll-over and a chart report it on the screen); every other
          // failure ends the program with its message.
          if (row.Step != FileStep::Read) {
            EXPECT_TRUE(outcome.ended_by_error) << outcome.Screen;
            EXPECT_EQ(outcome.report, error.Message);
          }
          if (expected == Ends::Old) {
            EXPECT_EQ(StateOf(now, op.Start, after), "old");
          }
          EXPECT_EQ(FreshStartProblem(dir.Path()), "");
          EXPECT_EQ(StateOf(dir.Read(), op.Start, after), named) << "after the next start";
          ASSERT_LT(nth, 100) << "the fault never stopped hitting";
        }
      }
    }
  }
  std::cout << "[ figures  ] " << cases << " failures injected, each ending old or new:\n";
  for (const auto& [op, steps] : figures) {
    std::cout << "[ figures  ]   " << op << ":";
    for (const auto& [step, ends] : steps) {
      for (const auto& [end, count] : ends) std::cout << " " << step << " " << count << " " << end << ";";
    }
    std::cout << "\n";
  }
}

}  // namespace
}  // namespace velmora::reliability
