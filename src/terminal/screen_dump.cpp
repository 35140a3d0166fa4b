#include "terminal/screen_dump.h"

#include <algorithm>

#include "console/pc_charset.h"

namespace velmora {
namespace {

// A cell that shows nothing on a black background: what the terminal shows
// where nothing is printed.
bool IsEmpty(const Cell& cell) {
  bool blank = cell.Char == ' ' || cell.Char == 0 || cell.Char == 0xFF;
  return blank && cell.Colours.Bg == 0;
}

int UsedColumns(const Screen& screen, int row) {
  for (int col = kColumns; col >= 1; --col) {
    if (!IsEmpty(screen.At({row, col}))) return col;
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

int LastUsedRow(const Screen& screen, int rows) {
  for (int row = std::min(rows, kRows); row >= 1; --row) {
    if (UsedColumns(screen, row) > 0) return row;
  }
  return 0;
}

std::string ScreenDump(const Screen& screen, int rows, Palette palette, const GlyphTable& glyphs) {
  std::string out;
  const int last_row = LastUsedRow(screen, rows);
  for (int row = 1; row <= last_row; ++row) {
    bool first = true;
    Colours last;
    const int used = UsedColumns(screen, row);
    for (int col = 1; col <= used; ++col) {
      const Cell& cell = screen.At({row, col});
      if (first || cell.Colours != last) out += SgrFor(cell.Colours, palette);
      first = false;
      last = cell.Colours;
      AppendUtf8(out, glyphs[cell.Char]);
    }
    // Back to plain before the line feed, so a scroll does not paint the
    // new row in the last colours.
    if (!first) out += "\x1b[0m";
    out += '\n';
  }
  return out;
}

}  // namespace velmora
