#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::ProgramFixture;
using testing::RosterBytes;

const std::vector<std::string> kMenu = {
    "                                  Main Menu",
    "                                  ~~~~~~~~~",
    "                       1) Set-up BBS/Instructions",
    "                       2) Delete single BBS",
    "                       3) Select BBS",
    "                       4) Delete all BBS names",
    "                       5) Reset-up single BBS",
    "                       6) Start new month (Do at start of each new month)",
    "                       7) End Session",
};

class MainMenuTest : public ProgramFixture {
 protected:
  void ExpectMenuRows(const Screen& screen) {
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(TrimmedRowText(screen, 8 + i), kMenu[i]);
    }
  }
};

TEST_F(MainMenuTest, DrawsTheMenuAndEndsAtOption7LeavingItOnScreen) {
  device.Type("7");
  EXPECT_TRUE(RunUntilKeysEnd([&] { MainMenu(state); }));
  ExpectMenuRows(console.screen);
  EXPECT_EQ(Line(18), "                       Select option (1-7)");
  EXPECT_EQ(console.screen.cursor, (Pos{19, 1}));
  EXPECT_TRUE(dir.Files().empty());
}

TEST_F(MainMenuTest, KeysOutsideOneToSevenChangeNothing) {
  device.Type("089x");
  device.TypeKey(keys::Enter);
  device.TypeKey(keys::Escape);
  device.TypeKey(keys::F1);
  EXPECT_FALSE(RunUntilKeysEnd([&] { MainMenu(state); }));
  ASSERT_GE(device.frames.size(), 7u);
  const Screen& first = device.frames[0];
  for (const Screen& frame : device.frames) EXPECT_EQ(frame, first);
}

TEST_F(MainMenuTest, OptionThreeWithAnEmptyRosterShowsTheGuardThenThePromptAgain) {
  device.Type("3");
  EXPECT_FALSE(RunUntilKeysEnd([&] { MainMenu(state); }));
  EXPECT_EQ(Line(20), "You have not yet set up any BBS's. Please select Option 1.");
  EXPECT_EQ(Line(21), "To continue, press any key.");
}

TEST_F(MainMenuTest, GuardRowsAreBlankedAndTheMenuStays) {
  device.Type("3 ");
  EXPECT_FALSE(RunUntilKeysEnd([&] { MainMenu(state); }));
  ExpectMenuRows(console.screen);
  EXPECT_EQ(Line(20), "");
  EXPECT_EQ(Line(21), "");
  EXPECT_EQ(Line(18), "                       Select option (1-7)");
  EXPECT_EQ(console.screen.cursor, (Pos{19, 1}));
  EXPECT_EQ(console.LastKey, " ");
}

TEST_F(MainMenuTest, WholeProgramShowsTheTitleReadsTheRosterAndTakesATitleKeyAsTheOption) {
  dir.Write("DATA", RosterBytes({"ALPHA"}, "March", "1993"));
  device.At(500);
  device.Type("7");
  EXPECT_EQ(RunWholeProgram(), 0);
  EXPECT_EQ(device.NowMs(), 500);
  ExpectMenuRows(LastFrame());
  EXPECT_EQ(dir.Read("DATA"), RosterBytes({"ALPHA"}, "March", "1993"));
}

}  // namespace
}  // namespace velmora
