// How a frame is best drawn over what the terminal shows: cell by cell, or
// on a screen cleared first. A blank shows only its background, so cells
// are compared by how they look, and a frame whose cells are mostly blanks
// in the terminal's own colours, unlike the screen before it, is cheaper
// drawn on a cleared screen (the menu after the title: a clear and its
// rows, not 1,920 blanks). The screen is cleared only to the terminal's own
// colours: the terminal library gives the colour a window is cleared to to
// every cell drawn in the normal colours after it.
#pragma once

#include <array>
#include <cstdint>

#include "console/screen.h"

namespace velmora {

using ScreenCells = std::array<Cell, kRows * kColumns>;

// A blank or a NUL, which the PC shows as a blank.
bool IsBlankCell(const Cell& cell);
// The same character in the same colours, or two blanks on one background.
bool LookAlike(const Cell& a, const Cell& b);

// What the terminal's bytes cost, about: a colour change, and to which
// backgrounds it can clear a row's end (the default one always; others
// where it has back-colour erase).
struct DrawCosts {
  int ColourChange = 10;
  std::array<bool, 8> Clearable = {true, false, false, false, false, false, false, false};
};

// Whether `next` is cheaper drawn on a cleared screen than over `shown`,
// what the terminal shows, with a cell that no frame holds (a foreground of
// 0xFF) where that is not known. Rows 1 to `rows` count. Where anything
// shown is not known, the screen is cleared.
bool ClearsFirst(const ScreenCells& shown, const ScreenCells& next, int rows, const DrawCosts& costs);

}  // namespace velmora
