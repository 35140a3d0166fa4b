// PC colours on a terminal. The PC numbers its colours blue-first (1 blue,
// 4 red, 3 cyan, 6 brown); terminals number their first sixteen red-first
// (1 red, 4 blue, 3 yellow, 6 cyan), and show them in the user's theme. A
// terminal of 8 colours shows the bright foregrounds 8-15 as bold; one of
// 16 as they are; one of 256 in the entries of its colour cube and grey
// ramp nearest the PC's own (which no theme changes); one of direct colour
// in the PC's own. Every fg/bg pair gets a colour pair of its own; pair 0,
// which the terminal library fixes, is the normal 7 on 0 and shows in the
// terminal's own default colours. The PC's black background, the screen's
// own, is the terminal's own background in every pair, so that a text
// screen follows the user's theme to its last cell.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen.h"

namespace velmora {

enum class Palette { Mono, Eight, Sixteen, Cube256, Direct };

// `direct` when the terminal's description takes colours as RGB values.
Palette ChoosePalette(bool has_colours, int colours, int colour_pairs, bool direct = false);

// The PC's own shades, 0xRRGGBB, by PC colour number (0-15).
std::uint32_t PcRgb(int pc_colour);
// The terminal's colour number (0-15) among its first sixteen for a PC
// colour number (0-15).
int TerminalColour(int pc_colour);
// The entry (16-255) of the 256-colour palette nearest a PC colour: the
// least sum of the squared differences of red, green and blue.
int NearestCubeColour(int pc_colour);
// The colour number the palette shows a PC colour in.
int PaletteColour(int pc_colour, Palette palette);

// How many colour pairs the palette uses, pair 0 included.
int ColourPairCount(Palette palette);
// The pair that shows these colours, 0 to ColourPairCount - 1.
int ColourPairIndex(Colours colours, Palette palette);
// The colours (foreground, background) the pair is set up with, as the
// palette's colour numbers, kTerminalDefault for the terminal's own
// background; pair 0 gives the normal colours, though the terminal shows
// it in its own default ones.
inline constexpr int kTerminalDefault = -1;
// The foreground of a blank with no character beside it on its background:
// the terminal's own. Only the background of such a blank shows, and a
// change between two of them is then a change of the background alone. A
// palette of 8 colours has no pairs to spare for it and takes light grey.
inline constexpr std::uint8_t kTerminalForeground = 16;
bool HasTerminalForeground(Palette palette);
struct TerminalPair {
  int Fg;
  int Bg;
  bool operator==(const TerminalPair&) const = default;
};
TerminalPair PairColours(int index, Palette palette);

// What the terminal prints in: colours as the palette's colour numbers
// (kTerminalDefault for its own), and the attributes.
struct Pen {
  int Fg = kTerminalDefault;
  int Bg = kTerminalDefault;
  bool Bold = false;
  bool Reverse = false;
  bool operator==(const Pen&) const = default;
};
// The pen that shows these colours as their colour pair does: the normal
// colours, and the black background, in the terminal's own.
Pen PenFor(Colours colours, Palette palette);

// Whether the colours need bold (a bright foreground on 8 colours or none),
// reverse video (a light background, green, cyan, brown or grey, with no
// colours at all).
bool NeedsBold(Colours colours, Palette palette);
bool NeedsReverse(Colours colours, Palette palette);

// Whether the environment asks for no colours (NO_COLOR set and not
// empty), and whether it says the terminal takes direct colour (COLORTERM
// "truecolor" or "24bit"). Null for a variable that is not set.
bool NoColourWanted(const char* no_color);
bool DirectColourOffered(const char* colorterm);
// The name of the direct-colour description of a terminal type, as the
// terminal database names them ("xterm-256color" gives "xterm-direct");
// empty for one that is a direct-colour description already.
std::string DirectVariant(const std::string& term);

}  // namespace velmora
