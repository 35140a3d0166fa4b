#include "screens/title_screen.h"

#include <string>

namespace velmora {
namespace {

constexpr int kTopBandsRow = 4;
constexpr int kBoxTopRow = 8;
constexpr int kFirstTitleRow = 9;
constexpr int kSecondTitleRow = 10;
constexpr int kBoxBottomRow = 11;
constexpr int kBoxColumn = 31;
constexpr int kBoxWidth = 17;
constexpr int kVersionRow = 13;
constexpr int kVersionColumn = 34;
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
  c.PrintAt(row, kBoxColumn, left, Ending::StayOnLine);
  c.SetColours(kYellow, kRed);
  c.PrintText(title, Ending::StayOnLine);
  c.SetBackground(kRed);
  c.PrintText(right, Ending::LineEnd);
}

}  // namespace

void TitleScreen(Console& c) {
  c.SetColours(kGreen, kBrown);
  c.ClearScreen();
  c.MoveCursor(kTopBandsRow, 1);
  Bands(c);

  c.MoveCursor(kBoxTopRow, kBoxColumn);
  c.SetBackground(kRed);
  c.PrintText(std::string(kBoxWidth, ' '), Ending::StayOnLine);
  BoxLine(c, kFirstTitleRow, " ", "Budget Your BBS", " ");
  BoxLine(c, kSecondTitleRow, "  ", "On-Line Time", "   ");
  c.PrintAt(kBoxBottomRow, kBoxColumn, std::string(kBoxWidth, ' '), Ending::LineEnd);

  c.SetColours(kGreen, kBrown);
  c.PrintAt(kVersionRow, kVersionColumn, "(VERSION 1)", Ending::LineEnd);
  Bands(c);
  c.PauseForKey(kTitleSeconds);
}

}  // namespace velmora
