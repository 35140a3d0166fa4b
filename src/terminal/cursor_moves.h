// The shortest cursor moves a terminal's codes make: an absolute address,
// or relative moves from where the cursor stands (a line feed, a carriage
// return and a tab are a byte each, "ESC [ 1 2 C" five), as far as that is
// known. Rows and columns count from 0.
#pragma once

#include <array>
#include <string>

#include "terminal/numbered_code.h"
#include "terminal/terminal_codes.h"

namespace velmora {

// Where the terminal's cursor stands, as far as the device knows. Waiting:
// after a character in the last column of a terminal that wraps late, the
// cursor waits there, and the next character goes to the start of the next
// row; only absolute moves and a carriage return are sure from there.
struct CursorPlace {
  static constexpr int kUnknown = -1;
  int Row = kUnknown;
  int Col = kUnknown;
  bool Waiting = false;
  bool operator==(const CursorPlace&) const = default;
};

class CursorMoves {
 public:
  explicit CursorMoves(const TerminalCodes& codes);
  // The width of the terminal, which its last tab stop depends on.
  void SetColumns(int width) { Columns_ = width; }

  // The bytes of the shortest move from `from` to (row, col); with `out`,
  // appended to it.
  int Move(const CursorPlace& from, int row, int col, std::string* out = nullptr);
  // Along a row, from a known column to another.
  int Along(int from_col, int to_col, std::string* out = nullptr);

 private:
  // A move as the codes that make it, each fixed one repeated a number of
  // times, each numbered one with its numbers.
  struct Step {
    const std::string* Fixed = nullptr;
    NumberedCode* Numbered = nullptr;
    int First = 0;
    int Second = 0;
    int Times = 0;
  };
  struct Way {
    std::array<Step, 6> Steps{};
    int Count = 0;
    int Cost = 0;
    bool Possible = true;
    Way& Then(const std::string& code, int times = 1);
    Way& Then(NumberedCode& code, int first, int second = 0);
    Way& Then(const Way& way);
  };

  Way Vertical(int from_row, int to_row);
  Way Horizontal(int from_col, int to_col);
  static int Finish(const Way& best, std::string* out);

  const TerminalCodes& Codes_;
  int Columns_ = 80;
  NumberedCode Address_;
  NumberedCode ColumnAddress_;
  NumberedCode RowAddress_;
  NumberedCode Right_;
  NumberedCode Left_;
  NumberedCode Down_;
  NumberedCode Up_;
};

}  // namespace velmora
