#include "console/screen.h"

#include <algorithm>

namespace velmora {
namespace {

void ScrollTextArea(Screen& screen) {
  auto row_start = [&](int row) { return screen.cells.begin() + (row - 1) * kColumns; };
  std::copy(row_start(2), row_start(kTextRows + 1), row_start(1));
  std::fill(row_start(kTextRows), row_start(kTextRows + 1), Cell{' ', screen.current});
}

}  // namespace

void MakeLineEnd(Screen& screen) {
  screen.cursor.col = 1;
  if (screen.cursor.row < kTextRows) {
    ++screen.cursor.row;
    return;
  }
  // Row 24 (or 25, where nothing of ours prints) scrolls the text area and
  // leaves the cursor on its bottom row.
  ScrollTextArea(screen);
  screen.cursor.row = kTextRows;
}

void WriteChar(Screen& screen, std::uint8_t ch) {
  if (screen.cursor.col == kPendingWrapColumn) MakeLineEnd(screen);
  screen.at(screen.cursor) = Cell{ch, screen.current};
  ++screen.cursor.col;
}

void ClearTextArea(Screen& screen) {
  std::fill(screen.cells.begin(), screen.cells.begin() + kTextRows * kColumns,
            Cell{' ', screen.current});
  screen.cursor = Pos{1, 1};
}

std::string RowText(const Screen& screen, int row) {
  std::string text;
  for (int col = 1; col <= kColumns; ++col) text += static_cast<char>(screen.at({row, col}).ch);
  return text;
}

std::string TrimmedRowText(const Screen& screen, int row) {
  std::string text = RowText(screen, row);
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
    const Colours c = screen.at({row, col}).colours;
    text += kHex[c.fg & 15];
    text += kHex[c.bg & 15];
  }
  return text;
}

}  // namespace velmora
