// The 16 colours of the PC text screen as the screens show them, for
// pictures drawn outside the terminal.
#pragma once

#include <array>
#include <string_view>

namespace velmora {

inline constexpr std::array<std::string_view, 16> kPcPalette = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

// By the PC's numbers.
enum PcPaletteColour : std::size_t {
  kPcBlack = 0,
  kPcCyan = 3,
  kPcLightGrey = 7,
  kPcDarkGrey = 8,
  kPcLightGreen = 10,
  kPcLightRed = 12,
  kPcYellow = 14,
  kPcWhite = 15,
};

}  // namespace velmora
