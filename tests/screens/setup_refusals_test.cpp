// Names and amounts the set-up dialog refuses: the reason on row 20, the
// same prompt asked again on its own row, nothing stored or written.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "setup_fixture.h"

namespace velmora {
namespace {

using testing::At8;
using testing::EmptiedRecord;

using SetUpRefusal = testing::SetUpDialog;

// The prompt begins in column 8 and has 37 characters, so it ends in column 44. A blank follows
// and the cursor waits in column 46.
const std::string kNamePrompt = At8("Enter name of BBS. (up to 8 letters)?");

struct RefusedName {
  const char* Typed;
  const char* Reason;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter in its
// output in place of raw bytes.
void PrintTo(const RefusedName& c, std::ostream* out) { *out << "name '" << c.Typed << "'"; }

class NameRefused : public testing::SetUpDialog, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(NameRefused, IsSaidWhyAndAskedAgain) {
  // ALPHA is on the roster so that the case typing "alpha" has a name to clash with.
  UseRoster({"ALPHA"}, "March", "1993");
  // The blank leaves the instructions screen, which comes before the month entry when a new BBS is
  // set up.
  Device.Type(" ");
  Device.TypeLine("J,1994");
  Device.TypeLine(GetParam().Typed);
  // The script ends at the repeated prompt, so the dialog is still waiting and has not returned.
  ASSERT_FALSE(Run());
  EXPECT_EQ(Line(20), At8(GetParam().Reason));
  EXPECT_EQ(Line(8), kNamePrompt);
  EXPECT_EQ(Line(9), "");
  EXPECT_EQ(Console.Screen.Cursor, (Pos{8, 46}));
  EXPECT_EQ(Session.Roster.Count, 1);
  EXPECT_EQ(Session.Roster.Names[2], kEmptySlot);
  // Not even the roster file exists, so the month line accepted before the name has not been saved
  // either.
  EXPECT_TRUE(Dir.Files().empty());
}

// The cases hold a bare pointer into this string, so it must live as long as they do and be
// defined above them. Each byte takes three in UTF-8, and 258 bytes are over the usual limit of
// 255 for a file name.
const std::string kLongInUtf8(86, '\xb0');
const char kBadCharacter[] = "A name may not hold / \\ , \" or control keys. Please type another.";
const char kProgramFile[] = "VELMORA keeps its own file under that name. Please type another.";

// The name "../DATA" gets the reason about characters and not the one about the dot, so the
// characters are looked at first. The quotes around A,B keep the comma inside the item; unquoted,
// it would divide the line. Names of the program's own files and of other boards are matched in
// either case.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, NameRefused,
    ::testing::Values(RefusedName{"", "Please type a name for the BBS."},
                      RefusedName{"   ", "Please type a name for the BBS."},
                      RefusedName{"0", "The name 0 marks an empty slot. Please type another."},
                      RefusedName{"../DATA", kBadCharacter}, RefusedName{"A\\B", kBadCharacter},
                      RefusedName{"\"A,B\"", kBadCharacter}, RefusedName{"A\"B", kBadCharacter},
                      RefusedName{"A\x7f", kBadCharacter},
                      RefusedName{".", "A name may not begin with a dot. Please type another."},
                      RefusedName{"..", "A name may not begin with a dot. Please type another."},
                      RefusedName{".profile", "A name may not begin with a dot. Please type another."},
                      RefusedName{"DATA", kProgramFile}, RefusedName{"data", kProgramFile},
                      RefusedName{"Printer.Txt", kProgramFile},
                      RefusedName{"alpha", "Another BBS has that name. Please type another."},
                      // 86 shaded blocks: 258 bytes of UTF-8 in the record file's name.
                      RefusedName{kLongInUtf8.c_str(), "That name cannot be a file name. Please type another."}));

TEST_F(SetUpRefusal, AfterARefusedNameAGoodOneGoesOnAndClearsTheReason) {
  Device.Type(" ");
  Device.TypeLine("J,1994");
  // Two refusals in a row: the second reason has to take the place of the first on row 20, and the
  // good name then clears it.
  Device.TypeLine("data");
  Device.TypeLine("");
  Device.TypeLine("ALPHA");
  for (const char* amount : {"10", "0", "3", "0"}) Device.TypeLine(amount);
  Device.Type("C");
  ASSERT_TRUE(Run());
  EXPECT_TRUE(SomeFrameShows(20, "VELMORA keeps its own file"));
  EXPECT_TRUE(SomeFrameShows(20, "Please type a name for the BBS."));
  EXPECT_EQ(Line(20), "");
  EXPECT_EQ(Line(8), kNamePrompt + " ALPHA");
  // The payment of 10 at a rate of 3 gives 199.79 minutes, and over January's 31 days that is 6.44
  // minutes, or 6:26.
  EXPECT_EQ(Line(13), At8("Your daily budget-time is  6 : 26"));
  EXPECT_EQ(Session.Roster.Names[1], "ALPHA");
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"ALPHA", "DATA"}));
}

class SetUpOverFiles : public testing::SetUpDialog {
 protected:
  // The name, the amounts of 6:26 a day, and Continue.
  void TypeAmountsAfter(const std::string& name) {
    Device.TypeLine(name);
    for (const char* amount : {"10", "0", "3", "0"}) Device.TypeLine(amount);
    Device.Type("C");
  }
};

// The reason takes two rows; both go once a name is taken.
TEST_F(SetUpOverFiles, AFileOrFolderOfTheUsersUnderTheNameIsRefusedAndLeftAlone) {
  Dir.Write("TODO", "buy milk\r\n");
  std::filesystem::create_directory(Dir.Path() + "/Mail");
  for (const char* taken : {"TODO", "Mail"}) {
    SCOPED_TRACE(taken);
    // Each name gets its own device, console and session, so no text or roster entry is left from
    // the one before. The folder is shared, because the file and the directory are in it.
    ScriptedDevice device;
    // The types are qualified because the fixture has members called Console and Session that hide
    // them.
    velmora::Console console(device);
    velmora::Session session(console, Folder);
    session.Roster = Session.Roster;
    device.Type(" ");
    device.TypeLine("J,1994");
    device.TypeLine(taken);
    ASSERT_FALSE(RunUntilKeysEnd([&] { BudgetSetUp(session); }));
    EXPECT_EQ(TrimmedRowText(console.Screen, 20), At8("A file of that name is in this folder and is not a BBS record."));
    EXPECT_EQ(TrimmedRowText(console.Screen, 21), At8("Please type another."));
    EXPECT_EQ(TrimmedRowText(console.Screen, 8), kNamePrompt);
    EXPECT_EQ(console.Screen.Cursor, (Pos{8, 46}));
    EXPECT_EQ(session.Roster.Count, 0);
  }
  EXPECT_EQ(Dir.Read("TODO"), "buy milk\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(Dir.Path() + "/Mail"));
  // Neither a record nor a roster file has appeared beside the user's own entries.
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"Mail", "TODO"}));
}

TEST_F(SetUpOverFiles, AfterTheFileRefusalAnotherNameGoesOnAndBothRowsClear) {
  Dir.Write("TODO", "buy milk\r\n");
  Device.Type(" ");
  Device.TypeLine("J,1994");
  Device.TypeLine("TODO");
  TypeAmountsAfter("ALPHA");
  ASSERT_TRUE(Run());
  // Only the refusal for an existing file reaches row 21, so both rows must be blank once ALPHA is
  // taken.
  EXPECT_TRUE(SomeFrameShows(21, "Please type another."));
  EXPECT_EQ(Line(20), "");
  EXPECT_EQ(Line(21), "");
  EXPECT_EQ(Line(8), kNamePrompt + " ALPHA");
  EXPECT_EQ(Dir.Files(), (std::vector<std::string>{"ALPHA", "DATA", "TODO"}));
  EXPECT_EQ(Dir.Read("TODO"), "buy milk\r\n");
}

TEST_F(SetUpOverFiles, ARecordFileLeftByAnEarlierBoardIsReplaced) {
  // OLD is not on the roster, but its contents are a proper record for 30 days. That sets it apart
  // from the file with plain text, which is refused under the same conditions.
  Dir.Write("OLD", testing::EmptiedRecord("3", "10", "93", 30));
  Device.Type(" ");
  Device.TypeLine("J,1994");
  TypeAmountsAfter("OLD");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Session.Roster.Names[1], "OLD");
  // The new record has January's 31 days and nothing of the old 3:10 budget.
  EXPECT_EQ(Dir.Read("OLD"), testing::EmptiedRecord("6", "26", "199.79", 31));
}

struct RefusedAmount {
  std::vector<std::string> Typed;  // the amounts up to the refused one
  // The amounts are asked on rows 9 to 12, so this is 8 plus the number of amounts typed: three of
  // them give row 11.
  int Row;                         // the refused amount's Prompt Row
  const char* Prompt;
  const char* Reason;
};

void PrintTo(const RefusedAmount& c, std::ostream* out) {
  for (const std::string& amount : c.Typed) *out << "'" << amount << "' ";
}

class AmountRefused : public testing::SetUpDialog, public ::testing::WithParamInterface<RefusedAmount> {};

TEST_P(AmountRefused, IsSaidWhyAndAskedAgainAtItsRow) {
  const RefusedAmount& c = GetParam();
  Device.Type(" ");
  // The list stops at the refused amount, so the dialog runs out of keys at the repeated prompt.
  TypePass({"J,1994", "ALPHA", c.Typed});
  ASSERT_FALSE(Run());
  EXPECT_EQ(Line(20), At8(c.Reason));
  EXPECT_EQ(Line(c.Row), At8(c.Prompt));
  // The column is 8 for the indent, plus the length of the prompt, plus one blank. "Enter the
  // hourly rate.?" has 23 characters and puts the cursor in column 32.
  EXPECT_EQ(Console.Screen.Cursor, (Pos{c.Row, 8 + static_cast<int>(std::string(c.Prompt).size()) + 1}));
  // No later prompt may have been drawn between the refused amount and the reason on row 20.
  for (int row = c.Row + 1; row < 20; ++row) EXPECT_EQ(Line(row), "") << "row " << row;
  EXPECT_TRUE(Dir.Files().empty());
}

const char kTooLarge[] = "That makes the budget too large to work out. Please type another.";

// An empty rate counts as 0. The large figures overflow single precision, which ends near 3.4E38:
// 1E30 divided by 1E-10 is 1E40, and 3E38 less -3E38 is 6E38. As free hours 3E38 still fits, but
// not once it is turned into minutes. Each is refused at the amount that causes it, not at the
// end.
INSTANTIATE_TEST_SUITE_P(
    ZeroRateAndOverflow, AmountRefused,
    ::testing::Values(
        RefusedAmount{{"10", "0", "0"}, 11, "Enter the hourly rate.?", "The hourly rate may not be 0. Please type another."},
        RefusedAmount{{"10", "0", ""}, 11, "Enter the hourly rate.?", "The hourly rate may not be 0. Please type another."},
        RefusedAmount{{"1E30", "0", "1E-10"}, 11, "Enter the hourly rate.?", kTooLarge},
        RefusedAmount{{"3E38", "-3E38"}, 10, "Enter the Monthly BBS fee.?", kTooLarge},
        RefusedAmount{{"10", "0", "3", "3E38"}, 12, "Enter number of free hours/month.?", kTooLarge}));

TEST_F(SetUpRefusal, AfterARefusedRateAGoodOneGivesTheBudget) {
  Device.Type(" ");
  // Five amounts are typed for four prompts, because the refused 0 uses up a line before the 3 is
  // taken.
  TypePass({"J,1994", "ALPHA", {"10", "0", "0", "3", "0"}});
  Device.Type("C");
  ASSERT_TRUE(Run());
  EXPECT_TRUE(SomeFrameShows(20, "The hourly rate may not be 0."));
  EXPECT_EQ(Line(20), "");
  // The row shows just the accepted rate, with nothing left of the 0 typed there before.
  EXPECT_EQ(Line(11), At8("Enter the hourly rate.? 3"));
  EXPECT_EQ(Line(13), At8("Your daily budget-time is  6 : 26"));
  EXPECT_EQ(Dir.Read("ALPHA"), EmptiedRecord("6", "26", "199.79", 31));
}

}  // namespace
}  // namespace velmora
