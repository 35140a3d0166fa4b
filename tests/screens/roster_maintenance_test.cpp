/*
 * Runs the deletion of one BBS or of all of them against real files in a folder and checks the
 * session, the roster file and the records together. Deleting one starts at the board list, reads
 * the records of the later slots, writes them again under their own names and saves the roster
 * last. Inode numbers tell a rewritten file from an untouched one even where the bytes are equal.
 * The files of deleted BBSs stay on disk.
 */
#include "screens/roster_maintenance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "console/fatal.h"
#include "screens/board_list.h"
#include "screens/chart_test_util.h"
#include "store/record_file.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::RecordTextOf;
using testing::RosterBytes;

// Every BBS gets a record of its own, told apart by its daily budget.
BbsRecord RecordOf(int n) {
  // For n = 3 the daily budget is 30:03, the month has 900 minutes, and day 3 is the one with time
  // logged. Because n also picks the day, it has to be a valid day number.
  BbsRecord r;
  r.DailyBudget = {static_cast<float>(10 * n), static_cast<float>(n)};
  r.MonthlyBudgetMinutes = static_cast<float>(300 * n);
  r.TotalOnline = {static_cast<float>(n), 0};
  r.DayLog[n] = {static_cast<float>(n), 0};
  r.DayTotal[n] = {static_cast<float>(n), 0};
  return r;
}

class RosterMaintenance : public testing::ProgramFixture {
 protected:
  void SetUpRoster(const std::vector<std::string>& names, const std::string& month = "April",
                   const std::string& year = "1994", int days = 30) {
    // Session, roster file and records are set up to agree, with the record of slot i made by
    // RecordOf(i). The caller must pass the `days` that belong to the month, since the records are
    // written for that many days.
    UseRoster(names, month, year);
    Dir.Write("DATA", RosterBytes(names, month, year));
    for (std::size_t i = 0; i < names.size(); ++i) {
      Dir.Write(names[i], RecordTextOf(RecordOf(static_cast<int>(i) + 1), days));
    }
  }
  std::map<std::string, ino_t> Inodes() const { return Dir.Inodes(); }
  std::vector<std::string> Names() const {
    // Slot 0 is skipped because the boards are numbered from 1.
    return {Session.Roster.Names.begin() + 1, Session.Roster.Names.end()};
  }
  // Picks `slot` on the board list with MenuMode Delete.
  bool PickToDelete(const std::string& slot) {
    // The mode has to be set before the board list runs, because it decides what picking a slot
    // does.
    Session.Mode = MenuMode::Delete;
    Device.Type(slot);
    return RunUntilKeysEnd([&] { next = BoardList(Session); });
  }
  Next next = Next::End;
};

TEST_F(RosterMaintenance, DeleteMovesTheLaterBbssDownUnderTheirOwnNames) {
  SetUpRoster({"A", "B", "C", "D"});
  const std::string file_b = Dir.Read("B");
  const auto before = Inodes();

  ASSERT_TRUE(PickToDelete("2"));
  EXPECT_EQ(next, Next::MenuTop);
  EXPECT_EQ(Session.Mode, MenuMode::Delete);  // for the menu's notice
  EXPECT_EQ(Session.DeletedName, "B");
  // C moves from slot 3 to 2 and D from 4 to 3, and the freed slot at the end gets the empty mark
  // "0".
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "D", "0", "0", "0"}));
  EXPECT_EQ(Session.Roster.Count, 3);
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"A", "C", "D"}, "April", "1994"));
  EXPECT_EQ(Dir.Read("C"), RecordTextOf(RecordOf(3), 30));
  EXPECT_EQ(Dir.Read("D"), RecordTextOf(RecordOf(4), 30));
  const auto after = Inodes();
  // C and D are written again with unchanged contents, so only a new inode shows it. A lies before
  // the gap and B is the deleted one, so neither is written.
  EXPECT_NE(after.at("C"), before.at("C"));
  EXPECT_NE(after.at("D"), before.at("D"));
  EXPECT_EQ(after.at("A"), before.at("A"));
  EXPECT_EQ(after.at("B"), before.at("B"));
  EXPECT_EQ(Dir.Read("B"), file_b);
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"A", "B", "C", "D", "DATA"}));
}

// C is written before D, and "DATA" only after the last record: the second
// write fails, and C is new while D and "DATA" are not.
TEST_F(RosterMaintenance, DeleteWritesTheRecordsInSlotOrderThenTheRoster) {
  SetUpRoster({"A", "B", "C", "D"});
  const auto before = Inodes();
  // The first rename puts C in place; the second, for D, fails as if the disk were full. The
  // program then ends before the roster is saved, so the file on disk still lists all four.
  Folder.InjectFault({FileStep::Rename, 2, ENOSPC});
  Session.Mode = MenuMode::Delete;
  EXPECT_THROW(DeleteSingleBbs(Session, 2), ProgramEnd);
  const auto after = Inodes();
  EXPECT_NE(after.at("C"), before.at("C"));
  EXPECT_EQ(after.at("D"), before.at("D"));
  EXPECT_EQ(after.at("DATA"), before.at("DATA"));
  EXPECT_EQ(Dir.Read("C"), RecordTextOf(RecordOf(3), 30));
}

TEST_F(RosterMaintenance, DeleteFromAFullRoster) {
  SetUpRoster({"A", "B", "C", "D", "E", "F"});
  ASSERT_TRUE(PickToDelete("2"));
  // With all six slots in use there is nothing behind F to move up, so slot 6 has to be marked
  // empty.
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "D", "E", "F", "0"}));
  EXPECT_EQ(Session.Roster.Count, 5);
  for (int n = 1; n <= 6; ++n) {
    // Record n belongs to the nth letter whatever slot it is in now, and B's own file is among
    // those checked.
    const std::string name(1, static_cast<char>('A' + n - 1));
    EXPECT_EQ(Dir.Read(name), RecordTextOf(RecordOf(n), 30)) << name;
  }
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"A", "C", "D", "E", "F"}, "April", "1994"));
}

// Working out a leap-year February on the board list leaves the pending
// delete in place; the records are read and written for 29 days.
TEST_F(RosterMaintenance, DeleteInALeapYearFebruary) {
  SetUpRoster({"A", "B", "C"}, "February", "1996", 29);
  // A wrong day count is left here on purpose: the board list has to work out 29 from February
  // 1996 before the records are read.
  Session.DaysInMonth = 31;
  ASSERT_TRUE(PickToDelete("1"));
  EXPECT_EQ(Session.DaysInMonth, 29);
  EXPECT_EQ(Session.DeletedName, "A");
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "0", "0", "0", "0"}));
  EXPECT_EQ(Dir.Read("B"), RecordTextOf(RecordOf(2), 29));
  EXPECT_EQ(Dir.Read("C"), RecordTextOf(RecordOf(3), 29));
}

TEST_F(RosterMaintenance, DeletingTheLastOrOnlyBbsTouchesNoRecordFile) {
  // Slot 3 of three and slot 1 of one both have no slot behind them, so no record needs to move.
  for (const std::vector<std::string>& names : {std::vector<std::string>{"A", "B", "C"}, {"A"}}) {
    SetUpRoster(names);
    // Taken after the set-up, which itself writes the files again on the second round.
    const auto before = Inodes();
    ASSERT_TRUE(PickToDelete(std::to_string(names.size())));
    std::vector<std::string> left(names.begin(), names.end() - 1);
    EXPECT_EQ(Session.Roster.Count, static_cast<int>(left.size()));
    EXPECT_EQ(Session.Roster.Names[names.size()], kEmptySlot);
    EXPECT_EQ(Dir.Read("DATA"), RosterBytes(left, "April", "1994"));
    const auto after = Inodes();
    for (const std::string& name : names) EXPECT_EQ(after.at(name), before.at(name)) << name;
  }
}

// Every later record is read before any file is written; one that cannot
// be read refuses the whole delete.
TEST_F(RosterMaintenance, ARecordThatCannotBeReadRefusesTheDelete) {
  SetUpRoster({"A", "B", "C", "D", "E"});
  // E is the last record to be read, after C and D. If reading and writing took turns, C would
  // already have a new inode when E fails.
  Dir.Write("E", " 1 \r\n");  // far too short
  const auto before = Inodes();
  const std::string roster_file = Dir.Read("DATA");
  Session.DeletedName = "earlier";

  // The slot key is queued first, so the blank that PickToDelete adds becomes the answer to the
  // message.
  Device.Type("2");
  ASSERT_TRUE(PickToDelete(" "));  // the key after the message
  const Screen& message = LastFrame();
  EXPECT_NE(RowText(message, 10).find("E"), std::string::npos) << RowText(message, 10);
  EXPECT_EQ(RowText(message, 11).substr(0, 53), "Nothing has been deleted. To continue, press any key.");
  EXPECT_EQ(next, Next::MenuTop);
  // Without Delete mode the menu has no notice to show, and the name from an earlier delete stays
  // as it was.
  EXPECT_EQ(Session.Mode, MenuMode::None);
  EXPECT_EQ(Session.DeletedName, "earlier");
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D", "E", "0"}));
  EXPECT_EQ(Session.Roster.Count, 5);
  EXPECT_EQ(Inodes(), before);
  EXPECT_EQ(Dir.Read("DATA"), roster_file);
}

TEST_F(RosterMaintenance, TheDeleteNoticeNamesTheBbsUntilAKey) {
  Session.DeletedName = "BRAVO";
  Session.Mode = MenuMode::Delete;
  Device.Type("q");
  ASSERT_TRUE(RunUntilKeysEnd([&] { DeleteNotice(Session); }));
  // The 9 blanks, 55 characters of text and 16 blanks fill all 80 columns of the row.
  EXPECT_EQ(RowText(LastFrame(), 19), std::string(9, ' ') + "BBS name, BRAVO is deleted. To continue, press any key." +
                                          std::string(16, ' '));
  EXPECT_EQ(LastFrame().Cursor, (Pos{20, 1}));
  EXPECT_EQ(Line(19), "");
  EXPECT_EQ(Session.Mode, MenuMode::None);
}

TEST_F(RosterMaintenance, DeleteAllEmptiesTheRosterWithoutARedraw) {
  SetUpRoster({"A", "B", "C"});
  const auto before = Inodes();
  // A piece of menu text is put on the screen so that a redraw or a full clear would show up in
  // the comparison below.
  Console.MoveCursor(8, 35);
  Console.PrintText("Main Menu", Ending::LineEnd);
  const std::string menu = ScreenText(Console.Screen);
  // Any mode other than None serves here; deleting all of them has to leave it alone.
  Session.Mode = MenuMode::ResetUp;

  Device.Type("k");
  ASSERT_TRUE(RunUntilKeysEnd([&] { DeleteAllBbs(Session); }));
  const Screen& notice = LastFrame();
  EXPECT_EQ(RowText(notice, 19).substr(0, 76),
            "All BBS names = 0. You may wish to go to Dos and delete the former BBS files");
  EXPECT_EQ(RowText(notice, 20).substr(0, 59), "from disk. Data now being saved.To continue, press any key.");
  EXPECT_EQ(notice.Cursor, (Pos{21, 1}));
  EXPECT_EQ(ScreenText(Console.Screen), menu);  // rows 19 and 20 cleared, the rest left
  EXPECT_EQ(Names(), (std::vector<std::string>(6, "0")));
  EXPECT_EQ(Session.Roster.Count, 0);
  // The year is set to "0" along with the names, while the month keeps its old text, and both go
  // into the saved roster.
  EXPECT_EQ(Session.Roster.YearText, "0");
  EXPECT_EQ(Session.Roster.MonthName, "April");
  EXPECT_EQ(Session.Mode, MenuMode::ResetUp);
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({}, "April", "0"));
  const auto after = Inodes();
  for (const char* name : {"A", "B", "C"}) EXPECT_EQ(after.at(name), before.at(name)) << name;
}

}  // namespace
}  // namespace velmora
