#include "screens/board_list.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/chart_test_util.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using chart_test::HandRecordFile;
using chart_test::SetRoster;

class BoardListScreen : public testing::ProgramFixture {
 protected:
  void SetUp() override { SetRoster(state, {"ALPHA", "BRAVO", "CHARLIE"}, "April", "1994", 30); }
  bool Run() {
    return RunUntilKeysEnd([&] { next = BoardList(state); });
  }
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
  EXPECT_EQ(console.screen.cursor, (Pos{18, 1}));
}

TEST_F(BoardListScreen, IgnoresKeysThatPickNoSlotInUseAndAbortsOnX) {
  for (const Key& key : {Key("0"), Key("4"), Key("9"), Key(" "), keys::Enter, keys::Up, keys::F1, Key("a"),
                         Key("-"), Key(".")}) {
    device.TypeKey(key);
  }
  state.Mode = MenuMode::Delete;
  EXPECT_FALSE(Run());
  EXPECT_EQ(console.screen, device.frames.front());  // as drawn before the first key
  EXPECT_EQ(device.beeps, 0);
  EXPECT_EQ(state.Mode, MenuMode::Delete);

  for (const char* abort : {"x", "X"}) {
    state.Mode = MenuMode::ResetUp;
    device.Type(abort);
    ASSERT_TRUE(Run()) << abort;
    EXPECT_EQ(next, Next::MenuTop);
    EXPECT_EQ(state.Mode, MenuMode::None);
  }
  EXPECT_TRUE(dir.Files().empty());  // nothing loaded, deleted or written
}

TEST_F(BoardListScreen, AnEmptyRosterIsLeftOnlyWithX) {
  SetRoster(state, {}, "April", "1994", 30);
  state.Mode = MenuMode::Delete;
  device.Type("1");
  device.Type("0");
  EXPECT_FALSE(Run());
  EXPECT_EQ(Line(17), std::string(23, ' ') + "Select desired Board. (1- 0 Abort = 'X')");
  device.Type("x");
  EXPECT_TRUE(Run());
  EXPECT_EQ(state.Mode, MenuMode::None);
}

TEST_F(BoardListScreen, APickOpensTheChartAfterTheLoadingNotice) {
  BbsRecord record;
  record.DailyBudget = {6, 26};
  dir.Write("CHARLIE", HandRecordFile(record, 31));
  state.roster.MonthName = "May";  // the pick sets 31 days from the roster
  device.Type("3");
  EXPECT_FALSE(Run());  // at the day prompt
  EXPECT_EQ(state.DaysInMonth, 31);
  EXPECT_EQ(state.CurrentSlot, 3);
  bool notice_shown = false;
  for (const Screen& frame : device.frames) {
    notice_shown = notice_shown || ScreenText(frame) == std::string(7, '\n') + std::string(31, ' ') +
                                                           "Now Loading Data\n" + std::string(17, '\n');
  }
  EXPECT_TRUE(notice_shown);
  EXPECT_EQ(Line(1), std::string(35, ' ') + "CHARLIE" + std::string(22, ' ') + "May, 1994");
  EXPECT_EQ(chart_test::Piece(console.screen, 20, 46, 8), "  6: 26 ");
}

TEST_F(BoardListScreen, AMissingRecordFileIsReportedAndNothingIsWritten) {
  device.Type("2");
  device.Type("z");  // the key after the message
  ASSERT_TRUE(Run());
  const Screen& message = LastFrame();
  EXPECT_EQ(RowText(message, 8).substr(31, 16), "Now Loading Data");
  EXPECT_NE(RowText(message, 10).find("BRAVO"), std::string::npos) << RowText(message, 10);
  EXPECT_EQ(RowText(message, 11).substr(0, 27), "To continue, press any key.");
  EXPECT_EQ(next, Next::MenuTop);
  EXPECT_EQ(state.Mode, MenuMode::None);
  EXPECT_TRUE(dir.Files().empty());
}

}  // namespace
}  // namespace velmora
