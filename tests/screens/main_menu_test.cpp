/*
 * Feeds scripted keys to the main menu and checks the rows, cursor and files that result. Most
 * cases call the menu directly on the fixture's session, where a true result means the menu
 * returned and a false one that it still waits for a key. The last case runs the whole program, so
 * the title screen and the roster file take part too.
 */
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
  // Entry i of kMenu belongs on row 8 + i, so the heading is on row 8 and option 7 on row 16. The
  // bound 9 must follow the size of kMenu.
  void ExpectMenuRows(const Screen& screen) {
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(TrimmedRowText(screen, 8 + i), kMenu[i]);
    }
  }
};

TEST_F(MainMenuTest, DrawsTheMenuAndEndsAtOption7LeavingItOnScreen) {
  Device.Type("7");
  EXPECT_TRUE(RunUntilKeysEnd([&] { MainMenu(Session); }));
  ExpectMenuRows(Console.Screen);
  EXPECT_EQ(Line(18), "                       Select option (1-7)");
  EXPECT_EQ(Console.Screen.Cursor, (Pos{19, 1}));
  EXPECT_TRUE(Dir.Files().empty());
}

TEST_F(MainMenuTest, KeysOutsideOneToSevenChangeNothing) {
  Device.Type("089x");
  Device.TypeKey(keys::Enter);
  Device.TypeKey(keys::Escape);
  Device.TypeKey(keys::F1);
  EXPECT_FALSE(RunUntilKeysEnd([&] { MainMenu(Session); }));
  // Four typed characters and three special keys make seven; without this minimum, a run that
  // recorded too few frames could pass the comparison below.
  ASSERT_GE(Device.Frames.size(), 7u);
  const Screen& first = Device.Frames[0];
  for (const Screen& frame : Device.Frames) EXPECT_EQ(frame, first);
}

TEST_F(MainMenuTest, OptionThreeWithAnEmptyRosterShowsTheGuardThenThePromptAgain) {
  Device.Type("3");
  EXPECT_FALSE(RunUntilKeysEnd([&] { MainMenu(Session); }));
  EXPECT_EQ(Line(20), "You have not yet set up any BBS's. Please select Option 1.");
  EXPECT_EQ(Line(21), "To continue, press any key.");
}

TEST_F(MainMenuTest, GuardRowsAreBlankedAndTheMenuStays) {
  // The 3 raises the guard and the space answers it.
  Device.Type("3 ");
  EXPECT_FALSE(RunUntilKeysEnd([&] { MainMenu(Session); }));
  ExpectMenuRows(Console.Screen);
  EXPECT_EQ(Line(20), "");
  EXPECT_EQ(Line(21), "");
  EXPECT_EQ(Line(18), "                       Select option (1-7)");
  EXPECT_EQ(Console.Screen.Cursor, (Pos{19, 1}));
  EXPECT_EQ(Console.LastKey, " ");
}

TEST_F(MainMenuTest, WholeProgramShowsTheTitleReadsTheRosterAndTakesATitleKeyAsTheOption) {
  Dir.Write("DATA", RosterBytes({"ALPHA"}, "March", "1993"));
  Device.At(500);
  // This single key both leaves the title and selects option 7, so the clock still stands at 500
  // when the program ends.
  Device.Type("7");
  EXPECT_EQ(RunWholeProgram(), 0);
  EXPECT_EQ(Device.NowMs(), 500);
  ExpectMenuRows(LastFrame());
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA"}, "March", "1993"));
}

}  // namespace
}  // namespace velmora
