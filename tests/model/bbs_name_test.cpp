/*
 * Checks which names a BBS may take and how a name is shown. CheckBbsName judges a candidate
 * against the roster and the slot it is meant for, and answers with a NameRefusal that RefusalText
 * puts into words. BbsNameProblem needs no roster: it answers with the end of a sentence, or
 * nothing for a good name. The two meet where a name too long in UTF-8 comes back from
 * CheckBbsName as NotAFileName.
 */
#include "model/bbs_name.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

Roster TwoBoards() {
  Roster roster;
  // Index 0 is filler, so slots count from 1: ALPHA holds slot 1 and Bravo slot 2.
  roster.Names = {"", "ALPHA", "Bravo", kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot};
  roster.Count = 2;
  return roster;
}

TEST(BbsNameCheck, RefusesNamesThatCannotServe) {
  struct Case {
    std::string Name;
    NameRefusal Reason;
  };
  // The order of the checks shows here: "..\X" also starts with a dot, but is refused for its
  // backslash.
  const Case cases[] = {
      {"", NameRefusal::Empty},
      {"0", NameRefusal::EmptySlotMark},
      {"A/B", NameRefusal::BadCharacter},
      {"..\\X", NameRefusal::BadCharacter},
      {"A,B", NameRefusal::BadCharacter},
      {"A\"B", NameRefusal::BadCharacter},
      {std::string("A\tB"), NameRefusal::BadCharacter},
      {std::string("A\x1b"), NameRefusal::BadCharacter},
      {std::string("A\x7f"), NameRefusal::BadCharacter},
      {".", NameRefusal::LeadingDot},
      {"..", NameRefusal::LeadingDot},
      {".hidden", NameRefusal::LeadingDot},
      {"DATA", NameRefusal::ProgramFile},
      {"data", NameRefusal::ProgramFile},
      {"DaTa", NameRefusal::ProgramFile},
      {"printer.txt", NameRefusal::ProgramFile},
      {"alpha", NameRefusal::Duplicate},
      {"BRAVO", NameRefusal::Duplicate},
  };
  const Roster roster = TwoBoards();
  for (const Case& c : cases) {
    SCOPED_TRACE("name '" + c.Name + "'");
    // Slot 3 is free, so both stored names belong to other slots and clash in any case.
    EXPECT_EQ(CheckBbsName(roster, 3, c.Name), c.Reason);
    EXPECT_FALSE(RefusalText(c.Reason).empty());
  }
}

TEST(BbsNameCheck, AcceptsOrdinaryNames) {
  const Roster roster = TwoBoards();
  // Near misses: only "0" itself is the mark, the program's file names must match whole, and bytes
  // above 0x7f pass.
  for (const char* name : {"CHARLIE", "Board One", "00", "A.B", "DATA2", "PRINTER", "x-y_z", "\xe9t\xe9"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CheckBbsName(roster, 3, name), NameRefusal::None);
  }
}

TEST(BbsNameCheck, TheSlotsOwnNameIsNoDuplicate) {
  const Roster roster = TwoBoards();
  EXPECT_EQ(CheckBbsName(roster, 1, "ALPHA"), NameRefusal::None);
  // A slot may change the case of its own name.
  EXPECT_EQ(CheckBbsName(roster, 1, "alpha"), NameRefusal::None);
  EXPECT_EQ(CheckBbsName(roster, 1, "bravo"), NameRefusal::Duplicate);
  EXPECT_EQ(CheckBbsName(roster, 2, "Alpha"), NameRefusal::Duplicate);
}

TEST(BbsNameCheck, RefusalTextsFitBesideThePromptColumn) {
  for (NameRefusal why : {NameRefusal::Empty, NameRefusal::EmptySlotMark, NameRefusal::BadCharacter,
                          NameRefusal::LeadingDot, NameRefusal::ProgramFile, NameRefusal::Duplicate,
                          NameRefusal::NotAFileName}) {
    EXPECT_LE(RefusalText(why).size(), 80u - 7u);
  }
}

TEST(BbsNameProblem, TheProgramsOwnFilesInAnyCaseAndTheEmptySlotMarkAreNoBbsNames) {
  // A folder may live on a file system that ignores case.
  for (const char* own : {"DATA", "PRINTER.TXT", "data", "Printer.txt"}) {
    EXPECT_EQ(BbsNameProblem(own), "is the name of one of the program's own files") << own;
  }
  EXPECT_EQ(BbsNameProblem("0"), "is the empty-slot mark \"0\"");
  EXPECT_EQ(BbsNameProblem("DATA"), "is the name of one of the program's own files");
  EXPECT_EQ(BbsNameProblem("ALPHA"), std::nullopt);
}

TEST(BbsNameProblem, AFileNameTakesUpTo255BytesOfUtf8) {
  EXPECT_EQ(BbsNameProblem(std::string(255, 'A')), std::nullopt);
  // These 256 letters are also 256 bytes, so the character count is judged before the UTF-8
  // length.
  EXPECT_EQ(BbsNameProblem(std::string(256, 'A')), "is longer than 255 characters");
  // "\xb0" (a shaded block) takes three bytes in UTF-8, "\x90" (E acute) two.
  EXPECT_EQ(BbsNameProblem(std::string(85, '\xb0')), std::nullopt);
  // 85 x 3 is exactly 255 bytes; 86 x 3 is 258.
  EXPECT_EQ(BbsNameProblem(std::string(86, '\xb0')), "is longer than 255 bytes as a file name in UTF-8");
  EXPECT_EQ(BbsNameProblem("A" + std::string(127, '\x90')), std::nullopt);
  // One letter and 127 x 2 make 255 bytes; a second letter makes 256.
  EXPECT_EQ(BbsNameProblem("AB" + std::string(127, '\x90')), "is longer than 255 bytes as a file name in UTF-8");
  EXPECT_EQ(CheckBbsName(TwoBoards(), 3, std::string(86, '\xb0')), NameRefusal::NotAFileName);
}

TEST(BbsName, ShownNameIsOneSafeShortPiece) {
  EXPECT_EQ(ShownName("ALPHA"), "ALPHA");
  EXPECT_EQ(ShownName("TWELVE_CHARS"), "TWELVE_CHARS");
  // Past 12 characters, nine are kept and three dots fill the piece to 12 again.
  EXPECT_EQ(ShownName("THIRTEEN_CHAR"), "THIRTEEN_...");
  EXPECT_EQ(ShownName("a\rb\x1b"), "a?b?");
}

}  // namespace
}  // namespace velmora
