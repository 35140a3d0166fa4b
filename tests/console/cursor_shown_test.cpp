// The cursor is seen only while a line is typed: every frame of a line
// input shows it, every frame of a single-key wait hides it, however the
// line ends.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/fatal.h"
#include "support/program_end.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::EndOf;
using testing::ProgramFixture;

class CursorShownTest : public ProgramFixture {
 protected:
  // Whether the frames shown since `first` all show the cursor (or none).
  bool AllFramesFrom(std::size_t first, bool shown) const {
    for (std::size_t i = first; i < Device.Frames.size(); ++i) {
      if (Device.Frames[i].CursorShown != shown) return false;
    }
    return first < Device.Frames.size();
  }
};

TEST_F(CursorShownTest, OnlyWhileALineIsTyped) {
  Device.Type("x");
  Console.WaitAnyKey();
  EXPECT_TRUE(AllFramesFrom(0, false)) << "a single-key wait";

  const std::size_t line_start = Device.Frames.size();
  Device.Type("12");
  Device.TypeKey(keys::Backspace);
  Device.TypeLine("3");
  EXPECT_TRUE(RunUntilKeysEnd([&] { Console.ReadLineItems({ItemKind::Number}, false); }));
  EXPECT_TRUE(AllFramesFrom(line_start, true)) << "the line input";
  EXPECT_FALSE(Console.Screen.CursorShown) << "after Enter";

  const std::size_t yes_no_start = Device.Frames.size();
  Device.Type("y");
  Console.WaitYesNo();
  EXPECT_TRUE(AllFramesFrom(yes_no_start, false)) << "a yes-or-no wait";
}

TEST_F(CursorShownTest, HiddenAgainAfterABreak) {
  Device.Type("4");
  Device.TypeKey(keys::CtrlC);
  EXPECT_EQ(EndOf([&] { Console.ReadLineItems({ItemKind::Number}, false); }), ProgramEnd::Why::Break)
      << "Ctrl-C did not break the line input";
  EXPECT_TRUE(Device.Frames.back().CursorShown);
  EXPECT_FALSE(Console.Screen.CursorShown);
}

TEST_F(CursorShownTest, TheTitleAndTheMenuShowNoneTheMonthEntryShowsIt) {
  Device.At(5000);
  Device.Type("1 ");
  EXPECT_EQ(RunWholeProgram(), -1);
  EXPECT_FALSE(Device.Frames.front().CursorShown) << "the title";
  EXPECT_NE(ScreenText(LastFrame()).find("Example: January,1993"), std::string::npos);
  EXPECT_TRUE(LastFrame().CursorShown) << "the month entry";
  bool menu_seen = false;
  for (const Screen& frame : Device.Frames) {
    if (ScreenText(frame).find("Select option (1-7)") != std::string::npos) {
      menu_seen = true;
      EXPECT_FALSE(frame.CursorShown) << "the menu";
    }
  }
  EXPECT_TRUE(menu_seen);
}

}  // namespace
}  // namespace velmora
