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
  EXPECT_EQ(ScreenDump(screen, kRows, Palette::Mono, MakeGlyphTable(Always, U'?')),
            "\n"
            "\x1b[0m  Main Menu\x1b[0m\n"
            "\n"
            "\x1b[0m\u2554\u2550\x1b[0m\n");
}

TEST(ScreenDump, ColourRunsAndColouredBlanksAreKept) {
  Screen screen;
  for (int col = 1; col <= kColumns; ++col) screen.At({1, col}).Colours = {2, 6};
  Put(screen, {1, 2}, "AB", {14, 4});
  std::string expected = "\x1b[0;32;43m \x1b[0;93;41mAB\x1b[0;32;43m" + std::string(77, ' ') + "\x1b[0m\n";
  EXPECT_EQ(ScreenDump(screen, kRows, Palette::Sixteen, MakeGlyphTable(Always, U'?')), expected);
}

TEST(ScreenDump, OnlyTheRowsTheTerminalShows) {
  Screen screen;
  Put(screen, {25, 1}, "x");
  EXPECT_EQ(LastUsedRow(screen, 24), 0);
  EXPECT_EQ(ScreenDump(screen, 24, Palette::Mono, MakeGlyphTable(Always, U'?')), "");
  EXPECT_EQ(LastUsedRow(screen, 25), 25);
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
