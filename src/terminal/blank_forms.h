// The colours each blank of a frame is drawn in. A blank shows only its
// background, so its foreground is free; chosen well, the colour changes
// between the cells drawn cost fewer bytes. The terminal library sends a
// change of colour pair as the foreground and the background both, unless
// one is the terminal's own (then a reset first, where the one before was
// not), so a blank takes the colours of the text it joins, or the
// terminal's own foreground where only backgrounds change.
#pragma once

#include <array>

#include "console/screen.h"
#include "terminal/frame_plan.h"

namespace velmora {

// Bytes of a foreground, of a background, and of the reset to the
// terminal's own colours; whether the palette has a pair for a blank in
// the terminal's own foreground (kTerminalForeground) on each background.
struct ColourCosts {
  int Foreground = 5;
  int Background = 5;
  int Reset = 8;
  bool TerminalForeground = false;
};

// What a change from colours `from` to `to` costs, as the library sends it.
int ColourChangeCost(Colours from, Colours to, const ColourCosts& costs);

// The cells of `frame` marked in `drawn`, among rows 1 to `rows`, as they
// are to be drawn, in the order the library draws them (row by row, left
// to right, from the normal colours): characters as they are, each blank
// with the foreground that makes the changes cost least. A blank on black
// is the normal blank. Cells not marked are left as they are in `forms`.
void ChooseForms(const ScreenCells& frame, const std::array<bool, kRows * kColumns>& drawn, int rows,
                 const ColourCosts& costs, ScreenCells& forms);

}  // namespace velmora
