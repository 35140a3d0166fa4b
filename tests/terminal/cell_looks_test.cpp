/*
 * Pins when two cells look alike: blanks by their background, other characters by both colours.
 */
#include "terminal/cell_looks.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Character 0 passes for a blank below, yet this cell must not match a blank on black.
constexpr Cell kUnknown{0, {0xFF, 0}};

TEST(CellLooks, BlanksLookAlikeByTheirBackground) {
  EXPECT_TRUE(LookAlike({' ', {kGreen, kBrown}}, {' ', {kYellow, kBrown}}));
  EXPECT_TRUE(LookAlike({0, {kGreen, kBlack}}, {' ', {kLightGrey, kBlack}}));
  EXPECT_FALSE(LookAlike({' ', {kGreen, kBrown}}, {' ', {kGreen, kRed}}));
  EXPECT_FALSE(LookAlike({'A', {kGreen, kBrown}}, {'A', {kYellow, kBrown}}));
  EXPECT_TRUE(LookAlike({'A', {kGreen, kBrown}}, {'A', {kGreen, kBrown}}));
  EXPECT_FALSE(LookAlike(kUnknown, {' ', {kLightGrey, kBlack}}));
}

}  // namespace
}  // namespace velmora
