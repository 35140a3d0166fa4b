/*
 * Pins down the byte form of the roster file DATA and what the loader takes or refuses. The form
 * is nine lines: six names with 0 for an empty slot, the count between blanks, the month and the
 * year. Tests plant and inspect bytes with the temporary folder's plain helpers while LoadRoster
 * and SaveRoster work through a DataFolder, so a mistake shared by reader and writer still shows.
 * Refusals end in a fatal error and must leave DATA as it was.
 */
#include "store/roster_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "store/store_test_util.h"

namespace velmora {
namespace {

using store_test::FatalMessage;
using store_test::FileSet;
using store_test::TempFolder;
using testing::RosterBytes;

class RosterFile : public ::testing::Test {
 protected:
  TempFolder Dir;
  // Built from Dir's path, so Dir must stay declared above it: members are built in the order they
  // are declared.
  DataFolder Folder{Dir.Path()};
  Roster Written;

  // In a folder without a roster value() throws, so a test that expects one fails there instead of
  // going on with nothing.
  Roster Reloaded() { return LoadRoster(Folder).value(); }
};

TEST_F(RosterFile, SixBoardsWriteNineExactLinesAndReadBack) {
  // The new text is only 57 bytes long, so anything left of these 500 would show in the comparison
  // below.
  Dir.Write("DATA", std::string(500, 'x'));  // whatever it held before
  Written = testing::RosterOf({"ALPHA", "BRAVO", "C", "DELTA", "ECHO", "FOXTROT"}, "March", "1993");
  SaveRoster(Folder, Written);
  EXPECT_EQ(Dir.Read("DATA"), "ALPHA\r\nBRAVO\r\nC\r\nDELTA\r\nECHO\r\nFOXTROT\r\n 6 \r\nMarch\r\n1993\r\n");
  const Roster back = Reloaded();
  EXPECT_EQ(back.Names, Written.Names);
  EXPECT_EQ(back.Count, 6);
  EXPECT_EQ(back.MonthName, "March");
  EXPECT_EQ(back.YearText, "1993");
}

TEST_F(RosterFile, EmptyRosterWritesSixZerosAndTheCountLine) {
  Written = testing::RosterOf({}, "December", "0");
  SaveRoster(Folder, Written);
  EXPECT_EQ(Dir.Read("DATA"), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 0 \r\nDecember\r\n0\r\n");
}

TEST_F(RosterFile, BlanksAroundTextsAreWrittenButDoNotReadBack) {
  Written = testing::RosterOf({"ALPHA "}, "May", "");
  SaveRoster(Folder, Written);
  // The blank after ALPHA is on disk; it is the reader that drops it. The empty year still takes
  // up the ninth line, and a file that stops after the month is refused.
  EXPECT_EQ(Dir.Read("DATA"), "ALPHA \r\n0\r\n0\r\n0\r\n0\r\n0\r\n 1 \r\nMay\r\n\r\n");
  const Roster back = Reloaded();
  EXPECT_EQ(back.Names[1], "ALPHA");
  EXPECT_EQ(back.YearText, "");
}

TEST_F(RosterFile, HandEditedCountReadsAndIsWrittenInTheNumberForm) {
  // The count lacks its blanks and the year has one in front. Reading accepts both, and the save
  // below turns them into " 3 " and "1996".
  Dir.Write("DATA", "A\r\nB\r\nC\r\n0\r\n0\r\n0\r\n3\r\nSept\r\n 1996\r\n");
  Written = LoadRoster(Folder).value();
  EXPECT_EQ(Written.Count, 3);
  EXPECT_EQ(Written.MonthName, "Sept");  // no month of the table, but taken
  EXPECT_EQ(Written.YearText, "1996");
  SaveRoster(Folder, Written);
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"A", "B", "C"}, "Sept", "1996"));
}

TEST_F(RosterFile, BlankLinesAndAnEndOfFileMarkAfterTheNinthAreNoTenthLine) {
  const std::string nine = RosterBytes({"A", "B"}, "May", "1994");
  for (const std::string& tail : {std::string("\r\n"), std::string("  \r\n\r\n"), std::string("\x1a")}) {
    Dir.Write("DATA", nine + tail);
    // A refused file would end in a ProgramEnd and fail the test, so reading a name back shows
    // that the tail was accepted.
    EXPECT_EQ(Reloaded().Names[2], "B") << ::testing::PrintToString(tail);
  }
}

TEST_F(RosterFile, LinesEndingInLineFeedsAloneAreReadAndWrittenBackWithCrLf) {
  Dir.Write("DATA", "ALPHA\nBoard Two\n0\n0\n0\n0\n 2 \nMay\n1994\n");
  Written = Reloaded();
  EXPECT_EQ(Written.Names[1], "ALPHA");
  EXPECT_EQ(Written.Names[2], "Board Two");
  EXPECT_EQ(Written.Count, 2);
  EXPECT_EQ(Written.MonthName, "May");
  EXPECT_EQ(Written.YearText, "1994");
  SaveRoster(Folder, Written);
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "Board Two"}, "May", "1994"));
  // Without its last line end, too.
  Dir.Write("DATA", "A\n0\n0\n0\n0\n0\n 1 \nMay\n1994");
  EXPECT_EQ(Reloaded().YearText, "1994");
}

TEST_F(RosterFile, AFolderWithoutOneHasNoRosterAndGetsNoFile) {
  // No file differs from an empty one: this gives nullopt, while empty bytes end in "Input past
  // end of file" in the table of refusals.
  EXPECT_EQ(LoadRoster(Folder), std::nullopt);
  EXPECT_TRUE(Dir.Files().empty());
}

TEST_F(RosterFile, RosterThatWouldMisbehaveIsRefusedAndNothingIsWritten) {
  struct Case {
    std::string File;
    std::string Message;
  };
  // Blank lines count once something stands after them: nine lines, then a blank, B, a blank and C
  // make 13, although blank lines alone at the end are accepted. May,June splits at the comma,
  // which gives ten items on nine lines.
  const std::vector<Case> cases = {
      {"0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 9 \r\nMay\r\n1994\r\n", "DATA: the count 9 is outside 0 to 6"},
      {"0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-1 \r\nMay\r\n1994\r\n", "DATA: the count -1 is outside 0 to 6"},
      {"A\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 2 \r\nMay\r\n1994\r\n", "DATA: slot 2 is empty, but the count is 2"},
      {"A\r\n0\r\nC\r\n0\r\n0\r\n0\r\n 1 \r\nMay\r\n1994\r\n", "DATA: slot 3 holds a name, but the count is 1"},
      {"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 1 \r\nMay\r\n1994\r\n", "DATA: the name in slot 1 is empty"},
      {"../evil\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 1 \r\nMay\r\n1994\r\n",
       "DATA: the name in slot 1 contains a \"/\""},
      {"A\r\n..\r\n0\r\n0\r\n0\r\n0\r\n 2 \r\nMay\r\n1994\r\n", "DATA: the name in slot 2 begins with \".\""},
      {"A\r\n.hidden\r\n0\r\n0\r\n0\r\n0\r\n 2 \r\nMay\r\n1994\r\n", "DATA: the name in slot 2 begins with \".\""},
      {"A\x01Z\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 1 \r\nMay\r\n1994\r\n",
       "DATA: the name in slot 1 contains a control character"},
      {"DATA\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 1 \r\nMay\r\n1994\r\n",
       "DATA: the name in slot 1 is the name of one of the program's own files"},
      {"A\r\nPRINTER.TXT\r\n0\r\n0\r\n0\r\n0\r\n 2 \r\nMay\r\n1994\r\n",
       "DATA: the name in slot 2 is the name of one of the program's own files"},
      {"0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 0 \r\nMay\r\n", "Input past end of file"},
      {"", "Input past end of file"},
      // Two slots would share one record file, in any letter case.
      {"A\r\nB\r\nA\r\n0\r\n0\r\n0\r\n 3 \r\nMay\r\n1994\r\n", "DATA: slots 1 and 3 hold the same name"},
      {"A\r\nbravo\r\nBRAVO\r\n0\r\n0\r\n0\r\n 3 \r\nMay\r\n1994\r\n", "DATA: slots 2 and 3 hold the same name"},
      // What stands past the nine would be dropped at the next save.
      {RosterBytes({"A"}, "May", "1994") + "extra line\r\n", "DATA: it has 10 lines, not 9"},
      {RosterBytes({"A"}, "May", "1994") + "\r\nB\r\n\r\nC", "DATA: it has 13 lines, not 9"},
      {"A\n0\n0\n0\n0\n0\n 1 \nMay\n1994\nB\n", "DATA: it has 10 lines, not 9"},
      {"A\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 1 \r\nMay,June\r\n1994\r\n", "DATA: it holds more than nine items"},
  };
  for (const Case& c : cases) {
    Dir.Write("DATA", c.File);
    // For an accepted file FatalMessage gives "(no fatal error)", which matches no message in the
    // table, so a lost check shows up.
    EXPECT_EQ(FatalMessage([&] { LoadRoster(Folder); }), c.Message) << c.File;
    EXPECT_EQ(Dir.Read("DATA"), c.File);
    EXPECT_EQ(FileSet(Dir), std::set<std::string>{"DATA"});
  }
}

TEST_F(RosterFile, UnreadableRosterEndsTheProgramAndIsNotReplaced) {
  Dir.Write("DATA", RosterBytes({"A"}, "May", "1994"));
  Folder.InjectFault({FileStep::Read, 1, EIO});
  // A file that is there but cannot be read must not pass for an absent one, or a new roster could
  // be saved over it.
  EXPECT_EQ(FatalMessage([&] { LoadRoster(Folder); }), "Device I/O error");
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"A"}, "May", "1994"));
}

TEST_F(RosterFile, FailedSaveLeavesTheOldRosterWhole) {
  const std::string old = RosterBytes({"A", "B"}, "May", "1994");
  Dir.Write("DATA", old);
  Written = testing::RosterOf({"A", "B", "C"}, "June", "1994");
  Folder.InjectFault({FileStep::Write, 1, ENOSPC});
  EXPECT_EQ(FatalMessage([&] { SaveRoster(Folder, Written); }), "Disk full");
  EXPECT_EQ(Dir.Read("DATA"), old);
  EXPECT_EQ(FileSet(Dir), std::set<std::string>{"DATA"});
}

}  // namespace
}  // namespace velmora
