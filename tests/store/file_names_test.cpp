#include "store/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(FileNames, PlainNamesOfTheFolderOnly) {
  struct Case {
    std::string Name;
    bool Plain;
  };
  const std::vector<Case> cases = {
      {"ALPHA", true},           {"my board", true},      {"a\\b", true},  {"DATA", true},
      {std::string(255, 'x'), true},
      {std::string(256, 'x'), false}, {"", false},        {".", false},    {"..", false},
      {".velmora-save.tmp", false},   {"a/b", false},     {"/", false},    {std::string("a\0b", 3), false},
      {"tab\there", false},          {"del\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.Name), c.Plain) << c.Name;
}

TEST(FileNames, TheProgramsOwnFilesAndTheEmptySlotMarkAreNoBbsNames) {
  EXPECT_TRUE(ReservedName("DATA"));
  EXPECT_TRUE(ReservedName("PRINTER.TXT"));
  EXPECT_FALSE(ReservedName("data"));  // another file on a case-sensitive folder
  EXPECT_EQ(BbsNameProblem("0"), "is the empty-slot mark \"0\"");
  EXPECT_EQ(BbsNameProblem("DATA"), "is the name of one of the program's own files");
  EXPECT_EQ(BbsNameProblem("ALPHA"), std::nullopt);
}

TEST(FileNames, ShownNameIsOneSafeShortPiece) {
  EXPECT_EQ(ShownName("ALPHA"), "ALPHA");
  EXPECT_EQ(ShownName("TWELVE_CHARS"), "TWELVE_CHARS");
  EXPECT_EQ(ShownName("THIRTEEN_CHAR"), "THIRTEEN_...");
  EXPECT_EQ(ShownName("a\rb\x1b"), "a?b?");
}

}  // namespace
}  // namespace velmora
