// A roster the program takes must come back whole from the file it saves
// for it: a name that would not (the record file would be lost at the next
// start) is refused when the file is read, and month and year texts that
// would split are written so that they do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/roster_file.h"
#include "store/store_test_util.h"

namespace velmora {
namespace {

using store_test::FatalMessage;

class RosterReadsBack : public ::testing::Test {
 protected:
  store_test::TempFolder Dir;
  DataFolder Folder{Dir.Path()};
};

TEST_F(RosterReadsBack, NamesTheFileCouldNotGiveBackAreRefusedAndNothingIsWritten) {
  struct Case {
    std::string FirstLine;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {"\"A,B\"", "DATA: the name in slot 1 contains a comma or a double quote"},
      {"A\"B", "DATA: the name in slot 1 contains a comma or a double quote"},
      // A line feed before the name keeps the blanks after it.
      {"\n  BOARD", "DATA: the name in slot 1 begins or ends with a blank"},
      {"\"  BOARD\"", "DATA: the name in slot 1 begins or ends with a blank"},
  };
  for (const Case& c : cases) {
    const std::string file = c.FirstLine + "\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 1 \r\nMay\r\n1994\r\n";
    Dir.Write("DATA", file);
    EXPECT_EQ(FatalMessage([&] { LoadRoster(Folder); }), c.Message) << c.FirstLine;
    EXPECT_EQ(Dir.Read("DATA"), file);
  }
}

TEST_F(RosterReadsBack, MonthAndYearTextsWithACommaOrLineEndAreWrittenInQuotes) {
  for (const std::string year : {"19,94", "1994\r\nMAY", "a\nb"}) {
    SaveRoster(Folder, testing::RosterOf({"A"}, "Sept, late", year));
    EXPECT_EQ(Dir.Read("DATA"), "A\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 1 \r\n\"Sept, late\"\r\n\"" + year + "\"\r\n");
    const Roster fresh = LoadRoster(Folder).value();
    EXPECT_EQ(fresh.MonthName, "Sept, late");
    EXPECT_EQ(fresh.YearText, year);
  }
}

TEST_F(RosterReadsBack, OrdinaryTextsAreWrittenAsTheyStand) {
  SaveRoster(Folder, testing::RosterOf({"A"}, "January", " 1994"));
  EXPECT_EQ(Dir.Read("DATA"), "A\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 1 \r\nJanuary\r\n 1994\r\n");
}

}  // namespace
}  // namespace velmora
