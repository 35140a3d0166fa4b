#include "terminal/frame_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace velmora {
namespace {

constexpr Cell kUnknown{0, {0xFF, 0}};

ScreenCells Filled(Colours colours) {
  ScreenCells cells;
  cells.fill(Cell{' ', colours});
  return cells;
}

void Put(ScreenCells& cells, int row, int col, std::string_view text, Colours colours = {}) {
  for (char c : text) {
    cells[static_cast<std::size_t>((row - 1) * kColumns + col++ - 1)] = {static_cast<std::uint8_t>(c), colours};
  }
}

// The title as it stands: a brown field with bands and a red box.
ScreenCells Title() {
  ScreenCells cells = Filled({kGreen, kBrown});
  Put(cells, 4, 1, std::string(80, '-'), {kGreen, kBrown});
  Put(cells, 5, 1, std::string(80, '%'), {kGreen, kRed});
  Put(cells, 9, 31, " Budget Your BBS ", {kYellow, kRed});
  return cells;
}

// The menu: a few rows of text on the normal black.
ScreenCells Menu() {
  ScreenCells cells = Filled({});
  Put(cells, 8, 35, "Main Menu");
  Put(cells, 10, 24, "1) Set-up BBS/Instructions");
  Put(cells, 18, 24, "Select option (1-7)");
  return cells;
}

TEST(FramePlan, BlanksLookAlikeByTheirBackground) {
  EXPECT_TRUE(LookAlike({' ', {kGreen, kBrown}}, {' ', {kYellow, kBrown}}));
  EXPECT_TRUE(LookAlike({0, {kGreen, kBlack}}, {' ', {kLightGrey, kBlack}}));
  EXPECT_FALSE(LookAlike({' ', {kGreen, kBrown}}, {' ', {kGreen, kRed}}));
  EXPECT_FALSE(LookAlike({'A', {kGreen, kBrown}}, {'A', {kYellow, kBrown}}));
  EXPECT_TRUE(LookAlike({'A', {kGreen, kBrown}}, {'A', {kGreen, kBrown}}));
  EXPECT_FALSE(LookAlike(kUnknown, {' ', {kLightGrey, kBlack}}));
}

TEST(FramePlan, ClearsWhenTheScreenIsNotKnownOrMostlyChanges) {
  const DrawCosts costs;
  ScreenCells unknown;
  unknown.fill(kUnknown);
  EXPECT_TRUE(ClearsFirst(unknown, Menu(), kRows, costs));
  EXPECT_TRUE(ClearsFirst(unknown, Title(), kRows, costs));
  // The menu after the title: a clear and its rows, not 1,920 blanks.
  EXPECT_TRUE(ClearsFirst(Title(), Menu(), kRows, costs));
  ScreenCells known_rows = unknown;
  const ScreenCells menu = Menu();
  std::copy(menu.begin(), menu.begin() + kTextRows * kColumns, known_rows.begin());
  EXPECT_FALSE(ClearsFirst(known_rows, Menu(), kTextRows, costs)) << "row 25 not shown, not counted";
}

TEST(FramePlan, DrawsOverWhatStaysAlike) {
  const DrawCosts costs;
  EXPECT_FALSE(ClearsFirst(Menu(), Menu(), kRows, costs));
  ScreenCells typed = Menu();
  Put(typed, 18, 44, "3");  // an echoed key
  EXPECT_FALSE(ClearsFirst(Menu(), typed, kRows, costs));
  // Blanks in other foregrounds look the same: nothing to draw, no clear.
  ScreenCells repainted = Filled({kYellow, kBlack});
  Put(repainted, 8, 35, "Main Menu");
  Put(repainted, 10, 24, "1) Set-up BBS/Instructions");
  Put(repainted, 18, 24, "Select option (1-7)");
  EXPECT_FALSE(ClearsFirst(Menu(), repainted, kRows, costs));
  // Only the rows the terminal shows count: a change on row 25 of a
  // terminal of 24 rows is no change.
  ScreenCells row25 = Menu();
  Put(row25, 25, 1, std::string(80, 'x'));
  EXPECT_FALSE(ClearsFirst(Menu(), row25, kTextRows, costs));
  // A few rows changed on a full screen: drawn over.
  ScreenCells title_with_text = Title();
  Put(title_with_text, 20, 10, "Now Loading Data", {kLightGrey, kBlack});
  EXPECT_FALSE(ClearsFirst(Title(), title_with_text, kRows, costs));
}

}  // namespace
}  // namespace velmora
