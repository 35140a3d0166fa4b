#include "terminal/blank_forms.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "terminal/terminal_colours.h"

namespace velmora {
namespace {

// The 256-colour palette's bytes: "ESC [ 3 8 ; 5 ; n m" about 11 each.
const ColourCosts k256{11, 11, 8, true};
constexpr Colours kNormal{kLightGrey, kBlack};

void Put(ScreenCells& cells, int row, int col, std::string_view text, Colours colours) {
  for (char c : text) {
    cells[static_cast<std::size_t>((row - 1) * kColumns + col++ - 1)] = {static_cast<std::uint8_t>(c), colours};
  }
}

ScreenCells Title() {
  ScreenCells cells;
  cells.fill(Cell{' ', {kGreen, kBrown}});
  Put(cells, 4, 1, std::string(80, '-'), {kGreen, kBrown});
  Put(cells, 8, 31, std::string(17, ' '), {kGreen, kRed});
  Put(cells, 9, 31, " Budget Your BBS ", {kYellow, kRed});
  return cells;
}

std::array<bool, kRows * kColumns> All() {
  std::array<bool, kRows * kColumns> all;
  all.fill(true);
  return all;
}

// What the colour changes of drawing `forms` in order cost.
int ChangesCost(const ScreenCells& forms, const std::array<bool, kRows * kColumns>& drawn, const ColourCosts& costs) {
  int cost = 0;
  Colours current = kNormal;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (!drawn[i]) continue;
    cost += ColourChangeCost(current, forms[i].Colours, costs);
    current = forms[i].Colours;
  }
  return cost;
}

// As the terminal library sends a change: the foreground and the
// background both, unless one is the terminal's own.
TEST(BlankForms, WhatAChangeOfColoursCosts) {
  EXPECT_EQ(ColourChangeCost({kGreen, kBrown}, {kGreen, kRed}, k256), 22);
  EXPECT_EQ(ColourChangeCost({kTerminalForeground, kBrown}, {kTerminalForeground, kRed}, k256), 11);
  EXPECT_EQ(ColourChangeCost({kYellow, kRed}, {kTerminalForeground, kBrown}, k256), 8 + 11);
  EXPECT_EQ(ColourChangeCost({kYellow, kBlack}, kNormal, k256), 8);
  EXPECT_EQ(ColourChangeCost(kNormal, {kYellow, kBlack}, k256), 11);
  EXPECT_EQ(ColourChangeCost({kGreen, kBrown}, {kGreen, kBrown}, k256), 0);
}

TEST(BlankForms, BlanksTakeTheColoursThatCostLeast) {
  const ScreenCells title = Title();
  ScreenCells forms{};
  ChooseForms(title, All(), kRows, k256, forms);
  auto at = [&](int row, int col) { return forms[static_cast<std::size_t>((row - 1) * kColumns + col - 1)]; };
  EXPECT_EQ(at(1, 1), (Cell{' ', {kGreen, kBrown}})) << "the rows above the dashes take their colours";
  EXPECT_EQ(at(4, 1), (Cell{'-', {kGreen, kBrown}})) << "a character as it is";
  EXPECT_EQ(at(9, 31), (Cell{' ', {kYellow, kRed}})) << "the box's blank takes the colours of its text";
  EXPECT_EQ(at(8, 31).Colours.Bg, kRed);
  EXPECT_EQ(at(8, 31).Colours.Fg, kTerminalForeground) << "where only backgrounds change";
  EXPECT_EQ(at(8, 48).Colours.Fg, kTerminalForeground);
  // No choice of the blanks' foregrounds costs less than the one made:
  // against every blank of row 8 and 9 in each colours it may take.
  const int chosen = ChangesCost(forms, All(), k256);
  for (Colours alternative : {Colours{kGreen, kRed}, Colours{kYellow, kRed}, Colours{kLightGrey, kRed}}) {
    ScreenCells other = forms;
    for (int col = 31; col <= 47; ++col) other[static_cast<std::size_t>(7 * kColumns + col - 1)].Colours = alternative;
    EXPECT_LE(chosen, ChangesCost(other, All(), k256));
  }
  ScreenCells neighbours = forms;  // every blank in the colours of the character nearest it
  for (std::size_t i = 0; i < neighbours.size(); ++i) {
    if (title[i].Char != ' ') continue;
    neighbours[i].Colours = title[i].Colours.Bg == kRed ? Colours{kYellow, kRed} : Colours{kGreen, kBrown};
  }
  EXPECT_LT(chosen, ChangesCost(neighbours, All(), k256));
}

TEST(BlankForms, OnlyTheCellsDrawnAndBlanksOnBlackAreNormal) {
  ScreenCells menu;
  menu.fill(Cell{' ', {kYellow, kBlack}});
  Put(menu, 15, 8, "R", {kYellow, kBlack});
  std::array<bool, kRows * kColumns> drawn{};
  drawn[14 * kColumns + 7] = drawn[14 * kColumns + 8] = true;
  ScreenCells forms;
  forms.fill(Cell{'x', kNormal});
  ChooseForms(menu, drawn, kRows, k256, forms);
  EXPECT_EQ(forms[14 * kColumns + 7], (Cell{'R', {kYellow, kBlack}}));
  EXPECT_EQ(forms[14 * kColumns + 8], (Cell{' ', kNormal}));
  EXPECT_EQ(forms[0], (Cell{'x', kNormal})) << "a cell not drawn is left alone";

  // Without pairs to spare for the terminal's own foreground (8 colours).
  ScreenCells title_forms{};
  ChooseForms(Title(), All(), kRows, {5, 5, 8, false}, title_forms);
  for (const Cell& cell : title_forms) EXPECT_NE(cell.Colours.Fg, kTerminalForeground);
}

}  // namespace
}  // namespace velmora
