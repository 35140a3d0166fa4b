// PC colours on a terminal. The PC numbers its colours blue-first (1 blue,
// 4 red, 3 cyan, 6 brown); terminals number them red-first (1 red, 4 blue,
// 3 yellow, 6 cyan). A terminal of 16 colours or more shows the bright
// foregrounds 8-15 as they are; one of 8 shows them as bold. Every fg/bg
// pair gets a colour pair of its own; pair 0, which the terminal library
// fixes, is the normal 7 on 0.
#pragma once

#include <string>

#include "console/screen.h"

namespace velmora {

enum class Palette { Mono, Eight, Sixteen };

Palette ChoosePalette(bool has_colours, int colours, int colour_pairs);

// The terminal's colour number (0-15) for a PC colour number (0-15).
int TerminalColour(int pc_colour);

// How many colour pairs the palette uses, pair 0 included.
int ColourPairCount(Palette palette);
// The pair that shows these colours, 0 to ColourPairCount - 1.
int ColourPairIndex(Colours colours, Palette palette);
// The terminal colours (foreground, background) the pair is set up with.
struct TerminalPair {
  int Fg;
  int Bg;
  bool operator==(const TerminalPair&) const = default;
};
TerminalPair PairColours(int index, Palette palette);

// Whether the colours need bold (a bright foreground on 8 colours or none),
// reverse video (a light background, green, cyan, brown or grey, with no
// colours at all).
bool NeedsBold(Colours colours, Palette palette);
bool NeedsReverse(Colours colours, Palette palette);

// The SGR escape sequence that sets these colours from scratch, for text
// written to the terminal without the terminal library.
std::string SgrFor(Colours colours, Palette palette);

}  // namespace velmora
