/*
 * Checks how writing moves the cursor and scrolls the screen, with rows and columns counted from
 * 1. Each test sets the cursor by hand, writes through Write and then looks at the cursor, the
 * cells or whole rows. The central rule is that a full row leaves the cursor in column 81, and the
 * move to the next row waits for another character or a line end.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

void Write(Screen& s, const std::string& text) {
  for (char c : text) WriteChar(s, static_cast<std::uint8_t>(c));
}

TEST(Screen, TextEndingInColumn80LeavesThePendingWrapAndOneLineEndMovesDownOnce) {
  Screen s;
  s.Cursor = {10, 1};
  Write(s, std::string(80, 'x'));
  EXPECT_EQ(s.Cursor, (Pos{10, 81}));
  MakeLineEnd(s);
  EXPECT_EQ(s.Cursor, (Pos{11, 1}));
}

TEST(Screen, BlankRowAtRow24WithoutLineEndScrollsNothing) {
  Screen s;
  s.Cursor = {23, 1};
  Write(s, "keep");
  s.Cursor = {24, 1};
  Write(s, std::string(80, ' '));
  EXPECT_EQ(s.Cursor, (Pos{24, 81}));
  EXPECT_EQ(RowText(s, 23).substr(0, 4), "keep");
  // Setting the cursor drops the pending wrap, so row 24 never scrolls.
  s.Cursor = {3, 5};  // the next move simply moves
  Write(s, "z");
  EXPECT_EQ(s.At({3, 5}).Char, 'z');
  EXPECT_EQ(RowText(s, 23).substr(0, 4), "keep");
}

TEST(Screen, TheNextCharacterAfterColumn80WrapsToTheNextRow) {
  Screen s;
  s.Cursor = {5, 79};
  // 'a' and 'b' fill columns 79 and 80; 'c' wraps first and is then written in column 1.
  Write(s, "abc");
  EXPECT_EQ(s.At({5, 79}).Char, 'a');
  EXPECT_EQ(s.At({5, 80}).Char, 'b');
  EXPECT_EQ(s.At({6, 1}).Char, 'c');
  EXPECT_EQ(s.Cursor, (Pos{6, 2}));
}

TEST(Screen, LineEndOnRow24ScrollsRows1To24AndBlanksRow24InTheCurrentColours) {
  Screen s;
  s.Cursor = {1, 1};
  Write(s, "first");
  s.Cursor = {2, 1};
  Write(s, "second");
  s.Cursor = {25, 1};
  Write(s, "row 25");
  s.Cursor = {24, 1};
  Write(s, "bottom");
  // Set only after the texts are written, so just the newly blanked row can have these colours.
  // RowColours shows them as one hexadecimal digit each: 14 and 4 give E4.
  s.Current = Colours{14, 4};
  MakeLineEnd(s);
  EXPECT_EQ(s.Cursor, (Pos{24, 1}));
  EXPECT_EQ(RowText(s, 1).substr(0, 6), "second");
  EXPECT_EQ(RowText(s, 23).substr(0, 6), "bottom");
  EXPECT_EQ(RowText(s, 24), std::string(80, ' '));
  std::string yellow_on_red;
  for (int i = 0; i < 80; ++i) yellow_on_red += "E4";
  EXPECT_EQ(RowColours(s, 24), yellow_on_red);
  EXPECT_EQ(RowText(s, 25).substr(0, 6), "row 25");
}

}  // namespace
}  // namespace velmora
