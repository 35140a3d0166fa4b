// What a terminal's description offers to move its cursor, erase and set
// colours, as the bytes the terminal is to get (padding already applied).
// The device reads them from the terminal database (terminfo_codes.cpp);
// tests write them by hand. Rows and columns count from 0.
#pragma once

#include <functional>
#include <string>

namespace velmora {

struct TerminalCodes {
  // Codes with a number: each gives "" where the terminal has none.
  // Address (cursor_address) is always there.
  std::function<std::string(int row, int col)> Address;
  std::function<std::string(int col)> ColumnAddress;
  std::function<std::string(int row)> RowAddress;
  std::function<std::string(int count)> Right, Left, Down, Up;
  // Codes without one; "" where the terminal has none. LineDown is the
  // one-row move down only where it moves straight down (a line feed that
  // the terminal's output settings turn into CR LF is not), Tab only where
  // tabs reach the terminal as they are.
  std::string Home, Return, LineDown, CharRight, CharLeft, LineUp, Tab;
  int TabWidth = 0;  // tab stops every TabWidth columns
  std::string EraseLineEnd, ClearScreen;
  // One blank inserted at the cursor, the rest of the row moved right.
  std::string InsertChar;
  // A character in the last column: with AutoMargin the cursor goes on to
  // the next row, at once, or, with LateWrap, when the next character comes
  // (it waits in the last column); without, it stays there.
  bool AutoMargin = false;
  bool LateWrap = false;
  // The cursor may be moved while colours or attributes are on.
  bool MovesInColour = false;

  // Colours (the palette's colour numbers) and attributes.
  std::function<std::string(int colour)> Foreground, Background;
  std::string Reset, DefaultColours, Bold, Reverse;
};

}  // namespace velmora
