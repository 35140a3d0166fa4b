// The set-up dialog in Normal mode: a new BBS in the next free slot.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "setup_fixture.h"

namespace velmora {
namespace {

using testing::At8;
using testing::ClearedRecordBytes;
using testing::Pass;
using testing::EmptiedRecord;
using testing::RosterBytes;

// The answers stand in the order the dialog asks for them: maximum payment, monthly fee, hourly
// rate, free hours.
const Pass kFirstBoard{"J,1994", "ALPHA", {"10", "0", "3", "0"}};
const std::string kAnyKey = " ";  // ends the instructions screen

class NormalSetUp : public testing::SetUpDialog {};

TEST_F(NormalSetUp, ShowsTheInstructionsThenEveryRowAndSavesOnContinue) {
  // A record left over from a 30-day month with day 31 logged must not
  // reach the new BBS's file.
  Session.DaysInMonth = 30;
  Session.Record.TotalOnline = {12, 30};
  Session.Record.DayLog[31] = {5, 5};
  Session.Record.DayTotal[31] = {17, 35};
  Device.Type(kAnyKey);
  TypePass(kFirstBoard);
  Device.Type("c");
  ASSERT_TRUE(Run());

  // The dialog has replaced the instructions by the time Run returns, so they are looked for in
  // the first recorded frame.
  EXPECT_EQ(RowText(Device.Frames.front(), 1).substr(0, 26), At8("Welcome to VELMORA."));
  const std::string expected[] = {
      At8("Enter name of BBS. (up to 8 letters)? ALPHA"),
      At8("Enter your desired maximum payment.? 10"),
      At8("Enter the Monthly BBS fee.? 0"),
      At8("Enter the hourly rate.? 3"),
      At8("Enter number of free hours/month.? 0"),
      At8("Your daily budget-time is  6 : 26"),
      "",
      At8("Redo, CaNcel, Continue? (R,N, or C)"),
      "",
      At8("Now Saving Data."),
  };
  // The ten expected texts belong to rows 8 to 17, so row 8 takes entry 0 and row 17 entry 9. All
  // other rows must be blank, which also proves that nothing of the instructions or the month
  // entry is left.
  for (int row = 1; row <= kRows; ++row) {
    const std::string want = row >= 8 && row <= 17 ? expected[row - 8] : "";
    EXPECT_EQ(Line(row), want) << "row " << row;
  }
  // The key letters R, N and C in yellow, everything else light grey.
  std::string colours;
  // The text starts in column 8, which puts the R of Redo at 8, the N of CaNcel at 16 and the C of
  // Continue at 22. Each column adds two characters, foreground then background.
  for (int col = 1; col <= kColumns; ++col) colours += col == 8 || col == 16 || col == 22 ? "E0" : "70";
  EXPECT_EQ(Colours(15), colours);
  // The type needs its namespace here because the fixture's own Colours function, called just
  // above, hides it.
  EXPECT_EQ(Console.Screen.Current, (velmora::Colours{7, 0}));
  EXPECT_EQ(Console.Screen.Cursor, (Pos{18, 1}));
  // The notice reaches the terminal before the files are written, not only
  // with the menu's next frame.
  EXPECT_TRUE(SomeFrameShows(17, "Now Saving Data."));

  EXPECT_EQ(Session.Roster.Count, 1);
  EXPECT_EQ(Session.Roster.Names[1], "ALPHA");
  EXPECT_EQ(Session.Mode, MenuMode::None);
  // Was 30 before the run; the month entry J,1994 makes it January's 31.
  EXPECT_EQ(Session.DaysInMonth, 31);
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"ALPHA", "DATA"}));
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA"}, "January", "1994"));
  EXPECT_EQ(Dir.Read("ALPHA"), EmptiedRecord("6", "26", "199.79", 31));
}

TEST_F(NormalSetUp, KeysOtherThanTheSixAnswersAreIgnoredAtTheChoice) {
  Device.Type(kAnyKey);
  TypePass(kFirstBoard);
  Device.Type("Yx1");
  Device.TypeKey(keys::Up);
  Device.TypeKey(keys::Enter);
  ASSERT_FALSE(Run());
  // The ignored keys were read and dropped, not left in the queue; the false from Run means that
  // the choice is still waiting.
  EXPECT_EQ(Device.KeysLeft(), 0u);
  EXPECT_EQ(Line(15), At8("Redo, CaNcel, Continue? (R,N, or C)"));
  EXPECT_EQ(Line(17), "");
  EXPECT_EQ(Console.Screen.Cursor, (Pos{16, 1}));
  EXPECT_TRUE(Dir.Files().empty());
}

TEST_F(NormalSetUp, RedoThreeTimesThenContinueAddsOneBbs) {
  UseRoster({"ALPHA"}, "March", "1993");
  Device.Type(kAnyKey);
  for (const char* name : {"B1", "B2", "B3"}) {
    // The passes to be redone use 1996, a leap year, and the last one 1994. A year surviving from
    // an earlier pass would give the saved record 29 days instead of 28.
    TypePass({"F,1996", name, {"5", "0", "2", "0"}});
    Device.Type(std::string(name) == "B2" ? "R" : "r");
  }
  TypePass({"F,1994", "BRAVO", {"5", "0", "2", "0"}});
  Device.Type("C");
  ASSERT_TRUE(Run());

  EXPECT_EQ(Session.Roster.Count, 2);
  EXPECT_EQ(Session.Roster.Names[2], "BRAVO");
  // A redo that used up a slot would leave a name here.
  EXPECT_EQ(Session.Roster.Names[3], kEmptySlot);
  // UseRoster fills the roster in memory only, so ALPHA has no file of its own.
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"BRAVO", "DATA"}));
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "February", "1994"));
  EXPECT_EQ(Dir.Read("BRAVO"), EmptiedRecord("5", "20", "150", 28));
  // Redo starts again at the month entry, with no instructions screen.
  EXPECT_EQ(Device.KeysLeft(), 0u);
}

TEST_F(NormalSetUp, CancelAfterRedoAddsNoneAndWritesNothing) {
  UseRoster({"ALPHA"}, "March", "1993");
  // Put on disk before the run so that a rewrite with the new month or name would show as changed
  // bytes.
  const std::string roster_file = RosterBytes({"ALPHA"}, "March", "1993");
  Dir.Write("DATA", roster_file);
  Device.Type(kAnyKey);
  TypePass({"J,1994", "BRAVO", {"10", "0", "3", "0"}});
  Device.Type("r");
  TypePass({"O,1995", "CHARLIE", {"10", "0", "3", "0"}});
  Device.Type("n");
  ASSERT_TRUE(Run());

  EXPECT_EQ(Session.Roster.Count, 1);
  EXPECT_EQ(Session.Roster.Names[1], "ALPHA");
  EXPECT_EQ(Session.Roster.Names[2], kEmptySlot);
  EXPECT_EQ(Session.Mode, MenuMode::None);
  // The month and year stay as typed, in memory only.
  EXPECT_EQ(Session.Roster.MonthName, "October");
  EXPECT_EQ(Session.Roster.YearText, "1995");
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"DATA"}));
  EXPECT_EQ(Dir.Read("DATA"), roster_file);
  // The saving notice would stand on this row.
  EXPECT_EQ(Line(17), "");
}

TEST_F(NormalSetUp, SixBoardsAreRefusedOverTheMenuAndNothingChanges) {
  UseRoster({"A", "B", "C", "D", "E", "F"}, "March", "1993");
  const Roster before = Session.Roster;
  // Stands in for the menu: one of its lines on row 5, and the cursor on row 20, where the refusal
  // is printed. Row 5 must survive, since the message is drawn over the menu without clearing it.
  Console.MoveCursor(5, 10);
  Console.PrintText("1) Set-up BBS/Instructions", Ending::LineEnd);
  Console.MoveCursor(20, 1);
  ASSERT_FALSE(Run());
  EXPECT_EQ(Line(20), "Only six BBS listings are allowed.To continue, press any key.");
  EXPECT_EQ(Line(5), "         1) Set-up BBS/Instructions");
  EXPECT_EQ(Console.Screen.Cursor, (Pos{21, 1}));

  Device.Type("x");
  // The first run ended while waiting for a key. This one starts the dialog again, and the x
  // answers its message.
  ASSERT_TRUE(Run());
  EXPECT_EQ(Device.KeysLeft(), 0u);
  EXPECT_EQ(Session.Roster.Names, before.Names);
  EXPECT_EQ(Session.Roster.Count, 6);
  EXPECT_EQ(Session.Roster.MonthName, "March");
  EXPECT_TRUE(Dir.Files().empty());
}

// The seven worked budgets as the dialog shows and saves them.
struct Worked {
  // The type is written with its namespace because a member of the same name would otherwise
  // change what Pass means inside the struct.
  testing::Pass Pass;
  int Days;
  const char* Shown;  // row 13 from "is" on
  // These three are texts as the record file spells them, so they lack the padding that Shown has.
  const char* Minutes;
  const char* Seconds;
  const char* Monthly;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Worked.
// Without it a failing case would be named by its raw bytes.
void PrintTo(const Worked& w, std::ostream* out) { *out << w.Pass.Name << " " << w.Shown; }

// The leading :: is needed because velmora has a testing namespace of its own, which hides
// GoogleTest's.
class WorkedBudget : public testing::SetUpDialog, public ::testing::WithParamInterface<Worked> {};

TEST_P(WorkedBudget, IsShownAndSaved) {
  const Worked& w = GetParam();
  Device.Type(kAnyKey);
  TypePass(w.Pass);
  Device.Type("C");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Line(13), At8("Your daily budget-time ") + w.Shown);
  EXPECT_EQ(Dir.Read(w.Pass.Name), testing::EmptiedRecord(w.Minutes, w.Seconds, w.Monthly, w.Days));
}

// W3 and W4 differ in their free hours and show what that does to the fee. W3 has none, and 20 / 2
// gives 10 hours, or 600 minutes: 20:0 a day over 30 days. W4 has 3, and (20 - 5) / 2 + 3 gives
// 10.5 hours, or 630 minutes: 21:0 a day. W7 goes below zero: (5 - 10) / 2 + 1 is -1.5 hours, or
// -90 minutes. Over 31 days that is about -2.9 a day, shown as -3 minutes plus 5 seconds.
INSTANTIATE_TEST_SUITE_P(
    AllSeven, WorkedBudget,
    ::testing::Values(Worked{{"J,1994", "W1", {"10", "0", "3", "0"}}, 31, "is  6 : 26", "6", "26", "199.79"},
                      Worked{{"F,1994", "W2", {"5", "0", "2", "0"}}, 28, "is  5 : 20", "5", "20", "150"},
                      Worked{{"A,1994", "W3", {"20", "5", "2", "0"}}, 30, "is  20 : 0", "20", "0", "600"},
                      Worked{{"JN,1994", "W4", {"20", "5", "2", "3"}}, 30, "is  21 : 0", "21", "0", "630"},
                      Worked{{"f,1993", "W5", {"25", "10", "1.5", "5"}}, 28, "is  32 : 8", "32", "8", "900"},
                      Worked{{"F,1996", "W6", {"12.5", "2.5", ".5", "2.5"}}, 29, "is  46 : 32", "46", "32", "1350"},
                      Worked{{"D,1994", "W7", {"5", "10", "2", "1"}}, 31, "is -3 : 5", "-3", "5", "-90"}));

TEST_F(NormalSetUp, ANameOutsideAsciiIsKeptInPcBytesAndItsFileNamedInUtf8) {
  Device.Type(kAnyKey);
  TypePass({"J,1994", "CAF\x90", {"10", "0", "3", "0"}});  // CAFÉ, as the terminal types it
  Device.Type("C");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"CAF\x90"}, "January", "1994"));
  // Byte 0x90 is É in code page 437, and the same letter is C3 89 in UTF-8. The roster file keeps
  // the first form, the file name uses the second.
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"CAF\xc3\x89", "DATA"}));
  EXPECT_EQ(Dir.Read("CAF\xc3\x89"), testing::EmptiedRecord("6", "26", "199.79", 31));
}

}  // namespace
}  // namespace velmora
