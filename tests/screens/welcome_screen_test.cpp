/*
 * Compares the welcome page with a table of its rows, then checks its colours and its wait for a
 * key. The screen is run through RunUntilKeysEnd, which gives false when the keys run out while
 * the page still waits and true when the page has ended by itself. The drawn screen can be read in
 * both cases.
 */
#include "screens/welcome_screen.h"

#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace velmora {
namespace {

using WelcomeScreenTest = testing::ProgramFixture;

// The page as a user reads it, row by row; the rows missing here are blank.
const std::pair<int, const char*> kPage[] = {
    {1, "       Welcome to VELMORA."},
    {3, "       Purpose"},
    {4, "       ~~~~~~~"},
    {5, "           Use of this program enables you to budget your time on"},
    {6, "           a BBS, and at any time see a comparison between your"},
    {7, "           Time-Budget and your On-Line time. Capacity: 6 BBS's."},
    {9, "       Instructions"},
    {10, "       ~~~~~~~~~~~~"},
    {11, "           You may set the amount you wish to pay each month. The"},
    {12, "           program will then calculate your budget time per day for"},
    {13, "           you. From the Menu, select the BBS and its chart will"},
    {14, "           be displayed. Type 'END' to return to Menu."},
    {16, "           When you log-off from the BBS, you are given the time you"},
    {17, "           were on-line. Make a note of it. Then load VELMORA and se-"},
    // Option (3) opens a chart; option (2) would delete the board unasked.
    {18, "           lect option (3). Select the BBS you wish to update. Then"},
    {19, "           follow the prompts. You will be prompted to enter the day's"},
    {20, "           date and the length of time you were just on-line. The pro-"},
    {21, "           gram then reports your total on-line time-to-date which you"},
    {22, "           can compare with your budget time."},
    {24, "           To continue, press any key."},
};

TEST_F(WelcomeScreenTest, DrawsThePageAndWaitsWithoutScrolling) {
  // Text already on the screen has to be gone from row 1, which is compared whole.
  Console.PrintText("left over", Ending::StayOnLine);
  ASSERT_FALSE(RunUntilKeysEnd([&] { WelcomeScreen(Console); }));

  // Indexed by row number from 1, so element 0 stays unused. Rows that kPage does not list remain
  // empty strings and must read as blank.
  std::string expected[kRows + 1];
  for (const auto& [row, text] : kPage) expected[row] = text;
  for (int row = 1; row <= kRows; ++row) EXPECT_EQ(Line(row), expected[row]) << "row " << row;
  // No line end after the last row: the cursor waits behind "key.".
  EXPECT_EQ(Console.Screen.Cursor, (Pos{24, 39}));
}

TEST_F(WelcomeScreenTest, UsesTheColoursInForce) {
  // Colour 14 shows as E and 1 as 1, so a cell reads "E1"; the cells right of the text must have
  // it too.
  Console.SetColours(14, 1);
  ASSERT_FALSE(RunUntilKeysEnd([&] { WelcomeScreen(Console); }));
  std::string all_yellow_on_blue;
  for (int col = 0; col < kColumns; ++col) all_yellow_on_blue += "E1";
  EXPECT_EQ(Colours(1), all_yellow_on_blue);
  EXPECT_EQ(Colours(24), all_yellow_on_blue);
}

TEST_F(WelcomeScreenTest, AKeyTypedAheadEndsItAtOnce) {
  Device.Type("x");
  EXPECT_TRUE(RunUntilKeysEnd([&] { WelcomeScreen(Console); }));
  EXPECT_EQ(Console.LastKey, "x");
  EXPECT_EQ(Line(1), "       Welcome to VELMORA.");
}

}  // namespace
}  // namespace velmora
