// A terminal of the tests' own, for the painter's bytes: the ECMA-48 codes
// the tests' descriptions use (absolute and relative moves, tabs every 8
// columns, erases, SGR colours and attributes), UTF-8 text, automatic
// margins with or without the late wrap, an insert of blanks, and an erase
// in the pen's
// background (bce), so that an erase in any other pen than the terminal's
// own background shows. What it cannot follow fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "terminal/terminal_colours.h"

namespace velmora::testing {

struct EmulatedCell {
  char32_t Char = U'#';  // what a terminal shows before anything is painted
  // Bold, reverse, 3 on 5: a cell the painting skipped cannot pass for a plain one.
  Pen Shown{3, 5, true, true};
};

// Holds the screen, a cursor counted from 0 and the pen, all changed by the bytes given to Feed,
// which sorts them into controls, escape sequences and text. The tests then read the public
// fields. Cursor and pen start at odd values, so that a painting that takes them for granted lands
// in the wrong place or colours.
class EmulatedTerminal {
 public:
  EmulatedTerminal(int height, int width, bool auto_margin, bool late_wrap)
      : Lines(height), Columns(width), AutoMargin(auto_margin), LateWrap(late_wrap),
        Cells(static_cast<std::size_t>(height * width)) {}

  int Lines;
  int Columns;
  bool AutoMargin;
  bool LateWrap;
  std::vector<EmulatedCell> Cells;
  int Row = 7;
  int Col = 9;
  // Set when a character has filled the last column under the late wrap: the cursor stays there
  // until the next character wraps it.
  bool Waiting = false;
  Pen Current{1, 2, true, false};
  int Scrolls = 0;  // a painting never scrolls

  EmulatedCell& At(int row, int col) { return Cells[static_cast<std::size_t>(row * Columns + col)]; }

  // Each call must bring whole sequences and whole characters, since nothing of a cut one is kept
  // for the next call.
  void Feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1b) {
        i = Escape(bytes, i);
      } else if (byte < 0x20) {
        Control(byte);
        ++i;
      } else {
        i = Print(bytes, i);
      }
    }
  }

 private:
  // Stops at the edges, and calls off a wrap that was waiting, as every cursor move does here.
  void Move(int row, int col) {
    Row = std::clamp(row, 0, Lines - 1);
    Col = std::clamp(col, 0, Columns - 1);
    Waiting = false;
  }

  // On the last row the cells stay where they are and only the count goes up, which is enough to
  // tell that a painting scrolled.
  void LineFeed() {
    if (Row == Lines - 1) {
      ++Scrolls;
    } else {
      ++Row;
    }
  }

  void Control(unsigned char byte) {
    switch (byte) {
      case '\r': Move(Row, 0); break;
      case '\n':
        LineFeed();
        Waiting = false;
        break;
      case '\b': Move(Row, Col - 1); break;
      // From column 5 to 8, from 8 to 16; on 80 columns from 75 to 79, since there is no stop at
      // 80.
      case '\t': Move(Row, std::min(Columns - 1, (Col / 8 + 1) * 8)); break;
      case 0x0f: break;  // back to the first character set
      default: ADD_FAILURE() << "control byte " << static_cast<int>(byte);
    }
  }

  // Decodes one UTF-8 character and returns the index after it. For E2 95 94 the lead byte leaves
  // 2 and asks for two more bytes: 2, then 0x95, then 0x2554.
  std::size_t Print(std::string_view bytes, std::size_t i) {
    char32_t ch = static_cast<unsigned char>(bytes[i]);
    int more = ch >= 0xF0 ? 3 : ch >= 0xE0 ? 2 : ch >= 0xC0 ? 1 : 0;
    if (more) ch &= 0x3F >> more;
    ++i;
    for (; more > 0 && i < bytes.size(); --more, ++i) ch = ch << 6 | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    // The wrap put off earlier happens only now, so filling the bottom right cell scrolls nothing
    // unless more text follows.
    if (Waiting) {
      Waiting = false;
      Col = 0;
      LineFeed();
    }
    At(Row, Col) = {ch, Current};
    if (Col < Columns - 1) {
      ++Col;
    } else if (AutoMargin && LateWrap) {
      Waiting = true;
    } else if (AutoMargin) {
      // Without the late wrap the cursor goes on at once, so a character in the bottom right cell
      // already counts as a scroll. With no automatic margin it stays, and the next character
      // overwrites this one.
      Col = 0;
      LineFeed();
    }
    return i;
  }

  // Clears the columns from `from` up to but not including `to`. The pen's background and reverse
  // stay in the blanks, its foreground and bold do not.
  void Erase(int row, int from, int to) {
    for (int col = from; col < to; ++col) At(row, col) = {U' ', {kTerminalDefault, Current.Bg, false, Current.Reverse}};
  }

  // Empty parts are kept, so that each parameter keeps its place: ";10" gives "" and "10", and an
  // empty text gives one empty part.
  static std::vector<std::string> Split(std::string_view text, char by) {
    std::vector<std::string> parts(1);
    for (char c : text) {
      if (c == by) {
        parts.emplace_back();
      } else {
        parts.back() += c;
      }
    }
    return parts;
  }

  void Sgr(std::string_view parameters) {
    const std::vector<std::string> items = Split(parameters, ';');
    for (std::size_t k = 0; k < items.size(); ++k) {
      const std::string& item = items[k];
      if (item.starts_with("38:2::") || item.starts_with("48:2::")) {
        const std::vector<std::string> rgb = Split(item.substr(6), ':');
        // "38:2::255:128:0" gives 0xFF8000.
        const int colour = std::stoi(rgb.at(0)) << 16 | std::stoi(rgb.at(1)) << 8 | std::stoi(rgb.at(2));
        (item[0] == '3' ? Current.Fg : Current.Bg) = colour;
        continue;
      }
      // An empty item counts as 0, so a bare "ESC [ m" resets the pen.
      const int n = item.empty() ? 0 : std::stoi(item);
      if ((n == 38 || n == 48) && k + 2 < items.size() && items[k + 1] == "5") {
        (n == 38 ? Current.Fg : Current.Bg) = std::stoi(items[k + 2]);
        // Steps over the 5 and the colour number, which would otherwise be read as attributes of
        // their own.
        k += 2;
      } else if (n == 0) {
        Current = Pen{};
      } else if (n == 1) {
        Current.Bold = true;
      } else if (n == 7) {
        Current.Reverse = true;
      } else if (n >= 30 && n <= 37) {
        Current.Fg = n - 30;
      } else if (n >= 40 && n <= 47) {
        Current.Bg = n - 40;
      } else if (n >= 90 && n <= 97) {
        Current.Fg = n - 90 + 8;
      } else if (n >= 100 && n <= 107) {
        Current.Bg = n - 100 + 8;
      } else if (n == 39) {
        Current.Fg = kTerminalDefault;
      } else if (n == 49) {
        Current.Bg = kTerminalDefault;
      } else {
        ADD_FAILURE() << "SGR " << item;
      }
    }
  }

  // Takes the index of the ESC and returns the index after the whole sequence, where Feed goes on.
  std::size_t Escape(std::string_view bytes, std::size_t i) {
    if (i + 1 >= bytes.size()) {
      ADD_FAILURE() << "a lone ESC";
      return bytes.size();
    }
    if (bytes[i + 1] == 'M') {
      // A reverse line feed on the top row would push the screen down, so it counts as a scroll
      // too.
      if (Row == 0) ++Scrolls;
      Move(Row - 1, Col);
      return i + 2;
    }
    if (bytes[i + 1] == '(') return i + 3;  // a character set
    if (bytes[i + 1] != '[') {
      ADD_FAILURE() << "ESC " << bytes[i + 1];
      return i + 2;
    }
    std::size_t end = i + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
    if (end == bytes.size()) {
      ADD_FAILURE() << "an unfinished sequence";
      return end;
    }
    const std::string_view parameters = bytes.substr(i + 2, end - i - 2);
    const char final = bytes[end];
    const std::vector<std::string> numbers = Split(parameters, ';');
    // A parameter left out or empty takes the default: "ESC [ H" goes to row 0, column 0, and "ESC
    // [ 5;10H" to row 4, column 9.
    auto number = [&](std::size_t k, int otherwise) {
      return k < numbers.size() && !numbers[k].empty() ? std::stoi(numbers[k]) : otherwise;
    };
    switch (final) {
      case 'H': Move(number(0, 1) - 1, number(1, 1) - 1); break;
      case 'G': Move(Row, number(0, 1) - 1); break;
      case 'd': Move(number(0, 1) - 1, Col); break;
      case 'A': Move(Row - number(0, 1), Col); break;
      case 'B': Move(Row + number(0, 1), Col); break;
      case 'C': Move(Row, Col + number(0, 1)); break;
      case 'D': Move(Row, Col - number(0, 1)); break;
      case 'K': Erase(Row, Col, Columns); break;
      case '@':
        // Goes from right to left so that each cell is read before it is overwritten. Inserting 3
        // at column 2, cell 79 takes cell 76, cell 5 takes cell 2, and cells 2 to 4 become blanks
        // in the full pen.
        for (int col = Columns - 1; col >= Col; --col) {
          At(Row, col) = col - number(0, 1) >= Col ? At(Row, col - number(0, 1)) : EmulatedCell{U' ', Current};
        }
        break;
      case 'J':
        if (number(0, 0) == 2) {
          for (int row = 0; row < Lines; ++row) Erase(row, 0, Columns);
        } else {
          // From the cursor to the end of the screen; in neither form does the cursor move.
          Erase(Row, Col, Columns);
          for (int row = Row + 1; row < Lines; ++row) Erase(row, 0, Columns);
        }
        break;
      case 'm': Sgr(parameters); break;
      default: ADD_FAILURE() << "CSI " << parameters << final;
    }
    return end + 1;
  }
};

}  // namespace velmora::testing
