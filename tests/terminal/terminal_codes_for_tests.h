// Terminal descriptions written by hand, as the terminal database has
// them for the kinds of terminal there are: tmux (256 colours, every move),
// one that wraps at once at the last column (ANSI), vt100 (no colours, no
// row or column addresses), and one with nothing but a cursor address.
#pragma once

#include <string>

#include "terminal/terminal_codes.h"

namespace velmora::testing {

inline std::string Csi(int number, char final) { return "\x1b[" + std::to_string(number) + final; }

inline TerminalCodes AddressOnlyCodes() {
  TerminalCodes codes;
  codes.Address = [](int row, int col) { return "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(col + 1) + 'H'; };
  codes.AutoMargin = true;
  codes.LateWrap = true;
  codes.Reset = "\x1b[m";
  codes.Bold = "\x1b[1m";
  codes.Reverse = "\x1b[7m";
  return codes;
}

inline TerminalCodes Vt100Codes() {
  TerminalCodes codes = AddressOnlyCodes();
  codes.Right = [](int n) { return Csi(n, 'C'); };
  codes.Left = [](int n) { return Csi(n, 'D'); };
  codes.Down = [](int n) { return Csi(n, 'B'); };
  codes.Up = [](int n) { return Csi(n, 'A'); };
  codes.Home = "\x1b[H";
  codes.Return = "\r";
  codes.LineDown = "\n";
  codes.CharRight = "\x1b[C";
  codes.CharLeft = "\b";
  codes.LineUp = "\x1b[A";
  codes.Tab = "\t";
  codes.TabWidth = 8;
  codes.EraseLineEnd = "\x1b[K";
  codes.ClearScreen = "\x1b[H\x1b[J";
  codes.MovesInColour = true;
  codes.Reset = "\x1b[m\x0f";
  return codes;
}

inline TerminalCodes TmuxCodes() {
  TerminalCodes codes = Vt100Codes();
  codes.ColumnAddress = [](int col) { return Csi(col + 1, 'G'); };
  codes.RowAddress = [](int row) { return Csi(row + 1, 'd'); };
  codes.LineUp = "\x1bM";
  codes.Foreground = [](int n) {
    return n < 8 ? Csi(30 + n, 'm') : n < 16 ? Csi(90 + n - 8, 'm') : "\x1b[38;5;" + std::to_string(n) + 'm';
  };
  codes.Background = [](int n) {
    return n < 8 ? Csi(40 + n, 'm') : n < 16 ? Csi(100 + n - 8, 'm') : "\x1b[48;5;" + std::to_string(n) + 'm';
  };
  codes.DefaultColours = "\x1b[39;49m";
  return codes;
}

// Direct colour, as tmux-direct and xterm-direct take it.
inline TerminalCodes DirectCodes() {
  TerminalCodes codes = TmuxCodes();
  auto rgb = [](int n) {
    return std::to_string(n >> 16 & 255) + ':' + std::to_string(n >> 8 & 255) + ':' + std::to_string(n & 255);
  };
  codes.Foreground = [rgb](int n) { return n < 8 ? Csi(30 + n, 'm') : "\x1b[38:2::" + rgb(n) + 'm'; };
  codes.Background = [rgb](int n) { return n < 8 ? Csi(40 + n, 'm') : "\x1b[48:2::" + rgb(n) + 'm'; };
  codes.Reset = "\x1b(B\x1b[m";
  return codes;
}

// ANSI: the cursor goes on to the next row at once after the last column;
// no straight line feed (its output settings make it CR LF).
inline TerminalCodes AnsiCodes() {
  TerminalCodes codes = TmuxCodes();
  codes.LateWrap = false;
  codes.InsertChar = "\x1b[1@";
  codes.LineDown.clear();
  codes.LineUp = "\x1b[A";
  codes.Reset = "\x1b[0m";
  return codes;
}

}  // namespace velmora::testing
