#include "console/console.h"

#include <gtest/gtest.h>

#include "console/fatal.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::ProgramFixture;

class ConsoleTest : public ProgramFixture {
 protected:
  std::vector<LineItem> Read(const std::vector<ItemKind>& kinds, bool keep = false) {
    std::vector<LineItem> items;
    EXPECT_TRUE(RunUntilKeysEnd([&] { items = console.ReadLineItems(kinds, keep); }));
    return items;
  }
};

TEST_F(ConsoleTest, NumberThatDoesNotFitMovesToTheNextRowFirst) {
  console.MoveCursor(3, 78);
  console.PrintNumber(5, Ending::StayOnLine);
  EXPECT_EQ(Row(3).substr(77), " 5 ");
  console.MoveCursor(3, 78);
  console.PrintNumber(12.5f, Ending::StayOnLine);
  EXPECT_EQ(Row(4).substr(0, 6), " 12.5 ");
  EXPECT_EQ(console.screen.cursor, (Pos{4, 7}));
}

TEST_F(ConsoleTest, MoveCursorRoundsTiesToEvenAndRefusesOutsideTheScreen) {
  console.MoveCursor(2.5, 3.5);
  EXPECT_EQ(console.screen.cursor, (Pos{2, 4}));
  console.MoveCursor(25, 80);
  EXPECT_EQ(console.screen.cursor, (Pos{25, 80}));
  for (auto [row, col] : {std::pair{0.0, 1.0}, {26.0, 1.0}, {1.0, 81.0}, {1.0, 0.4}}) {
    try {
      console.MoveCursor(row, col);
      ADD_FAILURE() << row << "," << col;
    } catch (const ProgramEnd& e) {
      EXPECT_STREQ(e.what(), "Illegal function call");
    }
  }
}

TEST_F(ConsoleTest, NextZonePadsToTheNextZoneOrEndsTheLine) {
  console.MoveCursor(1, 1);
  console.PrintText("ab", Ending::NextZone);
  EXPECT_EQ(console.screen.cursor, (Pos{1, 15}));
  console.MoveCursor(1, 60);  // 12 blanks to column 71, but 14 more do not fit
  console.PrintText("", Ending::NextZone);
  EXPECT_EQ(console.screen.cursor, (Pos{2, 1}));
}

TEST_F(ConsoleTest, TypedLineIsEchoedAndSplit) {
  console.MoveCursor(5, 1);
  console.PrintText("Amount", Ending::StayOnLine);
  device.TypeLine("5,30");
  auto items = Read({ItemKind::Number, ItemKind::Number});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Number, 5);
  EXPECT_EQ(items[1].Number, 30);
  EXPECT_EQ(Line(5), "Amount? 5,30");
  EXPECT_EQ(console.screen.cursor, (Pos{6, 1}));
}

TEST_F(ConsoleTest, KeepOnLineLeavesTheCursorBehindTheTypedText) {
  console.MoveCursor(24, 1);
  device.TypeLine("7");
  auto items = Read({ItemKind::Number}, true);
  EXPECT_EQ(items[0].Number, 7);
  EXPECT_EQ(console.screen.cursor, (Pos{24, 4}));
}

TEST_F(ConsoleTest, RefusedLineWithoutKeepShowsABlankRowThenRedoFromStart) {
  console.MoveCursor(10, 1);
  device.TypeLine("5;30");
  device.TypeLine("5,30");
  Read({ItemKind::Number, ItemKind::Number});
  EXPECT_EQ(Line(10), "? 5;30");
  EXPECT_EQ(Line(11), "");
  EXPECT_EQ(Line(12), "Redo from start");
  EXPECT_EQ(Line(13), "? 5,30");
}

TEST_F(ConsoleTest, RefusedLineWithKeepHasNoBlankRow) {
  console.MoveCursor(10, 1);
  device.TypeLine("abc");
  device.TypeLine("4");
  Read({ItemKind::Number}, true);
  EXPECT_EQ(Line(10), "? abc");
  EXPECT_EQ(Line(11), "Redo from start");
  EXPECT_EQ(Line(12), "? 4");
}

TEST_F(ConsoleTest, NumberTooLargeShowsOverflowBeforeRedo) {
  console.MoveCursor(10, 1);
  device.TypeLine("1E39");
  device.TypeLine("1");
  Read({ItemKind::Number}, true);
  EXPECT_EQ(Line(11), "Overflow");
  EXPECT_EQ(Line(12), "Redo from start");
  EXPECT_EQ(Line(13), "? 1");
}

TEST_F(ConsoleTest, BackspaceTakesTheLastCharacterOffTheLineAndTheScreen) {
  console.MoveCursor(1, 1);
  device.Type("12");
  device.TypeKey(keys::Backspace);
  device.TypeKey(keys::Left);  // ignored
  device.TypeLine("5");
  auto items = Read({ItemKind::Number});
  EXPECT_EQ(items[0].Number, 15);
  EXPECT_EQ(Line(1), "? 15");
}

TEST_F(ConsoleTest, BackspaceReachesBackOverAWrappedRow) {
  console.MoveCursor(1, 77);
  device.Type("abcd");
  device.TypeKey(keys::Backspace);
  device.TypeKey(keys::Backspace);
  device.TypeLine("Z");
  auto items = Read({ItemKind::Text});
  EXPECT_EQ(items[0].Text, "abZ");
  EXPECT_EQ(Row(1).substr(76), "? ab");
  EXPECT_EQ(Row(2).substr(0, 2), "Z ");
}

TEST_F(ConsoleTest, LineHoldsAt255CharactersAndBeepsAtMore) {
  console.MoveCursor(1, 1);
  device.Type(std::string(256, '1'));
  device.TypeKey(keys::Enter);
  auto items = Read({ItemKind::Text});
  EXPECT_EQ(items[0].Text.size(), 255u);
  EXPECT_EQ(device.beeps, 1);
}

TEST_F(ConsoleTest, CtrlCPrintsBreakBehindTheTypedTextAndEndsTheProgram) {
  console.MoveCursor(4, 1);
  device.Type("12");
  device.TypeKey(keys::CtrlC);
  try {
    console.ReadLineItems({ItemKind::Number}, false);
    FAIL();
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.why, ProgramEnd::Why::Break);
  }
  EXPECT_EQ(Line(4), "? 12*Break*");
}

TEST_F(ConsoleTest, WaitYesNoDropsOtherKeys) {
  device.Type("x1");
  device.TypeKey(keys::Enter);
  device.Type("nY");
  EXPECT_TRUE(RunUntilKeysEnd([&] { console.WaitYesNo(); }));
  EXPECT_EQ(console.LastKey, "n");
  EXPECT_EQ(console.PollKey(), "Y");
  EXPECT_EQ(console.PollKey(), "");
}

TEST_F(ConsoleTest, PauseEndsAtAKeyPressedDuringItAndLeavesTheKey) {
  device.At(1500);
  device.Type("3");
  console.PauseForKey(4);
  EXPECT_EQ(device.NowMs(), 1500);
  console.WaitAnyKey();
  EXPECT_EQ(console.LastKey, "3");
  EXPECT_EQ(device.NowMs(), 1500);
}

TEST_F(ConsoleTest, KeyTypedBeforeThePauseDoesNotShortenIt) {
  device.Type("3");
  console.PauseForKey(4);
  EXPECT_EQ(device.NowMs(), 4000);
  EXPECT_EQ(console.PollKey(), "3");
}

TEST_F(ConsoleTest, FatalReportNamesTheErrorModuleAndAddressThenWaitsForAKey) {
  console.MoveCursor(5, 1);
  console.PrintText("text", Ending::StayOnLine);
  device.Type("q");  // typed before the report: emptied from the buffer
  device.At(2000);
  device.Type("k");
  ProgramEnd end(ProgramEnd::Why::Fatal, "File not found");
  ShowEndReport(console, end);
  EXPECT_EQ(Line(5), "text");
  EXPECT_EQ(Line(6).substr(0, 50), "File not found in module VELMORA  at address 0A1B:");
  EXPECT_EQ(Line(6).size(), 54u);
  EXPECT_EQ(Line(7), "");
  EXPECT_EQ(Line(8), "Hit any key to return to system");
  EXPECT_EQ(console.LastKey, "k");
  EXPECT_EQ(console.screen.cursor, (Pos{9, 1}));
}

TEST_F(ConsoleTest, FormFeedGoesToThePrinter) {
  console.PrinterFormFeed();
  EXPECT_EQ(device.printed, "\x0c\r\n");
}

}  // namespace
}  // namespace velmora
