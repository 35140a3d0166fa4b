#include "app/title_screen.h"

#include <string>

namespace velmora {
namespace {

enum Colour { kGreen = 2, kRed = 4, kBrown = 6, kYellow = 14 };
constexpr int kBoxColumn = 31;
constexpr int kBoxWidth = 17;
constexpr int kTitleSeconds = 4;

// Three bands, each filling a row: the pending wrap after column 80 puts
// the next band at column 1 of the row below.
void Bands(Console& c) {
  const std::string dashes(kColumns, '-');
  c.PrintText(dashes, Ending::StayOnLine);
  c.SetColours(kGreen, kRed);
  c.PrintText(std::string(kColumns, '%'), Ending::StayOnLine);
  c.SetColours(kGreen, kBrown);
  c.PrintText(dashes, Ending::StayOnLine);
}

// A title line inside the red box: blanks in the box colour on both sides.
void BoxLine(Console& c, int row, const char* left, const char* title, const char* right) {
  c.MoveCursor(row, kBoxColumn);
  c.PrintText(left, Ending::StayOnLine);
  c.SetColours(kYellow, kRed);
  c.PrintText(title, Ending::StayOnLine);
  c.SetBackground(kRed);
  c.PrintText(right, Ending::LineEnd);
}

}  // namespace

void TitleScreen(Console& c) {
  c.SetColours(kGreen, kBrown);
  c.ClearScreen();
  c.MoveCursor(4, 1);
  Bands(c);

  c.MoveCursor(8, kBoxColumn);
  c.SetBackground(kRed);
  c.PrintText(std::string(kBoxWidth, ' '), Ending::StayOnLine);
  BoxLine(c, 9, " ", "Budget Your BBS", " ");
  BoxLine(c, 10, "  ", "On-Line Time", "   ");
  c.MoveCursor(11, kBoxColumn);
  c.PrintText(std::string(kBoxWidth, ' '), Ending::LineEnd);

  c.SetColours(kGreen, kBrown);
  c.MoveCursor(13, 34);
  c.PrintText("(VERSION 1)", Ending::LineEnd);
  Bands(c);
  c.PauseForKey(kTitleSeconds);
}

}  // namespace velmora
