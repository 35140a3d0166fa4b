/*
 * Drives the board list with scripted keys and checks what it draws, what it returns, and what it
 * leaves in the session and the folder. Keys are queued on Device first. Run then gives true if
 * the screen returned by itself, or false if the keys ran out while it was still waiting. A test
 * may call Run again, which starts the screen anew on the same session and folder.
 */
#include "screens/board_list.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/chart_test_util.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::RecordTextOf;

class BoardListScreen : public testing::ProgramFixture {
 protected:
  void SetUp() override { UseRoster({"ALPHA", "BRAVO", "CHARLIE"}, "April", "1994"); }
  bool Run() {
    return RunUntilKeysEnd([&] { next = BoardList(Session); });
  }
  // Stays End until BoardList returns, so finding MenuTop here proves that the screen came back by
  // itself.
  Next next = Next::End;
};

TEST_F(BoardListScreen, ListsAllSixSlotsAndThePrompt) {
  EXPECT_FALSE(Run());
  EXPECT_EQ(Line(8), std::string(28, ' ') + "Bulletin Board Systems");
  EXPECT_EQ(Line(9), std::string(28, ' ') + "~~~~~~~~~~~~~~~~~~~~~~");
  const std::string rows[] = {"1)ALPHA", "2)BRAVO", "3)CHARLIE", "4)0", "5)0", "6)0"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Line(10 + k), std::string(23, ' ') + rows[k]);
  EXPECT_EQ(Line(16), "");
  EXPECT_EQ(Line(17), std::string(23, ' ') + "Select desired Board. (1- 3 Abort = 'X')");
  EXPECT_EQ(Console.Screen.Cursor, (Pos{18, 1}));
}

TEST_F(BoardListScreen, IgnoresKeysThatPickNoSlotInUseAndAbortsOnX) {
  // With three boards in the roster, 4 names an empty slot, while 0 and 9 lie outside the list.
  for (const Key& key : {Key("0"), Key("4"), Key("9"), Key(" "), keys::Enter, keys::Up, keys::F1, Key("a"),
                         Key("-"), Key(".")}) {
    Device.TypeKey(key);
  }
  Session.Mode = MenuMode::Delete;
  EXPECT_FALSE(Run());
  EXPECT_EQ(Console.Screen, Device.Frames.front());  // as drawn before the first key
  EXPECT_EQ(Device.Beeps, 0);
  EXPECT_EQ(Session.Mode, MenuMode::Delete);

  // The mode is set again in each round because the abort before it has put it back to None.
  for (const char* abort : {"x", "X"}) {
    Session.Mode = MenuMode::ResetUp;
    Device.Type(abort);
    ASSERT_TRUE(Run()) << abort;
    EXPECT_EQ(next, Next::MenuTop);
    EXPECT_EQ(Session.Mode, MenuMode::None);
  }
  EXPECT_TRUE(Dir.Files().empty());  // nothing loaded, deleted or written
}

TEST_F(BoardListScreen, AnEmptyRosterIsLeftOnlyWithX) {
  UseRoster({}, "April", "1994");
  Session.Mode = MenuMode::Delete;
  Device.Type("1");
  Device.Type("0");
  EXPECT_FALSE(Run());
  // The upper bound in the prompt is the number of boards, here 0, so no digit can pick a slot.
  EXPECT_EQ(Line(17), std::string(23, ' ') + "Select desired Board. (1- 0 Abort = 'X')");
  Device.Type("x");
  EXPECT_TRUE(Run());
  EXPECT_EQ(Session.Mode, MenuMode::None);
}

TEST_F(BoardListScreen, APickOpensTheChartAfterTheLoadingNotice) {
  BbsRecord record;
  record.DailyBudget = {6, 26};
  Dir.Write("CHARLIE", RecordTextOf(record, 31));
  Session.Roster.MonthName = "May";  // the pick sets 31 days from the roster
  Device.Type("3");
  EXPECT_FALSE(Run());  // at the day prompt
  EXPECT_EQ(Session.DaysInMonth, 31);
  EXPECT_EQ(Session.CurrentSlot, 3);
  // The chart replaces the notice, so the recorded frames are searched for it. Seven blank rows
  // put it on row 8, and the 17 blank rows after it complete a screen of 25.
  bool notice_shown = false;
  for (const Screen& frame : Device.Frames) {
    notice_shown = notice_shown || ScreenText(frame) == std::string(7, '\n') + std::string(31, ' ') +
                                                           "Now Loading Data\n" + std::string(17, '\n');
  }
  EXPECT_TRUE(notice_shown);
  EXPECT_EQ(Line(1), std::string(35, ' ') + "CHARLIE" + std::string(22, ' ') + "May, 1994");
  // Row 20 holds day 31 alone, so this cell would be missing if the chart still followed April.
  EXPECT_EQ(chart_test::Piece(Console.Screen, 20, 46, 8), "  6: 26 ");
}

TEST_F(BoardListScreen, AMissingRecordFileIsReportedAndNothingIsWritten) {
  Device.Type("2");
  Device.Type("z");  // the key after the message
  ASSERT_TRUE(Run());
  const Screen& message = LastFrame();
  EXPECT_EQ(RowText(message, 8).substr(31, 16), "Now Loading Data");
  EXPECT_NE(RowText(message, 10).find("BRAVO"), std::string::npos) << RowText(message, 10);
  EXPECT_EQ(RowText(message, 11).substr(0, 27), "To continue, press any key.");
  EXPECT_EQ(next, Next::MenuTop);
  EXPECT_EQ(Session.Mode, MenuMode::None);
  EXPECT_TRUE(Dir.Files().empty());
}

}  // namespace
}  // namespace velmora
