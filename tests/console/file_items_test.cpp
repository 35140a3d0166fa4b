/*
 * Drives the file writer and the file reader over strings held in memory. A writer gathers its
 * output in Bytes, padding to the next print zone or ending the line after an item as asked; two
 * tests hand those bytes to a reader and expect the items back. The other reader tests use
 * hand-made text to pin down trimming, quotes, line ends and the end of the file. A reader moves
 * forward through its text, so the order of reads within a test matters.
 */
#include "console/file_items.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "console/fatal.h"
#include "support/program_end.h"

namespace velmora {
namespace {

using testing::FatalMessage;

// " 0 " takes three characters, so 11 blanks fill the first zone to 14, and " 12 " brings the line
// to 18.
TEST(FileWriter, ZoneThenLineEndMakesEighteenCharactersAndCrLf) {
  FileWriter w;
  w.PrintNumber(0, Ending::NextZone);
  w.PrintNumber(12, Ending::LineEnd);
  EXPECT_EQ(w.Bytes(), " 0 " + std::string(11, ' ') + " 12 \r\n");
}

TEST(FileWriter, NextZonePadsToTheFirstZoneStartAfterTheColumn) {
  struct Case {
    std::string Before;
    std::size_t Blanks;
  };
  // Zones are 14 characters wide. Text that ends exactly at a zone start still gets a whole zone
  // of blanks, so lengths 0 and 14 both give 14, while 15 gives 28 - 15 = 13.
  const std::vector<Case> cases = {
      {"", 14}, {"x", 13}, {std::string(13, 'x'), 1}, {std::string(14, 'x'), 14}, {std::string(15, 'x'), 13},
  };
  for (const Case& c : cases) {
    FileWriter w;
    w.PrintText(c.Before, Ending::NextZone);
    EXPECT_EQ(w.Bytes(), c.Before + std::string(c.Blanks, ' ')) << "after " << c.Before.size() << " characters";
  }
}

TEST(FileWriter, ColumnCountsAcrossItemsAndRestartsAfterLineEnd) {
  FileWriter w;
  w.PrintText("ab", Ending::StayOnLine);
  w.PrintText("cd", Ending::NextZone);  // 4 characters on the line: 10 blanks
  w.PrintText("", Ending::LineEnd);
  w.PrintText("e", Ending::NextZone);
  EXPECT_EQ(w.Bytes(), "abcd" + std::string(10, ' ') + "\r\ne" + std::string(13, ' '));
}

TEST(FileReader, NumbersWrittenOnOneLineReadBackThenInputPastEnd) {
  FileWriter w;
  w.PrintNumber(3, Ending::NextZone);
  w.PrintNumber(-5, Ending::LineEnd);
  FileReader r(w.Bytes());
  EXPECT_EQ(r.ReadNumber(), 3);
  EXPECT_FALSE(r.LineEnded());
  EXPECT_EQ(r.ReadNumber(), -5);
  EXPECT_TRUE(r.LineEnded());
  EXPECT_EQ(FatalMessage([&] { r.ReadNumber(); }), "Input past end of file");
}

// The writer puts no quotes around text, so a comma inside it separates two items on the way back.
TEST(FileReader, TextWithACommaReadsBackAsTwoItems) {
  FileWriter w;
  w.PrintText("Board, One", Ending::LineEnd);
  w.PrintText("next", Ending::LineEnd);
  FileReader r(w.Bytes());
  EXPECT_EQ(r.ReadText(), "Board");
  EXPECT_EQ(r.ReadText(), "One");
  EXPECT_EQ(r.ReadText(), "next");
  EXPECT_EQ(FatalMessage([&] { r.ReadText(); }), "Input past end of file");
}

TEST(FileReader, TextItems) {
  struct Case {
    std::string File;
    std::vector<std::string> Items;
  };
  // Empty lines are items of their own, and quotes keep commas and line ends. A quote left open
  // runs to the end of the file. Where lines end in CR LF, a lone line feed is dropped, as is a
  // leading tab: "\tA\nB" reads as "AB".
  const std::vector<Case> cases = {
      {"  Board One  \r\n", {"Board One"}},
      {"\r\n\r\nX\r\n", {"", "", "X"}},
      {"\"A,B\"\r\nC\r\n", {"A,B", "C"}},
      {"\"two\r\nlines\"\r\n", {"two\r\nlines"}},
      {"\"no end", {"no end"}},
      {"\tA\nB\r\n", {"AB"}},
      {"last line without end", {"last line without end"}},
      {"0\r\n\x1a", {"0"}},
  };
  for (const Case& c : cases) {
    FileReader r(c.File);
    for (const std::string& item : c.Items) EXPECT_EQ(r.ReadText(), item) << "in " << c.File;
    EXPECT_EQ(FatalMessage([&] { r.ReadText(); }), "Input past end of file") << "in " << c.File;
  }
}

TEST(FileReader, NumberItems) {
  struct Case {
    std::string File;
    float Value;
    bool Clean;
  };
  const float largest = std::numeric_limits<float>::max();
  // Clean is false when the item is not wholly a number or does not fit; the value is then what
  // could be read (12 for "12abc", 0 for "abc") or the largest float with the item's sign.
  const std::vector<Case> cases = {
      {" 12 \r\n", 12, true},   {"-5,", -5, true},      {" .25", 0.25f, true},   {"12abc\r\n", 12, false},
      {"\r\n", 0, false},       {"abc", 0, false},      {"1E39\r\n", largest, false},
      {"-1E39", -largest, false},
  };
  for (const Case& c : cases) {
    FileReader r(c.File);
    const std::optional<FileNumber> n = r.NextNumber();
    ASSERT_TRUE(n.has_value()) << c.File;
    EXPECT_EQ(n->Value, c.Value) << c.File;
    EXPECT_EQ(n->Clean, c.Clean) << c.File;
    // The unread rest of a bad item, such as the "abc" of "12abc", must go with it and not turn up
    // as a second item.
    EXPECT_FALSE(r.NextNumber().has_value()) << c.File;
  }
}

TEST(FileReader, AFileWithoutACarriageReturnHasLineFeedLineEnds) {
  FileReader r("Board One\n\n 12 ,3\n-5 \n\"two\nlines\"\nlast");
  EXPECT_EQ(r.ReadText(), "Board One");
  EXPECT_EQ(r.ReadText(), "");
  EXPECT_EQ(r.ReadNumber(), 12);
  EXPECT_FALSE(r.LineEnded());
  EXPECT_EQ(r.ReadNumber(), 3);
  EXPECT_TRUE(r.LineEnded());
  const std::optional<FileNumber> n = r.NextNumber();
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(n->Value, -5);
  EXPECT_TRUE(n->Clean);
  EXPECT_EQ(r.ReadText(), "two\nlines");
  EXPECT_EQ(r.ReadText(), "last");
  EXPECT_EQ(FatalMessage([&] { r.ReadText(); }), "Input past end of file");
}

TEST(FileReader, LinesCountByTheFilesOwnLineEnds) {
  struct Case {
    std::string File;
    std::size_t Lines;
  };
  // One carriage return anywhere makes CR LF the line end, so "a\nb\r\n" is one line. Blank lines
  // at the end and the closing 0x1A add nothing.
  const std::vector<Case> cases = {
      {"", 0},           {"a", 1},           {"a\r\n", 1},          {"a\r\nb", 2},
      {"a\r\n\r\n  \r\n", 1}, {"a\nb\n", 2},       {"a\nb\r\n", 1},      {"a\r\nb\r\n\x1a", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(FileReader(c.File).LineCount(), c.Lines) << ::testing::PrintToString(c.File);
}

TEST(FileReader, BlanksAtTheEndAreNoItem) {
  FileReader r(" 7 \r\n   ");
  EXPECT_EQ(r.ReadNumber(), 7);
  EXPECT_FALSE(r.NextNumber().has_value());
  EXPECT_EQ(FatalMessage([&] { r.ReadNumber(); }), "Input past end of file");
}

}  // namespace
}  // namespace velmora
