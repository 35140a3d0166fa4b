// Cells as the terminal shows them. A blank shows only its background, so
// two blanks on one background look alike whatever their foregrounds, and
// a frame need not write a blank over one.
#pragma once

#include <array>
#include <cstdint>

#include "console/screen.h"

namespace velmora {

using ScreenCells = std::array<Cell, kRows * kColumns>;

// A cell that no frame holds (a foreground of 0xFF) stands for one that is
// not known.
inline constexpr std::uint8_t kUnknownForeground = 0xFF;
inline bool Known(const Cell& cell) { return cell.Colours.Fg != kUnknownForeground; }

// A blank or a NUL, which the PC shows as a blank.
inline bool IsBlankCell(const Cell& cell) { return cell.Char == ' ' || cell.Char == 0; }

// The same character in the same colours, or two blanks on one background;
// a cell not known looks like no other.
inline bool LookAlike(const Cell& a, const Cell& b) {
  if (IsBlankCell(a) && IsBlankCell(b)) return a.Colours.Bg == b.Colours.Bg && Known(a) == Known(b);
  return a == b;
}

}  // namespace velmora
