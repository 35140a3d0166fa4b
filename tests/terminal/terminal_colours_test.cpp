#include "terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Each PC colour by its name, against the terminal's numbering of the
// same names (the ANSI order); brown is the terminal's dark yellow. The
// bright colours are the same names eight further on in both.
TEST(TerminalColours, RedAndBlueCyanAndBrownTradePlaces) {
  const std::vector<std::string> ansi_order = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};
  const std::vector<std::string> pc_names = {"black", "blue", "green", "cyan", "red", "magenta", "yellow", "white"};
  for (int pc = 0; pc < 16; ++pc) {
    const std::string& name = pc_names[static_cast<std::size_t>(pc % 8)];
    const auto ansi = std::find(ansi_order.begin(), ansi_order.end(), name) - ansi_order.begin();
    EXPECT_EQ(TerminalColour(pc), static_cast<int>(ansi) + (pc & 8)) << "PC colour " << pc << " (" << name << ")";
  }
}

TEST(TerminalColours, PaletteFollowsWhatTheTerminalOffers) {
  EXPECT_EQ(ChoosePalette(true, 256, 65536), Palette::Sixteen);
  EXPECT_EQ(ChoosePalette(true, 16, 256), Palette::Sixteen);
  EXPECT_EQ(ChoosePalette(true, 8, 64), Palette::Eight);  // TERM=linux, xterm, screen
  EXPECT_EQ(ChoosePalette(true, 256, 64), Palette::Eight);
  EXPECT_EQ(ChoosePalette(true, 8, 8), Palette::Mono);
  EXPECT_EQ(ChoosePalette(false, 0, 0), Palette::Mono);
}

// Every fg/bg the PC has gets a pair of its own, the pairs fit what the
// terminal offers, and each pair is set up with the colours it stands for.
TEST(TerminalColours, EachColourPairShowsItsColours) {
  for (Palette palette : {Palette::Eight, Palette::Sixteen}) {
    const int shades = palette == Palette::Sixteen ? 16 : 8;
    std::set<int> used;
    for (std::uint8_t fg = 0; fg < 16; ++fg) {
      for (std::uint8_t bg = 0; bg < 8; ++bg) {
        int pair = ColourPairIndex({fg, bg}, palette);
        ASSERT_GE(pair, 0);
        ASSERT_LT(pair, ColourPairCount(palette));
        if (fg < shades) {
          EXPECT_TRUE(used.insert(pair).second) << int(fg) << " on " << int(bg);
        }
        TerminalPair expected{TerminalColour(fg % shades), TerminalColour(bg)};
        EXPECT_EQ(PairColours(pair, palette), expected) << int(fg) << " on " << int(bg);
        EXPECT_EQ(NeedsBold({fg, bg}, palette), palette == Palette::Eight && fg >= 8);
      }
    }
  }
  EXPECT_EQ(ColourPairIndex({7, 0}, Palette::Eight), 0);
  EXPECT_EQ(ColourPairIndex({7, 0}, Palette::Sixteen), 0);
  EXPECT_EQ(ColourPairCount(Palette::Eight), 64);  // pair 0 and the 63 an 8-colour terminal offers
}

TEST(TerminalColours, SgrSetsColoursFromScratch) {
  EXPECT_EQ(SgrFor({7, 0}, Palette::Sixteen), "\x1b[0;37;40m");
  EXPECT_EQ(SgrFor({2, 6}, Palette::Sixteen), "\x1b[0;32;43m");  // green on brown
  EXPECT_EQ(SgrFor({14, 4}, Palette::Sixteen), "\x1b[0;93;41m");  // yellow on red
  EXPECT_EQ(SgrFor({14, 4}, Palette::Eight), "\x1b[0;1;33;41m");
  EXPECT_EQ(SgrFor({9, 1}, Palette::Eight), "\x1b[0;1;34;44m");
  EXPECT_EQ(SgrFor({7, 0}, Palette::Mono), "\x1b[0m");
  EXPECT_EQ(SgrFor({15, 6}, Palette::Mono), "\x1b[0;1;7m");  // light backgrounds reversed
  EXPECT_EQ(SgrFor({2, 7}, Palette::Mono), "\x1b[0;7m");
  EXPECT_EQ(SgrFor({15, 4}, Palette::Mono), "\x1b[0;1m");  // dark ones as they are
  EXPECT_EQ(SgrFor({2, 1}, Palette::Mono), "\x1b[0m");
}

}  // namespace
}  // namespace velmora
