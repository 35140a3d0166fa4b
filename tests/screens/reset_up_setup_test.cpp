// The set-up dialog in ResetUp mode: the BBS of CurrentSlot set up again.
// Its old record stays in its file until Continue.
#include <gtest/gtest.h>

#include <string>

#include "setup_fixture.h"

namespace velmora {
namespace {

using testing::ClearedRecordBytes;
using testing::Pass;
using testing::RecordBytes;
using testing::RosterBytes;

class ResetUpSetUp : public testing::SetUpDialog {
 protected:
  ResetUpSetUp() {
    UseRoster({"ALPHA", "BRAVO", "CHARLIE"}, "April", "1994");
    for (const char* name : {"ALPHA", "BRAVO", "CHARLIE"}) dir.Write(name, std::string("old ") + name);
    dir.Write("DATA", kRosterFile);
    // As the board list leaves them when slot 2 is picked for a reset-up.
    state.DaysInMonth = 30;
    state.Mode = MenuMode::ResetUp;
    state.CurrentSlot = 2;
  }
  const std::string kRosterFile = RosterBytes({"ALPHA", "BRAVO", "CHARLIE"}, "April", "1994");
};

const Pass kNewFigures{"MY,1994", "DELTA", {"20", "5", "2", "3"}};

TEST_F(ResetUpSetUp, ContinueWithANewNameLeavesTheOldFileClearedForTheNewMonth) {
  TypePass(kNewFigures);
  device.Type("c");
  ASSERT_TRUE(Run());

  // No instructions screen: the first wait is the month entry's.
  EXPECT_EQ(RowText(device.frames.front(), 11).substr(0, 15), "Current Month,Y");
  EXPECT_EQ(state.roster.Count, 3);
  EXPECT_EQ(state.roster.Names[2], "DELTA");
  EXPECT_EQ(state.Mode, MenuMode::None);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DATA", "DELTA"}));
  EXPECT_EQ(dir.Read("DATA"), RosterBytes({"ALPHA", "DELTA", "CHARLIE"}, "May", "1994"));
  EXPECT_EQ(dir.Read("DELTA"), RecordBytes(" 20 ", " 19 ", " 630 ", 31));
  EXPECT_EQ(dir.Read("BRAVO"), ClearedRecordBytes(31));
  EXPECT_EQ(dir.Read("ALPHA"), "old ALPHA");
  EXPECT_EQ(dir.Read("CHARLIE"), "old CHARLIE");
}

TEST_F(ResetUpSetUp, ContinueUnderItsOwnNameWritesOnlyTheNewRecord) {
  TypePass({"MY,1994", "BRAVO", {"20", "5", "2", "3"}});
  device.Type("C");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state.roster.Names[2], "BRAVO");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DATA"}));
  EXPECT_EQ(dir.Read("BRAVO"), RecordBytes(" 20 ", " 19 ", " 630 ", 31));
}

TEST_F(ResetUpSetUp, CancelAfterRedoKeepsEveryFileAsItWas) {
  TypePass(kNewFigures);
  device.Type("R");
  TypePass({"JU,1995", "ECHO", {"20", "5", "2", "3"}});
  device.Type("N");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state.roster.Count, 3);
  EXPECT_EQ(state.roster.Names[2], "BRAVO");
  EXPECT_EQ(state.Mode, MenuMode::None);
  EXPECT_EQ(state.roster.MonthName, "July");
  EXPECT_EQ(state.roster.YearText, "1995");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DATA"}));
  EXPECT_EQ(dir.Read("BRAVO"), "old BRAVO");
  EXPECT_EQ(dir.Read("DATA"), kRosterFile);
}

TEST_F(ResetUpSetUp, AFullRosterGoesAheadAndOnlyOtherBoardsNamesAreRefused) {
  UseRoster({"A", "B", "C", "D", "E", "F"}, "April", "1994");
  state.CurrentSlot = 6;
  TypePass({"J,1994", "a", {}});
  device.TypeLine("f");
  for (const char* amount : {"10", "0", "3", "0"}) device.TypeLine(amount);
  device.Type("C");
  ASSERT_TRUE(Run());
  EXPECT_TRUE(SomeFrameShows(20, "Another BBS has that name."));
  EXPECT_EQ(state.roster.Count, 6);
  EXPECT_EQ(state.roster.Names[6], "f");
  EXPECT_EQ(dir.Read("f"), RecordBytes(" 6 ", " 26 ", " 199.79 ", 31));
  EXPECT_EQ(dir.Read("F"), ClearedRecordBytes(31));
}

}  // namespace
}  // namespace velmora
