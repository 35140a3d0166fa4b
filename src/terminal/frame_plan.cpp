#include "terminal/frame_plan.h"

#include <algorithm>

namespace velmora {
namespace {

// Bytes of an absolute move ("ESC [ rr ; cc H"), a clear of the screen
// ("ESC [ H ESC [ J") and of a row's end ("ESC [ K").
constexpr int kMoveCost = 7;
constexpr int kClearCost = 7;
constexpr int kEraseEndCost = 3;
constexpr std::uint8_t kUnknownForeground = 0xFF;

bool Known(const Cell& cell) { return cell.Colours.Fg != kUnknownForeground; }

// Colours as they show: a blank's foreground does not.
bool SameLook(Colours a, Colours b, bool blank) { return blank ? a.Bg == b.Bg : a == b; }

// About what drawing `next` over `old` costs on one row: a move to each
// stretch of changed cells (a short unchanged gap is written over instead),
// a byte a cell, a colour change where the colours change, and the row's
// blank end erased at once where it changed and can be.
int RowCost(const Cell* old, const Cell* next, const DrawCosts& costs) {
  const Colours end_colours = next[kColumns - 1].Colours;
  int blank_end = kColumns;
  if (costs.Clearable[end_colours.Bg & 7]) {
    while (blank_end > 0 && IsBlankCell(next[blank_end - 1]) && next[blank_end - 1].Colours.Bg == end_colours.Bg) {
      --blank_end;
    }
  }
  int cost = 0;
  int gap = kMoveCost + 1;  // unchanged cells since the last changed one
  Colours current;
  bool colours_known = false;
  auto set_colours = [&](Colours colours, bool blank) {
    if (!colours_known || !SameLook(current, colours, blank)) cost += costs.ColourChange;
    current = colours;
    colours_known = true;
  };
  for (int col = 0; col < blank_end; ++col) {
    if (LookAlike(old[col], next[col])) {
      ++gap;
      continue;
    }
    cost += gap > kMoveCost ? kMoveCost : gap;
    gap = 0;
    set_colours(next[col].Colours, IsBlankCell(next[col]));
    ++cost;
  }
  for (int col = blank_end; col < kColumns; ++col) {
    if (!LookAlike(old[col], next[col])) {
      cost += (gap > kMoveCost ? kMoveCost : gap) + kEraseEndCost;
      set_colours(end_colours, true);
      break;
    }
  }
  return cost;
}

int FrameCost(const ScreenCells& old, const ScreenCells& next, int rows, const DrawCosts& costs) {
  int cost = 0;
  for (int row = 0; row < rows; ++row) cost += RowCost(&old[row * kColumns], &next[row * kColumns], costs);
  return cost;
}

}  // namespace

bool IsBlankCell(const Cell& cell) { return cell.Char == ' ' || cell.Char == 0; }

bool LookAlike(const Cell& a, const Cell& b) {
  if (IsBlankCell(a) && IsBlankCell(b)) return a.Colours.Bg == b.Colours.Bg && Known(a) == Known(b);
  return a == b;
}

bool ClearsFirst(const ScreenCells& shown, const ScreenCells& next, int rows, const DrawCosts& costs) {
  rows = std::clamp(rows, 0, kRows);
  if (!std::all_of(shown.begin(), shown.begin() + rows * kColumns, Known)) return true;
  ScreenCells cleared;
  cleared.fill(Cell{' ', {kLightGrey, kBlack}});
  return kClearCost + FrameCost(cleared, next, rows, costs) < FrameCost(shown, next, rows, costs);
}

}  // namespace velmora
