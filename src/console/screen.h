// The PC text screen as a value: 25 rows of 80 cells, the current colours
// and the cursor. Rows 1-24 are the text area that line ends scroll; row 25
// lies outside it. The cursor column may be 81: the pending wrap after a
// character in column 80, resolved by the next character or line end.
// Nothing here knows of a terminal; a Device renders it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kTextRows = 24;
inline constexpr int kPendingWrapColumn = kColumns + 1;

struct Pos {
  int Row = 1;
  int Col = 1;
  bool operator==(const Pos&) const = default;
};

// The PC colour numbers the screens draw in.
enum PcColour : std::uint8_t { kBlack = 0, kGreen = 2, kRed = 4, kBrown = 6, kLightGrey = 7, kYellow = 14 };

struct Colours {
  std::uint8_t Fg = kLightGrey;  // 0-15
  std::uint8_t Bg = kBlack;      // 0-7
  bool operator==(const Colours&) const = default;
};

// One character cell: a byte of the PC character set and its colours.
struct Cell {
  std::uint8_t Char = ' ';
  velmora::Colours Colours;
  bool operator==(const Cell&) const = default;
};

struct Screen {
  std::array<Cell, kRows * kColumns> Cells{};
  Pos Cursor;
  Colours Current;
  // Whether the cursor is to be seen: only while a line is typed, as the PC
  // showed it; a wait for a single key shows none.
  bool CursorShown = false;

  Cell& At(Pos p) { return Cells[(p.Row - 1) * kColumns + (p.Col - 1)]; }
  const Cell& At(Pos p) const { return Cells[(p.Row - 1) * kColumns + (p.Col - 1)]; }
  bool operator==(const Screen&) const = default;
};

// The PC rules for putting text on the screen. Every print goes through
// these two; what happens at column 80 and row 24 is decided here only.
void WriteChar(Screen& screen, std::uint8_t ch);
void MakeLineEnd(Screen& screen);
// Every cell of the text area (rows 1-24) blank in the current colours; the
// cursor to row 1, column 1. Row 25 keeps what it has.
void ClearTextArea(Screen& screen);

// The characters of one row as PC bytes, all 80 of them.
std::string RowText(const Screen& screen, int row);
// RowText without its trailing blanks.
std::string TrimmedRowText(const Screen& screen, int row);
// The 25 rows, trailing blanks removed, each ending in '\n': for tests and
// the screen print.
std::string ScreenText(const Screen& screen);
// One row's colours, two characters a cell: foreground and background as
// hexadecimal digits ("70" is light grey on black).
std::string RowColours(const Screen& screen, int row);

}  // namespace velmora
