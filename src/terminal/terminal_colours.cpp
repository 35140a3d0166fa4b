#include "terminal/terminal_colours.h"

#include <array>
#include <string_view>

namespace velmora {
namespace {

constexpr std::array<int, 8> kTerminalOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::array<std::uint32_t, 16> kPcRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// The pair number a plain layout would give the normal colours, 7 on 0; it
// trades places with pair 0.
constexpr int kNormalRawIndex = 7;
// A direct-colour description takes the values 0-7 for its first eight
// colours, which the theme sets: black is sent as the darkest grey that is
// a value of its own.
constexpr std::uint32_t kDirectBlack = 0x010101;

int Shades(Palette palette) { return palette == Palette::Eight ? 8 : 16; }

constexpr int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// The shades of the 256-colour palette from 16 on: a 6x6x6 cube, then 24
// greys.
constexpr std::uint32_t CubeRgb(int index) {
  if (index >= 232) {
    const auto grey = static_cast<std::uint32_t>(8 + 10 * (index - 232));
    return grey << 16 | grey << 8 | grey;
  }
  constexpr std::array<std::uint32_t, 6> kLevels = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return kLevels[static_cast<std::size_t>(cube / 36)] << 16 | kLevels[static_cast<std::size_t>(cube / 6 % 6)] << 8 |
         kLevels[static_cast<std::size_t>(cube % 6)];
}

constexpr int Distance(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  for (int shift : {16, 8, 0}) {
    const int d = Channel(a, shift) - Channel(b, shift);
    sum += d * d;
  }
  return sum;
}

constexpr std::array<int, 16> NearestCubeColours() {
  std::array<int, 16> nearest{};
  for (std::size_t pc = 0; pc < nearest.size(); ++pc) {
    int best = 16;
    for (int index = 17; index < 256; ++index) {
      if (Distance(CubeRgb(index), kPcRgb[pc]) < Distance(CubeRgb(best), kPcRgb[pc])) best = index;
    }
    nearest[pc] = best;
  }
  return nearest;
}
constexpr std::array<int, 16> kNearestCube = NearestCubeColours();

}  // namespace

Palette ChoosePalette(bool has_colours, int colours, int colour_pairs, bool direct) {
  if (!has_colours) return Palette::Mono;
  if (direct && colours >= 1 << 24 && colour_pairs >= ColourPairCount(Palette::Direct)) return Palette::Direct;
  if (colours >= 256 && colour_pairs >= ColourPairCount(Palette::Cube256)) return Palette::Cube256;
  if (colours >= 16 && colour_pairs >= ColourPairCount(Palette::Sixteen)) return Palette::Sixteen;
  if (colours >= 8 && colour_pairs >= ColourPairCount(Palette::Eight)) return Palette::Eight;
  return Palette::Mono;
}

std::uint32_t PcRgb(int pc_colour) { return kPcRgb[static_cast<std::size_t>(pc_colour & 15)]; }

int TerminalColour(int pc_colour) { return kTerminalOfPc[pc_colour & 7] + (pc_colour & 8); }

int NearestCubeColour(int pc_colour) { return kNearestCube[static_cast<std::size_t>(pc_colour & 15)]; }

int PaletteColour(int pc_colour, Palette palette) {
  switch (palette) {
    case Palette::Mono:
    case Palette::Eight: return TerminalColour(pc_colour & 7);
    case Palette::Sixteen: return TerminalColour(pc_colour);
    case Palette::Cube256: return NearestCubeColour(pc_colour);
    case Palette::Direct: {
      const std::uint32_t rgb = PcRgb(pc_colour);
      return static_cast<int>(rgb == 0 ? kDirectBlack : rgb);
    }
  }
  return 0;
}

int ColourPairCount(Palette palette) {
  switch (palette) {
    case Palette::Mono: return 1;
    case Palette::Eight: return 8 * 8;
    case Palette::Sixteen:
    case Palette::Cube256:
    case Palette::Direct: return 16 * 8 + 8;  // and a pair for each background with kTerminalForeground
  }
  return 1;
}

bool HasTerminalForeground(Palette palette) { return palette != Palette::Mono && palette != Palette::Eight; }

int ColourPairIndex(Colours colours, Palette palette) {
  if (palette == Palette::Mono) return 0;
  if (colours.Fg == kTerminalForeground) {
    if (HasTerminalForeground(palette)) return 16 * 8 + (colours.Bg & 7);
    colours.Fg = kLightGrey;
  }
  int raw = colours.Fg % Shades(palette) + Shades(palette) * (colours.Bg & 7);
  if (raw == kNormalRawIndex) return 0;
  if (raw == 0) return kNormalRawIndex;
  return raw;
}

TerminalPair PairColours(int index, Palette palette) {
  if (index >= 16 * 8) {
    const int bg = index - 16 * 8;
    return {kTerminalDefault, bg == kBlack ? kTerminalDefault : PaletteColour(bg, palette)};
  }
  if (index == 0) {
    index = kNormalRawIndex;
  } else if (index == kNormalRawIndex) {
    index = 0;
  }
  int shades = Shades(palette);
  const int bg = index / shades;
  return {PaletteColour(index % shades, palette), bg == kBlack ? kTerminalDefault : PaletteColour(bg, palette)};
}

Pen PenFor(Colours colours, Palette palette) {
  Pen pen;
  pen.Bold = NeedsBold(colours, palette);
  pen.Reverse = NeedsReverse(colours, palette);
  const int pair = ColourPairIndex(colours, palette);
  if (pair != 0) {
    const TerminalPair shades = PairColours(pair, palette);
    pen.Fg = shades.Fg;
    pen.Bg = shades.Bg;
  }
  return pen;
}

bool NeedsBold(Colours colours, Palette palette) {
  return (palette == Palette::Mono || palette == Palette::Eight) && colours.Fg >= 8 && colours.Fg < 16;
}

// Without colours a light background shows as reverse video and a dark one
// as the terminal's own, as a monochrome monitor shows them light and dark:
// the title screen's red bands and box then stand out of its brown field
// instead of vanishing into one reversed screen.
bool NeedsReverse(Colours colours, Palette palette) {
  constexpr std::array<bool, 8> kLightBackground = {false, false, true, true, false, false, true, true};
  return palette == Palette::Mono && kLightBackground[colours.Bg & 7];
}

bool NoColourWanted(const char* no_color) { return no_color != nullptr && *no_color != '\0'; }

bool DirectColourOffered(const char* colorterm) {
  if (colorterm == nullptr) return false;
  const std::string_view value(colorterm);
  return value == "truecolor" || value == "24bit";
}

std::string DirectVariant(const std::string& term) {
  if (term.empty() || term.find("direct") != std::string::npos) return "";
  std::string_view base(term);
  for (std::string_view colours : {"-256color", "-88color", "-16color", "-color"}) {
    if (base.ends_with(colours)) {
      base.remove_suffix(colours.size());
      break;
    }
  }
  return std::string(base) + "-direct";
}

}  // namespace velmora
