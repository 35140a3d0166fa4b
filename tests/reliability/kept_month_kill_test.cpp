// A keep of the month killed at each of its steps: the process dies there,
// as under a power cut or SIGKILL. No month ever stands under its own name
// unless it is whole; what a killed keep leaves is a temporary folder,
// which no listing shows and the next keep removes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "store/history.h"
#include "store/kept_months.h"
#include "support/program_fixture.h"
#include "support/record_text.h"

namespace velmora::reliability {
namespace {

namespace fs = std::filesystem;

constexpr KeepStep kSteps[] = {KeepStep::MakeHistory, KeepStep::MakeFolder, KeepStep::WriteFile,  KeepStep::SyncFile,
                               KeepStep::SyncFolder,  KeepStep::Rename,     KeepStep::SyncHistory};

// Keeps the month in a child that is killed the `nth` time it reaches
// `step`; whether it was.
bool KeepKilledAt(const DataFolder& folder, const MonthToKeep& month, KeepStep step, int nth) {
  const pid_t child = ::fork();
  if (child == 0) {
    int seen = 0;
    const auto kill = [&](KeepStep s) {
      if (s == step && ++seen == nth) ::raise(SIGKILL);
      return 0;
    };
    (void)KeepMonth(folder, month, nullptr, kill);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::vector<std::string> Entries(const std::string& path) {
  std::vector<std::string> names;
  if (!fs::exists(path)) return names;
  for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(KeptMonthKill, AKilledKeepLeavesNoPartialMonth) {
  const std::string alpha = testing::RecordText({"36", "15", "6", "26", "199.79"}, 31, {{1, "25", "40", "25", "40"}});
  const std::string bravo = testing::RecordText({"0", "0", "12", "30", "375"}, 31);
  const std::string data = testing::RosterBytes({"ALPHA", "BRAVO"}, "January", "1994");
  const MonthToKeep month{"January", "1994", {"ALPHA", "BRAVO"}};
  int kills = 0, leftovers = 0;
  for (KeepStep step : kSteps) {
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(std::to_string(static_cast<int>(step)) + " number " + std::to_string(nth));
      testing::TempFolder dir;
      dir.Write("DATA", data);
      dir.Write("ALPHA", alpha);
      dir.Write("BRAVO", bravo);
      const DataFolder folder(dir.Path());
      if (!KeepKilledAt(folder, month, step, nth)) break;
      ++kills;
      const std::string history = dir.Path() + "/history";
      // Whole under its name, or not there.
      std::vector<KeptMonth> kept = ListKeptMonths(folder);
      if (!kept.empty()) {
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].Name, "1994-01");
        EXPECT_EQ(Entries(history + "/1994-01"), (std::vector<std::string>{"ALPHA", "BRAVO", "DATA"}));
        EXPECT_EQ(dir.Read("history/1994-01/ALPHA"), alpha);
        EXPECT_EQ(dir.Read("history/1994-01/BRAVO"), bravo);
        EXPECT_EQ(dir.Read("history/1994-01/DATA"), data);
      }
      for (const std::string& name : Entries(history)) {
        if (name.starts_with(kKeepingPrefix)) ++leftovers;
      }
      // The next keep clears what the killed one left and keeps the month.
      std::string next;
      ASSERT_EQ(KeepMonth(folder, month, &next), std::nullopt);
      for (const std::string& name : Entries(history)) EXPECT_FALSE(name.starts_with(kKeepingPrefix)) << name;
      EXPECT_EQ(dir.Read("history/" + next + "/ALPHA"), alpha);
      EXPECT_EQ(dir.Read("history/" + next + "/DATA"), data);
      ASSERT_LT(nth, 20);
    }
  }
  EXPECT_GT(leftovers, 0) << "no kill came while the copy was under way";
  std::cout << "[ figures  ] keeps killed: " << kills << ", temporary folders left and cleared: " << leftovers << "\n";
}

}  // namespace
}  // namespace velmora::reliability
