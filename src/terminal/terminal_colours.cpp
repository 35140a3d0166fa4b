#include "terminal/terminal_colours.h"

#include <array>

namespace velmora {
namespace {

constexpr std::array<int, 8> kTerminalOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
// The pair number a plain layout would give the normal colours, 7 on 0; it
// trades places with pair 0.
constexpr int kNormalRawIndex = 7;

int Shades(Palette palette) { return palette == Palette::Sixteen ? 16 : 8; }

}  // namespace

Palette ChoosePalette(bool has_colours, int colours, int colour_pairs) {
  if (!has_colours) return Palette::Mono;
  if (colours >= 16 && colour_pairs >= ColourPairCount(Palette::Sixteen)) return Palette::Sixteen;
  if (colours >= 8 && colour_pairs >= ColourPairCount(Palette::Eight)) return Palette::Eight;
  return Palette::Mono;
}

int TerminalColour(int pc_colour) { return kTerminalOfPc[pc_colour & 7] + (pc_colour & 8); }

int ColourPairCount(Palette palette) {
  switch (palette) {
    case Palette::Mono: return 1;
    case Palette::Eight: return 8 * 8;
    case Palette::Sixteen: return 16 * 8;
  }
  return 1;
}

int ColourPairIndex(Colours colours, Palette palette) {
  if (palette == Palette::Mono) return 0;
  int raw = colours.Fg % Shades(palette) + Shades(palette) * (colours.Bg & 7);
  if (raw == kNormalRawIndex) return 0;
  if (raw == 0) return kNormalRawIndex;
  return raw;
}

TerminalPair PairColours(int index, Palette palette) {
  if (index == 0) {
    index = kNormalRawIndex;
  } else if (index == kNormalRawIndex) {
    index = 0;
  }
  int shades = Shades(palette);
  return {TerminalColour(index % shades), TerminalColour(index / shades)};
}

bool NeedsBold(Colours colours, Palette palette) {
  return palette != Palette::Sixteen && colours.Fg >= 8;
}

// Without colours a light background shows as reverse video and a dark one
// as the terminal's own, as a monochrome monitor shows them light and dark:
// the title screen's red bands and box then stand out of its brown field
// instead of vanishing into one reversed screen.
bool NeedsReverse(Colours colours, Palette palette) {
  constexpr std::array<bool, 8> kLightBackground = {false, false, true, true, false, false, true, true};
  return palette == Palette::Mono && kLightBackground[colours.Bg & 7];
}

std::string SgrFor(Colours colours, Palette palette) {
  std::string sgr = "\x1b[0";
  if (NeedsBold(colours, palette)) sgr += ";1";
  if (NeedsReverse(colours, palette)) sgr += ";7";
  if (palette != Palette::Mono) {
    int fg = TerminalColour(colours.Fg);
    sgr += fg >= 8 && palette == Palette::Sixteen ? ";" + std::to_string(90 + fg - 8)
                                                  : ";" + std::to_string(30 + (fg & 7));
    sgr += ";" + std::to_string(40 + TerminalColour(colours.Bg & 7));
  }
  return sgr + "m";
}

}  // namespace velmora
