/*
 * Finds how much of the screen is in use and writes it out as text. Both row searches share one
 * scan from the bottom right and differ in the test for an empty cell: the dump carries no colours
 * and goes by characters, while LastUsedRow also counts coloured blanks.
 */
#include "terminal/screen_dump.h"

#include <algorithm>

#include "console/pc_charset.h"

namespace velmora {
namespace {

bool IsBlank(const Cell& cell) { return cell.Char == ' ' || cell.Char == 0 || cell.Char == 0xFF; }

// A cell that shows nothing on a black background: what the terminal shows
// where nothing is printed.
bool IsEmpty(const Cell& cell) { return IsBlank(cell) && cell.Colours.Bg == 0; }

// Columns count from 1, so 0 means an empty row, which ScreenDump writes as a bare line feed.
int UsedColumns(const Screen& screen, int row, bool (*empty)(const Cell&)) {
  for (int col = kColumns; col >= 1; --col) {
    if (!empty(screen.At({row, col}))) return col;
  }
  return 0;
}

int LastRowWith(const Screen& screen, int rows, bool (*empty)(const Cell&)) {
  for (int row = std::min(rows, kRows); row >= 1; --row) {
    if (UsedColumns(screen, row, empty) > 0) return row;
  }
  return 0;
}

}  // namespace

GlyphTable MakeGlyphTable(bool (*shows_in_one_column)(char32_t), char32_t fallback) {
  GlyphTable table{};
  for (int pc = 0; pc < 256; ++pc) {
    char32_t glyph = PcCharToUnicode(static_cast<std::uint8_t>(pc));
    table[pc] = glyph < 0x80 || shows_in_one_column(glyph) ? glyph : fallback;
  }
  return table;
}

bool KeepsLastScreen(bool has_alternate_screen, const char* sty, const char* tmux) {
  // An empty variable counts as unset.
  const bool in_gnu_screen = sty != nullptr && *sty != '\0' && (tmux == nullptr || *tmux == '\0');
  return !has_alternate_screen || in_gnu_screen;
}

// A bar of blue spaces in row 24 makes this 24, even if the last text, and so the dump, ends at
// row 10.
int LastUsedRow(const Screen& screen, int rows) { return LastRowWith(screen, rows, IsEmpty); }

std::string ScreenDump(const Screen& screen, int rows, const GlyphTable& glyphs) {
  std::string out;
  const int last_row = LastRowWith(screen, rows, IsBlank);
  for (int row = 1; row <= last_row; ++row) {
    const int used = UsedColumns(screen, row, IsBlank);
    for (int col = 1; col <= used; ++col) AppendUtf8(out, glyphs[screen.At({row, col}).Char]);
    out += '\n';
  }
  return out;
}

}  // namespace velmora
