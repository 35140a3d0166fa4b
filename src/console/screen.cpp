/*
 * Applies the printing rules to a Screen value and reads its rows back as text. WriteChar settles
 * a pending wrap through MakeLineEnd, which either moves the cursor down or scrolls the text area.
 */
#include "console/screen.h"

#include <algorithm>

namespace velmora {
namespace {

void ScrollTextArea(Screen& screen) {
  auto row_start = [&](int row) { return screen.Cells.begin() + (row - 1) * kColumns; };
  // Rows 2-24 move up to 1-23. The ranges overlap, but the target starts before the source, so a
  // forward copy reads each cell before it is overwritten.
  std::copy(row_start(2), row_start(kTextRows + 1), row_start(1));
  std::fill(row_start(kTextRows), row_start(kTextRows + 1), Cell{' ', screen.Current});
}

}  // namespace

void MakeLineEnd(Screen& screen) {
  screen.Cursor.Col = 1;
  if (screen.Cursor.Row < kTextRows) {
    ++screen.Cursor.Row;
    return;
  }
  // Row 24 (or 25, where nothing of ours prints) scrolls the text area and
  // leaves the cursor on its bottom row.
  ScrollTextArea(screen);
  screen.Cursor.Row = kTextRows;
}

void WriteChar(Screen& screen, std::uint8_t ch) {
  // Wrapping waits for the next character, so filling column 80 of row 24 does not scroll by
  // itself.
  if (screen.Cursor.Col == kPendingWrapColumn) MakeLineEnd(screen);
  screen.At(screen.Cursor) = Cell{ch, screen.Current};
  ++screen.Cursor.Col;
}

void ClearTextArea(Screen& screen) {
  std::fill(screen.Cells.begin(), screen.Cells.begin() + kTextRows * kColumns,
            Cell{' ', screen.Current});
  screen.Cursor = Pos{1, 1};
}

std::string RowText(const Screen& screen, int row) {
  std::string text;
  for (int col = 1; col <= kColumns; ++col) text += static_cast<char>(screen.At({row, col}).Char);
  return text;
}

std::string TrimmedRowText(const Screen& screen, int row) {
  std::string text = RowText(screen, row);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ScreenText(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += TrimmedRowText(screen, row) + '\n';
  return text;
}

std::string RowColours(const Screen& screen, int row) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (int col = 1; col <= kColumns; ++col) {
    const Colours c = screen.At({row, col}).Colours;
    text += kHex[c.Fg & 15];
    text += kHex[c.Bg & 15];
  }
  return text;
}

}  // namespace velmora
