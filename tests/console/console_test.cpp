/*
 * Drives the console against a simulated device and checks the screen, cursor, clock and printed
 * bytes it leaves behind. A test queues its keys on Device before it calls the console, which
 * takes them from there. Typed lines come back as items of the requested kinds, while echo and
 * messages are read from the screen rows. Screen positions count from 1 but row strings from 0, so
 * column 78 is index 77. Time is the device's own, in milliseconds.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "console/fatal.h"
#include "support/program_end.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::EndOf;
using testing::FatalMessage;
using testing::ProgramFixture;

class ConsoleTest : public ProgramFixture {
 protected:
  // Queue enough keys first, including those for the retry when a line is to be refused.
  std::vector<LineItem> Read(const std::vector<ItemKind>& kinds, bool keep = false) {
    std::vector<LineItem> items;
    EXPECT_TRUE(RunUntilKeysEnd([&] { items = Console.ReadLineItems(kinds, keep); }));
    return items;
  }
};

TEST_F(ConsoleTest, NumberThatDoesNotFitMovesToTheNextRowFirst) {
  // " 5 " just fills columns 78 to 80. " 12.5 " needs six columns, so it moves down whole and
  // leaves the cursor at column 7.
  Console.MoveCursor(3, 78);
  Console.PrintNumber(5, Ending::StayOnLine);
  EXPECT_EQ(Row(3).substr(77), " 5 ");
  Console.MoveCursor(3, 78);
  Console.PrintNumber(12.5f, Ending::StayOnLine);
  EXPECT_EQ(Row(4).substr(0, 6), " 12.5 ");
  EXPECT_EQ(Console.Screen.Cursor, (Pos{4, 7}));
}

TEST_F(ConsoleTest, MoveCursorRoundsTiesToEvenAndRefusesOutsideTheScreen) {
  Console.MoveCursor(2.5, 3.5);
  EXPECT_EQ(Console.Screen.Cursor, (Pos{2, 4}));
  Console.MoveCursor(25, 80);
  EXPECT_EQ(Console.Screen.Cursor, (Pos{25, 80}));
  // Rounding comes before the range check: column 0.4 becomes 0 and is refused.
  for (auto [row, col] : {std::pair{0.0, 1.0}, {26.0, 1.0}, {1.0, 81.0}, {1.0, 0.4}}) {
    EXPECT_EQ(FatalMessage([&] { Console.MoveCursor(row, col); }), "Illegal function call") << row << "," << col;
  }
}

TEST_F(ConsoleTest, NextZonePadsToTheNextZoneOrEndsTheLine) {
  Console.MoveCursor(1, 1);
  Console.PrintText("ab", Ending::NextZone);
  EXPECT_EQ(Console.Screen.Cursor, (Pos{1, 15}));
  // Zones are 14 columns wide and start at 1, 15, 29, 43, 57 and 71. The one at 71 would run to
  // column 84, so the line ends instead.
  Console.MoveCursor(1, 60);  // 12 blanks to column 71, but 14 more do not fit
  Console.PrintText("", Ending::NextZone);
  EXPECT_EQ(Console.Screen.Cursor, (Pos{2, 1}));
}

TEST_F(ConsoleTest, TypedLineIsEchoedAndSplit) {
  Console.MoveCursor(5, 1);
  Console.PrintText("Amount", Ending::StayOnLine);
  Device.TypeLine("5,30");
  auto items = Read({ItemKind::Number, ItemKind::Number});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Number, 5);
  EXPECT_EQ(items[1].Number, 30);
  EXPECT_EQ(Line(5), "Amount? 5,30");
  EXPECT_EQ(Console.Screen.Cursor, (Pos{6, 1}));
}

TEST_F(ConsoleTest, KeepOnLineLeavesTheCursorBehindTheTypedText) {
  Console.MoveCursor(24, 1);
  Device.TypeLine("7");
  auto items = Read({ItemKind::Number}, true);
  EXPECT_EQ(items[0].Number, 7);
  EXPECT_EQ(Console.Screen.Cursor, (Pos{24, 4}));
}

TEST_F(ConsoleTest, RefusedLineWithoutKeepShowsABlankRowThenRedoFromStart) {
  Console.MoveCursor(10, 1);
  // A semicolon does not separate items, so the whole line is refused and both numbers must be
  // typed again.
  Device.TypeLine("5;30");
  Device.TypeLine("5,30");
  Read({ItemKind::Number, ItemKind::Number});
  EXPECT_EQ(Line(10), "? 5;30");
  EXPECT_EQ(Line(11), "");
  EXPECT_EQ(Line(12), "Redo from start");
  EXPECT_EQ(Line(13), "? 5,30");
}

TEST_F(ConsoleTest, RefusedLineWithKeepHasNoBlankRow) {
  Console.MoveCursor(10, 1);
  Device.TypeLine("abc");
  Device.TypeLine("4");
  Read({ItemKind::Number}, true);
  EXPECT_EQ(Line(10), "? abc");
  EXPECT_EQ(Line(11), "Redo from start");
  EXPECT_EQ(Line(12), "? 4");
}

TEST_F(ConsoleTest, NumberTooLargeShowsOverflowBeforeRedo) {
  Console.MoveCursor(10, 1);
  // 1E39 is beyond the largest float, about 3.4E38.
  Device.TypeLine("1E39");
  Device.TypeLine("1");
  Read({ItemKind::Number}, true);
  EXPECT_EQ(Line(11), "Overflow");
  EXPECT_EQ(Line(12), "Redo from start");
  EXPECT_EQ(Line(13), "? 1");
}

TEST_F(ConsoleTest, BackspaceTakesTheLastCharacterOffTheLineAndTheScreen) {
  Console.MoveCursor(1, 1);
  Device.Type("12");
  Device.TypeKey(keys::Backspace);
  // Had Left moved the cursor, the 5 would not land behind the 1 and the result would not be 15.
  Device.TypeKey(keys::Left);  // ignored
  Device.TypeLine("5");
  auto items = Read({ItemKind::Number});
  EXPECT_EQ(items[0].Number, 15);
  EXPECT_EQ(Line(1), "? 15");
}

TEST_F(ConsoleTest, BackspaceReachesBackOverAWrappedRow) {
  // The prompt takes columns 77 and 78, so "ab" ends the row and "cd" wraps. The two Backspaces
  // remove "cd", and the blank behind Z shows that the d was wiped from the screen as well.
  Console.MoveCursor(1, 77);
  Device.Type("abcd");
  Device.TypeKey(keys::Backspace);
  Device.TypeKey(keys::Backspace);
  Device.TypeLine("Z");
  auto items = Read({ItemKind::Text});
  EXPECT_EQ(items[0].Text, "abZ");
  EXPECT_EQ(Row(1).substr(76), "? ab");
  EXPECT_EQ(Row(2).substr(0, 2), "Z ");
}

TEST_F(ConsoleTest, LineHoldsAt255CharactersAndBeepsAtMore) {
  Console.MoveCursor(1, 1);
  // The 256th character is dropped with a beep, and Enter still ends the full line.
  Device.Type(std::string(256, '1'));
  Device.TypeKey(keys::Enter);
  auto items = Read({ItemKind::Text});
  EXPECT_EQ(items[0].Text.size(), 255u);
  EXPECT_EQ(Device.Beeps, 1);
}

TEST_F(ConsoleTest, CtrlCPrintsBreakBehindTheTypedTextAndEndsTheProgram) {
  Console.MoveCursor(4, 1);
  Device.Type("12");
  Device.TypeKey(keys::CtrlC);
  // ReadLineItems is called directly because Read expects to return, whereas this call has to end
  // the program.
  ASSERT_EQ(EndOf([&] { Console.ReadLineItems({ItemKind::Number}, false); }), ProgramEnd::Why::Break);
  EXPECT_EQ(Line(4), "? 12*Break*");
}

TEST_F(ConsoleTest, WaitYesNoDropsOtherKeys) {
  Device.Type("x1");
  Device.TypeKey(keys::Enter);
  // The n ends the wait, so Y stays in the buffer for the next poll.
  Device.Type("nY");
  EXPECT_TRUE(RunUntilKeysEnd([&] { Console.WaitYesNo(); }));
  EXPECT_EQ(Console.LastKey, "n");
  EXPECT_EQ(Console.PollKey(), "Y");
  EXPECT_EQ(Console.PollKey(), "");
}

TEST_F(ConsoleTest, PauseEndsAtAKeyPressedDuringItAndLeavesTheKey) {
  // At dates the keys typed after it: this 3 arrives at 1500 ms, within the pause of 4 seconds.
  Device.At(1500);
  Device.Type("3");
  Console.PauseForKey(4);
  EXPECT_EQ(Device.NowMs(), 1500);
  Console.WaitAnyKey();
  EXPECT_EQ(Console.LastKey, "3");
  EXPECT_EQ(Device.NowMs(), 1500);
}

TEST_F(ConsoleTest, KeyTypedBeforeThePauseDoesNotShortenIt) {
  Device.Type("3");
  Console.PauseForKey(4);
  EXPECT_EQ(Device.NowMs(), 4000);
  EXPECT_EQ(Console.PollKey(), "3");
}

TEST_F(ConsoleTest, FatalReportNamesTheErrorModuleAndAddressThenWaitsForAKey) {
  Console.MoveCursor(5, 1);
  Console.PrintText("text", Ending::StayOnLine);
  // If this key were kept, it would answer the report at once and LastKey would be "q".
  Device.Type("q");  // typed before the report: emptied from the buffer
  Device.At(2000);
  Device.Type("k");
  ProgramEnd end(ProgramEnd::Why::Fatal, "File not found");
  ShowEndReport(Console, end);
  EXPECT_EQ(Line(5), "text");
  EXPECT_EQ(Line(6).substr(0, 50), "File not found in module VELMORA  at address 0A1B:");
  // The four characters behind the colon are counted but not compared.
  EXPECT_EQ(Line(6).size(), 54u);
  EXPECT_EQ(Line(7), "");
  EXPECT_EQ(Line(8), "Hit any key to return to system");
  EXPECT_EQ(Console.LastKey, "k");
  EXPECT_EQ(Console.Screen.Cursor, (Pos{9, 1}));
}

TEST_F(ConsoleTest, FormFeedGoesToThePrinter) {
  Console.PrinterFormFeed();
  EXPECT_EQ(Device.Printed, "\x0c\r\n");
}

}  // namespace
}  // namespace velmora
