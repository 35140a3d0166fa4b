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
  EXPECT_EQ(ChoosePalette(true, 256, 65536), Palette::Cube256);
  EXPECT_EQ(ChoosePalette(true, 1 << 24, 65536, true), Palette::Direct);  // xterm-direct, tmux-direct
  EXPECT_EQ(ChoosePalette(true, 1 << 24, 65536, false), Palette::Cube256);
  EXPECT_EQ(ChoosePalette(true, 88, 7744), Palette::Sixteen);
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
        // The PC's black background is the terminal's own.
        TerminalPair expected{TerminalColour(fg % shades), bg == 0 ? kTerminalDefault : TerminalColour(bg)};
        EXPECT_EQ(PairColours(pair, palette), expected) << int(fg) << " on " << int(bg);
        EXPECT_EQ(NeedsBold({fg, bg}, palette), palette == Palette::Eight && fg >= 8);
      }
    }
  }
  EXPECT_EQ(ColourPairIndex({7, 0}, Palette::Eight), 0);
  EXPECT_EQ(ColourPairIndex({7, 0}, Palette::Sixteen), 0);
  EXPECT_EQ(ColourPairCount(Palette::Eight), 64);  // pair 0 and the 63 an 8-colour terminal offers
}

// The PC's own shades, and on 256 colours the cube or grey entry nearest
// each: brown is #AF5F00 (not the theme's yellow), light grey the grey
// #A8A8A8 rather than the cube's #AFAFAF. The first sixteen entries are
// never used: the theme sets them.
TEST(TerminalColours, TheNearestOf256ToEachPcColour) {
  const int expected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(NearestCubeColour(pc), expected[pc]) << "PC colour " << pc;
    EXPECT_EQ(PaletteColour(pc, Palette::Cube256), expected[pc]) << "PC colour " << pc;
  }
  EXPECT_EQ(PcRgb(kBrown), 0xAA5500u);
  EXPECT_EQ(PcRgb(kYellow), 0xFFFF55u);
  EXPECT_EQ(PaletteColour(kBrown, Palette::Sixteen), 3);
  EXPECT_EQ(PaletteColour(kYellow, Palette::Eight), 3);
}

TEST(TerminalColours, DirectColourIsThePcsOwn) {
  for (int pc = 1; pc < 16; ++pc) {
    EXPECT_EQ(PaletteColour(pc, Palette::Direct), static_cast<int>(PcRgb(pc))) << "PC colour " << pc;
  }
  // 0-7 are the theme's first colours in a direct-colour description.
  EXPECT_EQ(PaletteColour(kBlack, Palette::Direct), 0x010101);
  EXPECT_EQ(PairColours(ColourPairIndex({kGreen, kBrown}, Palette::Direct), Palette::Direct),
            (TerminalPair{0x00AA00, 0xAA5500}));
  EXPECT_FALSE(NeedsBold({kYellow, kRed}, Palette::Direct));
  EXPECT_FALSE(NeedsBold({kYellow, kRed}, Palette::Cube256));
}

TEST(TerminalColours, WhatTheEnvironmentSays) {
  EXPECT_FALSE(NoColourWanted(nullptr));
  EXPECT_FALSE(NoColourWanted(""));
  EXPECT_TRUE(NoColourWanted("1"));
  EXPECT_TRUE(NoColourWanted("0"));  // any value but the empty one
  EXPECT_TRUE(DirectColourOffered("truecolor"));
  EXPECT_TRUE(DirectColourOffered("24bit"));
  EXPECT_FALSE(DirectColourOffered(nullptr));
  EXPECT_FALSE(DirectColourOffered("256color"));
  EXPECT_EQ(DirectVariant("xterm-256color"), "xterm-direct");
  EXPECT_EQ(DirectVariant("tmux-256color"), "tmux-direct");
  EXPECT_EQ(DirectVariant("xterm"), "xterm-direct");
  EXPECT_EQ(DirectVariant("rxvt-88color"), "rxvt-direct");
  EXPECT_EQ(DirectVariant("xterm-direct"), "");
  EXPECT_EQ(DirectVariant(""), "");
}

}  // namespace
}  // namespace velmora
