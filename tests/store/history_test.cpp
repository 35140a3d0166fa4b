// Keeping a month: the bytes as they stood, and nothing of it left in the
// history when any step of the copy fails.
#include "store/history.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>

#include "store/kept_months.h"
#include "store/record_file.h"
#include "store/store_test_util.h"
#include "support/record_text.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using store_test::TempFolder;
using testing::RecordText;
using testing::RosterBytes;

// Every file under the folder, by its path in it.
std::map<std::string, std::string> Tree(const TempFolder& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
    const std::string name = fs::relative(entry.path(), dir.Path()).string();
    files[name] = entry.is_directory() ? "(folder)" : dir.Read(name);
  }
  return files;
}

// A data folder of two boards in January 1994, BRAVO's record written for
// another month's length.
struct JanuaryFolder {
  JanuaryFolder() {
    Dir.Write("DATA", RosterBytes({"ALPHA", "BRAVO"}, "January", "1994"));
    Dir.Write("ALPHA", Alpha);
    Dir.Write("BRAVO", Bravo);
  }
  std::optional<std::string> Keep(const KeepFaults& faults = {}, std::string* kept = nullptr) {
    return KeepMonth(Folder, Month, kept, faults);
  }
  std::string Alpha = RecordText({"36", "15", "6", "26", "199.79"}, 31, {{1, "25", "40", "25", "40"}});
  std::string Bravo = RecordText({"0", "0", "12", "30", "375"}, 30);
  TempFolder Dir;
  DataFolder Folder{Dir.Path()};
  MonthToKeep Month{"January", "1994", {"ALPHA", "BRAVO"}};
};

class History : public ::testing::Test, public JanuaryFolder {};

TEST_F(History, KeepsDataAndTheBoardsRecordFilesByteForByte) {
  Dir.Write("CHARLIE", "not on the roll");
  Dir.Write("PRINTER.TXT", "printed");
  std::string kept;
  ASSERT_EQ(Keep({}, &kept), std::nullopt);
  EXPECT_EQ(kept, "1994-01");
  std::map<std::string, std::string> expected = Tree(Dir);
  EXPECT_EQ(expected["history/1994-01"], "(folder)");
  EXPECT_EQ(expected["history/1994-01/DATA"], Dir.Read("DATA"));
  EXPECT_EQ(expected["history/1994-01/ALPHA"], Alpha);
  EXPECT_EQ(expected["history/1994-01/BRAVO"], Bravo);
  EXPECT_EQ(expected.size(), 4u + 6u) << "the data folder's own files and history/, its month and three files";
}

TEST_F(History, KeepsAMonthOfAFolderReachedThroughALink) {
  const std::string link = Dir.Path() + "-link";
  fs::create_directory_symlink(Dir.Path(), link);
  std::string kept;
  const std::optional<std::string> problem = KeepMonth(DataFolder(link), Month, &kept, {});
  fs::remove(link);
  ASSERT_EQ(problem, std::nullopt);
  EXPECT_EQ(Dir.Read("history/1994-01/ALPHA"), Alpha);
}

TEST_F(History, AMonthThatCannotBeReadIsNotKeptAndNoFolderIsMade) {
  struct Case {
    std::string What, Message;
    std::function<void(JanuaryFolder&)> Break;
  };
  const std::vector<Case> cases = {
      {"no DATA", "\"DATA\" is missing.", [](JanuaryFolder& t) { fs::remove(t.Dir.Path() + "/DATA"); }},
      {"no record", "BBS BRAVO: its record file is missing.", [](JanuaryFolder& t) { fs::remove(t.Dir.Path() + "/BRAVO"); }},
      {"a damaged record", "BBS ALPHA: line 3 of its record file is damaged.",
       [](JanuaryFolder& t) { t.Dir.Write("ALPHA", t.Alpha.replace(t.Alpha.find(" 40 "), 4, " x ")); }},
      {"a name no file can have", "BBS ../x: its name cannot be a file name.",
       [](JanuaryFolder& t) { t.Month.Boards.push_back("../x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    JanuaryFolder t;
    c.Break(t);
    const auto before = Tree(t.Dir);
    EXPECT_EQ(t.Keep(), c.Message);
    EXPECT_EQ(Tree(t.Dir), before);
  }
}

// Each step of the copy made to fail in turn: the month is not kept, and
// the history holds what it held, no temporary folder either.
TEST_F(History, AFailureAtAnyStepLeavesTheHistoryAsItWas) {
  fs::create_directories(Dir.Path() + "/history/1993-12");
  const auto before = Tree(Dir);
  int failures = 0;
  for (KeepStep step : {KeepStep::MakeFolder, KeepStep::WriteFile, KeepStep::SyncFile, KeepStep::SyncFolder,
                        KeepStep::Rename, KeepStep::SyncHistory}) {
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(std::to_string(static_cast<int>(step)) + " number " + std::to_string(nth));
      int seen = 0;
      const std::optional<std::string> problem = Keep([&](KeepStep s) { return s == step && ++seen == nth ? ENOSPC : 0; });
      if (!problem) {
        ASSERT_LT(seen, nth) << "the fault was met but did not stop the keep";
        fs::remove_all(Dir.Path() + "/history/1994-01");
        break;
      }
      ++failures;
      EXPECT_EQ(*problem, "history/1994-01 cannot be written (Disk full).");
      EXPECT_EQ(Tree(Dir), before);
    }
  }
  EXPECT_EQ(failures, 1 + 3 + 3 + 1 + 1 + 1);  // three files written and synced each

  // And the history folder itself.
  fs::remove_all(Dir.Path() + "/history");
  const auto without = Tree(Dir);
  EXPECT_EQ(Keep([](KeepStep s) { return s == KeepStep::MakeHistory ? EACCES : 0; }),
            "history cannot be made (Permission denied).");
  EXPECT_EQ(Tree(Dir), without);
  // A history folder made for a month that could then not be kept goes
  // again (a full disk, say).
  EXPECT_EQ(Keep([](KeepStep s) { return s == KeepStep::WriteFile ? ENOSPC : 0; }),
            "history/1994-01 cannot be written (Disk full).");
  EXPECT_EQ(Tree(Dir), without);
  Dir.Write("history", "a file of the user's");
  EXPECT_EQ(Keep(), "history is no folder.");
  EXPECT_EQ(Dir.Read("history"), "a file of the user's");
}

TEST_F(History, AMonthKeptIsNeverOverwritten) {
  std::string kept;
  ASSERT_EQ(Keep({}, &kept), std::nullopt);
  Dir.Write("ALPHA", Bravo);
  ASSERT_EQ(Keep({}, &kept), std::nullopt);
  EXPECT_EQ(kept, "1994-01.2");
  // A copy removed by hand leaves its number taken: the next one is still
  // the latest.
  fs::remove_all(Dir.Path() + "/history/1994-01");
  ASSERT_EQ(Keep({}, &kept), std::nullopt);
  EXPECT_EQ(kept, "1994-01.3");
  // A folder of the user's in the way is stepped over, not replaced.
  fs::create_directories(Dir.Path() + "/history/1994-01.4");
  fs::remove_all(Dir.Path() + "/history/1994-01.3");
  fs::remove_all(Dir.Path() + "/history/1994-01.2");
  ASSERT_EQ(Keep({}, &kept), std::nullopt);
  EXPECT_EQ(kept, "1994-01.5");
  EXPECT_TRUE(fs::is_empty(Dir.Path() + "/history/1994-01.4"));
  EXPECT_EQ(Dir.Read("history/1994-01.5/ALPHA"), Bravo);
}

}  // namespace
}  // namespace velmora
