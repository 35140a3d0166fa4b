// The set-up dialog in ResetUp mode: the BBS of CurrentSlot set up again.
// Its old record stays in its file until Continue.
#include <gtest/gtest.h>

#include <string>

#include "screens/board_list.h"
#include "setup_fixture.h"

namespace velmora {
namespace {

using testing::ClearedRecordBytes;
using testing::Pass;
using testing::EmptiedRecord;
using testing::RosterBytes;

// Starts the dialog with three boards on the roster and slot 2, BRAVO, chosen. The record files
// hold plain words instead of records, so a file that the dialog wrote is told at once from one it
// left alone.
class ResetUpSetUp : public testing::SetUpDialog {
 protected:
  ResetUpSetUp() {
    UseRoster({"ALPHA", "BRAVO", "CHARLIE"}, "April", "1994");
    for (const char* name : {"ALPHA", "BRAVO", "CHARLIE"}) Dir.Write(name, std::string("old ") + name);
    // The member initialisers run before this constructor body, so the roster bytes declared
    // further down are ready here.
    Dir.Write("DATA", kRosterFile);
    // As the board list leaves them when slot 2 is picked for a reset-up.
    Session.DaysInMonth = 30;
    Session.Mode = MenuMode::ResetUp;
    Session.CurrentSlot = 2;
  }
  // Option 5 as the menu starts it: slot 2 picked on the board list, then
  // the dialog.
  bool RunFromTheBoardList(const Pass& pass, const std::string& choice) {
    // The keys are queued in the order the screens ask for them: the slot, the lines of the
    // dialog, then the closing choice.
    Device.Type("2");
    TypePass(pass);
    Device.Type(choice);
    return RunUntilKeysEnd([&] { next = BoardList(Session); });
  }
  const std::string kRosterFile = RosterBytes({"ALPHA", "BRAVO", "CHARLIE"}, "April", "1994");
  Next next = Next::End;
};

// The payment of 20 less the fee of 5 buys 7.5 hours at a rate of 2. With 3 free hours that makes
// 10.5 hours, or 630 minutes, and over May's 31 days 20:19 a day.
const Pass kNewFigures{"MY,1994", "DELTA", {"20", "5", "2", "3"}};

TEST_F(ResetUpSetUp, ContinueWithANewNameLeavesTheOldFileClearedForTheNewMonth) {
  ASSERT_TRUE(RunFromTheBoardList(kNewFigures, "c"));

  // No instructions screen: the first wait after the board list is the
  // month entry's.
  EXPECT_FALSE(SomeFrameShows(1, "Welcome to VELMORA."));
  EXPECT_TRUE(SomeFrameShows(11, "Current Month,Year"));
  EXPECT_EQ(next, Next::MenuTop);
  EXPECT_EQ(Session.CurrentSlot, 2);
  EXPECT_EQ(Session.Record.DailyBudget, (MinSec{20, 19}));
  EXPECT_EQ(Session.Roster.Count, 3);
  EXPECT_EQ(Session.Roster.Names[2], "DELTA");
  EXPECT_EQ(Session.Mode, MenuMode::None);
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DATA", "DELTA"}));
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "DELTA", "CHARLIE"}, "May", "1994"));
  EXPECT_EQ(Dir.Read("DELTA"), EmptiedRecord("20", "19", "630", 31));
  // BRAVO is no longer on the roster, but its file stays with zero budgets and May's 31 days.
  EXPECT_EQ(Dir.Read("BRAVO"), ClearedRecordBytes(31));
  EXPECT_EQ(Dir.Read("ALPHA"), "old ALPHA");
  EXPECT_EQ(Dir.Read("CHARLIE"), "old CHARLIE");
}

TEST_F(ResetUpSetUp, ContinueUnderItsOwnNameWritesOnlyTheNewRecord) {
  TypePass({"MY,1994", "BRAVO", {"20", "5", "2", "3"}});
  Device.Type("C");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Session.Roster.Names[2], "BRAVO");
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DATA"}));
  // Old and new name are the same file here, so clearing the old record after writing the new one
  // would wipe out these figures.
  EXPECT_EQ(Dir.Read("BRAVO"), EmptiedRecord("20", "19", "630", 31));
}

TEST_F(ResetUpSetUp, CancelAfterRedoKeepsEveryFileAsItWas) {
  // Writing replaces a file and gives it a new inode, so equal inodes rule out even a rewrite with
  // the same bytes.
  const auto before = Dir.Inodes();
  Device.Type("2");
  TypePass(kNewFigures);
  Device.Type("R");
  TypePass({"JU,1995", "ECHO", {"20", "5", "2", "3"}});
  Device.Type("N");
  ASSERT_TRUE(RunUntilKeysEnd([&] { next = BoardList(Session); }));
  EXPECT_EQ(next, Next::MenuTop);
  EXPECT_EQ(Dir.Inodes(), before);  // nothing written at all
  EXPECT_EQ(Session.Roster.Count, 3);
  EXPECT_EQ(Session.Roster.Names[2], "BRAVO");
  EXPECT_EQ(Session.Mode, MenuMode::None);
  // The month and year of the second pass stay in the session, although the roster file still says
  // April 1994.
  EXPECT_EQ(Session.Roster.MonthName, "July");
  EXPECT_EQ(Session.Roster.YearText, "1995");
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DATA"}));
  EXPECT_EQ(Dir.Read("BRAVO"), "old BRAVO");
  EXPECT_EQ(Dir.Read("DATA"), kRosterFile);
}

TEST_F(ResetUpSetUp, AFullRosterGoesAheadAndOnlyOtherBoardsNamesAreRefused) {
  UseRoster({"A", "B", "C", "D", "E", "F"}, "April", "1994");
  Session.CurrentSlot = 6;
  // The "a" clashes with slot 1's "A" because case is ignored. The "f" differs from slot 6's own
  // name only in case and is accepted, since the slot being set up is not compared with itself.
  TypePass({"J,1994", "a", {}});
  Device.TypeLine("f");
  for (const char* amount : {"10", "0", "3", "0"}) Device.TypeLine(amount);
  Device.Type("C");
  ASSERT_TRUE(Run());
  EXPECT_TRUE(SomeFrameShows(20, "Another BBS has that name."));
  EXPECT_EQ(Session.Roster.Count, 6);
  EXPECT_EQ(Session.Roster.Names[6], "f");
  EXPECT_EQ(Dir.Read("f"), EmptiedRecord("6", "26", "199.79", 31));
  // File names do keep their case, so F is a separate file and is cleared like any other old name.
  EXPECT_EQ(Dir.Read("F"), ClearedRecordBytes(31));
}

}  // namespace
}  // namespace velmora
