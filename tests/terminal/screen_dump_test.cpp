#include "terminal/screen_dump.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

void Put(Screen& screen, Pos at, std::string_view text, Colours colours = {}) {
  for (char c : text) {
    screen.At(at) = {static_cast<std::uint8_t>(c), colours};
    ++at.Col;
  }
}

bool Always(char32_t) { return true; }
bool NeverWide(char32_t glyph) { return glyph < 0x2500; }

TEST(ScreenDump, RowsUpToTheLastUsedOneWithoutTheirEmptyEnds) {
  Screen screen;
  Put(screen, {2, 3}, "Main Menu");
  Put(screen, {4, 1}, "\xC9\xCD");
  EXPECT_EQ(ScreenDump(screen, kRows, MakeGlyphTable(Always, U'?')),
            "\n"
            "  Main Menu\n"
            "\n"
            "\u2554\u2550\n");
}

// Plain text in the terminal's own colours: no colour of the screen is
// sent, and coloured blanks at a row's end are left off like the others.
TEST(ScreenDump, TheTextWithoutItsColours) {
  Screen screen;
  for (int row = 1; row <= 3; ++row) {
    for (int col = 1; col <= kColumns; ++col) screen.At({row, col}).Colours = {2, 6};
  }
  Put(screen, {1, 2}, "AB", {14, 4});
  EXPECT_EQ(ScreenDump(screen, kRows, MakeGlyphTable(Always, U'?')), " AB\n");
  EXPECT_EQ(LastUsedRow(screen, kRows), 3) << "the brown rows show on a terminal that keeps the screen";
}

TEST(ScreenDump, OnlyTheRowsTheTerminalShows) {
  Screen screen;
  Put(screen, {25, 1}, "x");
  EXPECT_EQ(LastUsedRow(screen, 24), 0);
  EXPECT_EQ(ScreenDump(screen, 24, MakeGlyphTable(Always, U'?')), "");
  EXPECT_EQ(LastUsedRow(screen, 25), 25);
}

TEST(ScreenDump, TheTerminalsThatKeepTheLastScreen) {
  EXPECT_TRUE(KeepsLastScreen(false, nullptr, nullptr));  // vt100, the Linux console
  EXPECT_FALSE(KeepsLastScreen(true, nullptr, nullptr));  // xterm, tmux
  EXPECT_TRUE(KeepsLastScreen(true, "1234.pts-0.host", nullptr));  // GNU screen
  EXPECT_TRUE(KeepsLastScreen(true, "1234.pts-0.host", ""));
  EXPECT_FALSE(KeepsLastScreen(true, "1234.pts-0.host", "/tmp/tmux-0/default,99,0"));  // tmux in GNU screen
  EXPECT_FALSE(KeepsLastScreen(true, "", nullptr));
}

TEST(ScreenDump, GlyphsTheTerminalCannotShowBecomeTheFallback) {
  GlyphTable glyphs = MakeGlyphTable(NeverWide, U'?');
  EXPECT_EQ(glyphs[0xC9], U'?');
  EXPECT_EQ(glyphs[0x82], U'\u00E9');
  EXPECT_EQ(glyphs['A'], U'A');
  EXPECT_EQ(glyphs[0], U' ');
}

}  // namespace
}  // namespace velmora
