// Cells as the terminal shows them. A blank shows only its background, so
// two blanks on one background look alike whatever their foregrounds, and
// a frame need not write a blank over one.
#pragma once

#include <array>

#include "console/screen.h"

namespace velmora {

using ScreenCells = std::array<Cell, kRows * kColumns>;

// A blank or a NUL, which the PC shows as a blank.
bool IsBlankCell(const Cell& cell);
// The same character in the same colours, or two blanks on one background.
// A cell that no frame holds (a foreground of 0xFF) stands for one that is
// not known, and looks like no other.
bool LookAlike(const Cell& a, const Cell& b);

}  // namespace velmora
