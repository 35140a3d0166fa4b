/*
 * Draws the title on the fixture's console and reads it back cell by cell, as text and as colours,
 * then checks how long it stays. Time is read from the fixture's device, which also supplies the
 * keys. A key that arrives during the stay ends it but is left unread, so the next poll still gets
 * it.
 */
#include "screens/title_screen.h"

#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::ProgramFixture;

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class TitleScreenTest : public ProgramFixture {};

TEST_F(TitleScreenTest, BandsBoxAndVersionInTheirColours) {
  TitleScreen(Console);
  // Colours gives two hex digits a cell, foreground first, so 80 cells of 2 on 6 make a string of
  // 160 characters.
  const std::string brown = Repeat("26", 80);  // green on brown
  for (int row : {4, 6, 14, 16}) {
    EXPECT_EQ(Row(row), std::string(80, '-')) << row;
    EXPECT_EQ(Colours(row), brown) << row;
  }
  for (int row : {5, 15}) {
    EXPECT_EQ(Row(row), std::string(80, '%')) << row;
    EXPECT_EQ(Colours(row), Repeat("24", 80)) << row;  // no brown cell at all
  }
  EXPECT_EQ(Row(8).substr(30, 17), std::string(17, ' '));
  EXPECT_EQ(Row(9).substr(30, 17), " Budget Your BBS ");
  EXPECT_EQ(Row(10).substr(30, 17), "  On-Line Time   ");
  EXPECT_EQ(Row(11).substr(30, 17), std::string(17, ' '));
  EXPECT_EQ(Colours(8), Repeat("26", 30) + Repeat("24", 17) + Repeat("26", 33));
  // The box spans columns 31 to 47. On this row its first cell keeps the colours 24, and 30 + 1 +
  // 16 + 33 cells fill the 80 columns.
  EXPECT_EQ(Colours(9), Repeat("26", 30) + "24" + Repeat("E4", 16) + Repeat("26", 33));
  EXPECT_EQ(Colours(10), Repeat("26", 30) + "E4E4" + Repeat("E4", 15) + Repeat("26", 33));
  EXPECT_EQ(Colours(11), Repeat("26", 30) + Repeat("E4", 17) + Repeat("26", 33));
  EXPECT_EQ(Row(13).substr(33, 11), "(VERSION 1)");
  for (int row : {1, 2, 3, 7, 12, 17, 24}) {
    EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
    EXPECT_EQ(Colours(row), brown) << row;
  }
  EXPECT_EQ(Console.Screen.Current, (velmora::Colours{2, 6}));
}

TEST_F(TitleScreenTest, StaysFourSecondsWithoutAKey) {
  Device.Type("3");  // typed before the title began
  TitleScreen(Console);
  EXPECT_EQ(Device.NowMs(), 4000);
}

TEST_F(TitleScreenTest, AKeyEndsItEarlyAndStaysForTheMenu) {
  Device.At(1200);
  Device.Type("3");
  TitleScreen(Console);
  EXPECT_EQ(Device.NowMs(), 1200);
  EXPECT_EQ(Console.PollKey(), "3");
}

}  // namespace
}  // namespace velmora
