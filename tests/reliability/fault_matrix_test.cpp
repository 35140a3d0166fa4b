// Every operation that writes, with the file channel made to fail at every
// step of its writes in turn (each open, write, sync, close, rename and
// folder sync, and each read, for four kinds of error). After each failure:
// the program has ended through its error report with the message for that
// error; every file holds its whole old content or its whole new content;
// no temporary file is left; and a fresh start reads every file and shows
// the roster and every chart. The mixtures of old and new files that the
// failures leave are exactly the ones listed for each operation.
#include <gtest/gtest.h>

#include <cerrno>
#include <iostream>
#include <map>
#include <set>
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

constexpr FileStep kSteps[] = {FileStep::Open,  FileStep::Write,      FileStep::Sync, FileStep::Close,
                               FileStep::Rename, FileStep::SyncFolder, FileStep::Read};

const char* StepName(FileStep step) {
  switch (step) {
    case FileStep::Open: return "open";
    case FileStep::Write: return "write";
    case FileStep::Sync: return "sync";
    case FileStep::Rename: return "rename";
    case FileStep::Close: return "close";
    case FileStep::SyncFolder: return "folder sync";
    case FileStep::Read: return "read";
  }
  return "?";
}

// A January record with some of the month logged.
std::string LoggedRecord(float daily_minutes, float monthly) {
  BbsRecord r;
  r.DailyBudget = {daily_minutes, 26};
  r.MonthlyBudgetMinutes = monthly;
  r.DayLog[1] = {25, 40};
  r.DayLog[2] = {10, 35};
  r.DayTotal[1] = {25, 40};
  r.DayTotal[2] = {36, 15};
  r.TotalOnline = {36, 15};
  return RecordFileBytes(r, 31);
}

Files StartingFiles() {
  return {
      {"DATA", testing::RosterBytes({"ALPHA", "BRAVO", "CHARLIE"}, "January", "1994")},
      {"ALPHA", LoggedRecord(6, 199.79f)},
      {"BRAVO", LoggedRecord(12, 375)},
      {"CHARLIE", LoggedRecord(20, 620)},
  };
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
  std::set<std::string> Mixtures;  // "FILE:old FILE:new ..." for every file the operation changes
  bool ConvergesOnRerun = false;
};

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {"set-up ending with Continue",
       [](ScriptedDevice& d) {
         d.Type("1 ");  // the option, then a key for the instructions screen
         SetUpLines(d, "F,1994", "DELTA");
       },
       {"DATA:old DELTA:old", "DATA:old DELTA:new", "DATA:new DELTA:new"}},
      {"reset-up under the same name",
       [](ScriptedDevice& d) {
         d.Type("52");
         SetUpLines(d, "F,1994", "BRAVO");
       },
       {"BRAVO:old DATA:old", "BRAVO:new DATA:old", "BRAVO:new DATA:new"}},
      {"reset-up under a new name",
       [](ScriptedDevice& d) {
         d.Type("52");
         SetUpLines(d, "F,1994", "BRAVO2");
       },
       {"BRAVO:old BRAVO2:old DATA:old", "BRAVO:old BRAVO2:new DATA:old", "BRAVO:old BRAVO2:new DATA:new",
        "BRAVO:new BRAVO2:new DATA:new"}},
      {"end of logging",
       [](ScriptedDevice& d) {
         d.Type("32");
         for (const char* line : {"3", "7,5", "16", "59,59", "end"}) d.TypeLine(line);
       },
       {"BRAVO:old", "BRAVO:new"}},
      {"delete single",
       [](ScriptedDevice& d) { d.Type("21 "); },
       {"DATA:old", "DATA:new"}},
      {"delete all",
       [](ScriptedDevice& d) { d.Type("4 "); },
       {"DATA:old", "DATA:new"}},
      // The month is kept first, whole or not at all: a read that fails
      // while it is copied stops the roll-over with nothing kept.
      {"month roll-over",
       [](ScriptedDevice& d) { d.Type("6N"); },
       {"ALPHA:old BRAVO:old CHARLIE:old DATA:old history:old",
        "ALPHA:old BRAVO:old CHARLIE:old DATA:old history:new",
        "ALPHA:new BRAVO:old CHARLIE:old DATA:old history:new",
        "ALPHA:new BRAVO:new CHARLIE:old DATA:old history:new",
        "ALPHA:new BRAVO:new CHARLIE:new DATA:old history:new",
        "ALPHA:new BRAVO:new CHARLIE:new DATA:new history:new"},
       true},
  };
  return operations;
}

constexpr std::string_view kHistory = "history/";

// The files outside the history folder.
Files WithoutHistory(const Files& files) {
  Files outside;
  for (const auto& [name, bytes] : files) {
    if (!name.starts_with(kHistory)) outside[name] = bytes;
  }
  return outside;
}

// Each kept month's files, by the kept month's folder.
std::map<std::string, Files> KeptMonths(const Files& files) {
  std::map<std::string, Files> kept;
  for (const auto& [name, bytes] : files) {
    if (!name.starts_with(kHistory)) continue;
    const std::string rest = name.substr(kHistory.size());
    kept[rest.substr(0, rest.find('/'))][rest.substr(rest.find('/') + 1)] = bytes;
  }
  return kept;
}

// Which files are old and which new; "torn" for a file that is neither.
// The files of the history folder count as one.
std::string Mixture(const Files& before, const Files& after, const Files& now) {
  std::set<std::string> names;
  for (const Files* files : {&before, &after, &now}) {
    for (const auto& entry : *files) names.insert(entry.first);
  }
  std::string mixture;
  std::set<std::string> history;
  auto put = [&](const std::string& name, const char* state) {
    if (name.starts_with(kHistory)) {
      history.insert(state);
    } else {
      mixture += name + state + " ";
    }
  };
  for (const std::string& name : names) {
    const auto old_it = before.find(name);
    const auto new_it = after.find(name);
    const auto now_it = now.find(name);
    const bool was = old_it != before.end();
    const bool will = new_it != after.end();
    const bool is = now_it != now.end();
    if (was == will && (!was || old_it->second == new_it->second)) {
      if (was != is || (is && now_it->second != old_it->second)) put(name, ":torn");
      continue;
    }
    const bool as_old = is == was && (!is || now_it->second == old_it->second);
    const bool as_new = is == will && (!is || now_it->second == new_it->second);
    put(name, as_old ? ":old" : as_new ? ":new" : ":torn");
  }
  if (!history.empty()) mixture += std::string("history") + (history.size() == 1 ? *history.begin() : ":torn") + " ";
  if (!mixture.empty()) mixture.pop_back();
  return mixture;
}

TEST(FaultMatrix, EveryWritingOperationSurvivesAFailureAtEveryStep) {
  int cases = 0;
  for (const Operation& op : Operations()) {
    SCOPED_TRACE(op.Name);
    Folder clean;
    clean.Write(StartingFiles());
    const RunOutcome plain = RunScript(clean.Path(), op.Script);
    ASSERT_FALSE(plain.ended_by_error) << plain.report;
    const Files after = clean.Read();
    ASSERT_NE(after, StartingFiles()) << "the operation wrote nothing";

    std::set<std::string> seen;
    for (FileStep step : kSteps) {
      for (const ErrorCase& error : kErrors) {
        for (int nth = 1;; ++nth) {
          SCOPED_TRACE(std::string(StepName(step)) + " number " + std::to_string(nth) + " fails with " +
                       error.Message);
          Folder dir;
          dir.Write(StartingFiles());
          const RunOutcome outcome = RunScript(dir.Path(), op.Script, InjectedFault{step, nth, error.Error});
          const Files now = dir.Read();
          if (!outcome.ended_by_error && now == after) break;  // this step ran fewer than nth times
          ++cases;
          // A failed read is refused where it is met (a record the
          // roll-over or a chart cannot read is reported on the screen);
          // every failure to write ends the program with its message.
          if (step != FileStep::Read) {
            EXPECT_TRUE(outcome.ended_by_error);
            EXPECT_EQ(outcome.report, error.Message);
          }
          EXPECT_EQ(now.count(std::string(DataFolder::kTemporaryName)), 0u);
          const std::string mixture = Mixture(StartingFiles(), after, now);
          seen.insert(mixture);
          EXPECT_EQ(op.Mixtures.count(mixture), 1u) << "left " << mixture;
          EXPECT_EQ(FreshStartProblem(dir.Path()), "") << "left " << mixture;
          // A roll-over stopped before the roster was written leaves the
          // old month showing; starting the new month again finishes it.
          // The month it kept first stays as it was; the second run keeps
          // the folder as that run found it, beside it.
          if (op.ConvergesOnRerun && mixture.find("DATA:old") != std::string::npos) {
            RunScript(dir.Path(), op.Script);
            const Files again = dir.Read();
            EXPECT_EQ(WithoutHistory(again), WithoutHistory(after)) << "running it again from " << mixture;
            const std::map<std::string, Files> kept = KeptMonths(again);
            EXPECT_EQ(kept.begin()->second, KeptMonths(after).at("1994-01")) << kept.begin()->first;
            EXPECT_EQ(kept.size(), mixture.find("history:new") != std::string::npos ? 2u : 1u);
          }
          ASSERT_LT(nth, 100) << "the fault never stopped hitting";
        }
      }
    }
    // Every mixture the operation can leave was left by some failure.
    EXPECT_EQ(seen, op.Mixtures);
  }
  std::cout << "[ figures  ] fault cases injected and survived: " << cases << "\n";
}

}  // namespace
}  // namespace velmora::reliability
