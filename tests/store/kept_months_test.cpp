/*
 * Checks how a kept month's folder is named and found again. A month and year are turned into a
 * folder name, and such a name is split back into month and copy number, on strings alone. Listing
 * is tested on a temporary folder whose history/ is filled by hand; lookups then search the list
 * it returned, not the disk.
 */
#include "store/kept_months.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "store/store_test_util.h"

namespace velmora {
namespace {

using store_test::TempFolder;

TEST(KeptMonths, FolderNames) {
  struct Case {
    std::string Month, Year, Name;
  };
  // A month gets its two-digit number when its full name stands beside a four-digit year;
  // otherwise both texts are kept. A dot, slash, inner blank or PC letter becomes one "_", so
  // "../../x" gives six and an x.
  const Case cases[] = {
      {"January", "1994", "1994-01"},
      {"December", " 1993", "1993-12"},  // the blank the roll-over writes
      {"September", "0994", "0994-09"},
      {"Sept", "1994", "1994-Sept"},     // a month edited by hand
      {"March", "94", "94-March"},       // a year that is no plain year
      {"March", "", "_-March"},
      {"", "1994", "1994-_"},
      {"  ", "  ", "_-_"},
      {"Jan 94", "19.94", "19_94-Jan_94"},
      {"M\x84rz", "1994", "1994-M_rz"},   // a PC letter (a-umlaut) is one byte, one "_"
      {"../../x", "/etc", "_etc-______x"},
      {"March", "-5", "-5-March"},
      {"01", "1994", "1994-_01"},        // would read as January 1994
      {"1994", "12", "12-1994"},
      {std::string(100, 'x'), "1994", "1994-" + std::string(64, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(KeptMonthName(c.Month, c.Year), c.Name) << c.Month << " '" << c.Year << "'";
}

TEST(KeptMonths, CopiesAreNumberedFromTwo) {
  EXPECT_EQ(KeptMonthOf("1994-01"), (KeptMonth{"1994-01", "1994-01", 1}));
  EXPECT_EQ(KeptMonthOf("1994-01.2"), (KeptMonth{"1994-01.2", "1994-01", 2}));
  EXPECT_EQ(KeptMonthOf("1994-01.13"), (KeptMonth{"1994-01.13", "1994-01", 13}));
  // A copy number is a plain number from 2 up with no leading zero, since the first folder has no
  // suffix and is copy 1.
  for (const char* own : {"1994-01.1", "1994-01.02", "1994-01.", "1994-01.x", "notes.txt"}) {
    EXPECT_EQ(KeptMonthOf(own), (KeptMonth{own, own, 1})) << own;  // a name of its own, not a copy
  }
  EXPECT_EQ(KeptMonthOf(".keeping-0123456789ab"), std::nullopt);
  EXPECT_EQ(KeptMonthOf(""), std::nullopt);
}

// Only folders count, by month and then by copy; the latest copy answers
// for its month.
TEST(KeptMonths, ListedInOrderAndFound) {
  TempFolder dir;
  const DataFolder folder(dir.Path());
  EXPECT_TRUE(ListKeptMonths(folder).empty());
  // As text .10 would sort before .2, so the order expected below shows that copies are compared
  // as numbers.
  for (const char* name : {"1994-02", "1994-01.10", "1994-01", "1994-01.2", ".keeping-1", "1993-Sept"}) {
    std::filesystem::create_directories(dir.Path() + "/history/" + name);
  }
  dir.Write("history/1994-03", "a file");
  // A link is left out even though it leads to a real kept month.
  ASSERT_EQ(::symlink("1994-02", (dir.Path() + "/history/1994-04").c_str()), 0);
  std::vector<std::string> names;
  const std::vector<KeptMonth> kept = ListKeptMonths(folder);
  for (const KeptMonth& month : kept) names.push_back(month.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"1993-Sept", "1994-01", "1994-01.2", "1994-01.10", "1994-02"}));

  EXPECT_EQ(FindKeptMonth(kept, "1994-01")->Name, "1994-01.10");
  EXPECT_EQ(FindKeptMonth(kept, "1994-01.2")->Name, "1994-01.2");
  // Copy 1 can be asked for as .1, though its folder has no suffix.
  EXPECT_EQ(FindKeptMonth(kept, "1994-01.1")->Name, "1994-01");
  EXPECT_EQ(FindKeptMonth(kept, "1994-02")->Name, "1994-02");
  // A copy that is not there does not fall back to the latest: 1994-01.3 finds nothing beside
  // 1994-01.10.
  for (const char* none : {"1994-03", "1994-04", "1994-05", "1994-02.2", "1994-01.3", "../history/1994-02", ".keeping-1", "", "."}) {
    EXPECT_EQ(FindKeptMonth(kept, none), std::nullopt) << none;
  }
  EXPECT_EQ(KeptMonthPath(folder, *FindKeptMonth(kept, "1994-02")), dir.Path() + "/history/1994-02");
}

}  // namespace
}  // namespace velmora
