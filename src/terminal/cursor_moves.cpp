/*
 * Weighs the ways a terminal can bring its cursor to a place and gives the cheapest, in bytes.
 * Each candidate is built as a Way, a short list of codes with a running cost, and Keep holds the
 * best so far; Vertical and Horizontal supply the parts that Move and Along combine. No bytes are
 * made until Finish, which appends the winner only when given an output, so the same call serves
 * to ask a price or to send the move.
 */
#include "terminal/cursor_moves.h"

#include <climits>
#include <functional>
#include <utility>

namespace velmora {
namespace {

NumberedCode OneNumber(const std::function<std::string(int)>& make) {
  // An empty function must not be wrapped: the lambda would count as present and throw when
  // called.
  if (!make) return {};
  return NumberedCode([make](int n, int) { return make(n); }, 1);
}

template <typename Way>
void Keep(Way& best, const Way& way) {
  // On equal cost the earlier candidate stays, so the order of the Keep calls settles ties.
  if (way.Possible && (!best.Possible || way.Cost < best.Cost)) best = way;
}

}  // namespace

// Zero times adds nothing and leaves the way possible, while an empty code rules it out. The step
// keeps a pointer to `code`, so the string must outlive the way.
CursorMoves::Way& CursorMoves::Way::Then(const std::string& code, int times) {
  if (times <= 0) return *this;
  if (code.empty() || Count == static_cast<int>(Steps.size())) {
    Possible = false;
    return *this;
  }
  Steps[static_cast<std::size_t>(Count++)] = {&code, nullptr, 0, 0, times};
  Cost += static_cast<int>(code.size()) * times;
  return *this;
}

CursorMoves::Way& CursorMoves::Way::Then(NumberedCode& code, int first, int second) {
  if (!code.Exists() || Count == static_cast<int>(Steps.size())) {
    Possible = false;
    return *this;
  }
  Steps[static_cast<std::size_t>(Count++)] = {nullptr, &code, first, second, 1};
  Cost += code.Size(first, second);
  return *this;
}

// Steps go through the other two overloads, which add up the cost and check the room again; an
// impossible part makes the whole impossible.
CursorMoves::Way& CursorMoves::Way::Then(const Way& way) {
  if (!way.Possible) Possible = false;
  for (int i = 0; Possible && i < way.Count; ++i) {
    const Step& step = way.Steps[static_cast<std::size_t>(i)];
    if (step.Fixed) {
      Then(*step.Fixed, step.Times);
    } else {
      Then(*step.Numbered, step.First, step.Second);
    }
  }
  return *this;
}

CursorMoves::CursorMoves(const TerminalCodes& codes)
    : Codes_(codes),
      Address_(codes.Address, 2),
      ColumnAddress_(OneNumber(codes.ColumnAddress)),
      RowAddress_(OneNumber(codes.RowAddress)),
      Right_(OneNumber(codes.Right)),
      Left_(OneNumber(codes.Left)),
      Down_(OneNumber(codes.Down)),
      Up_(OneNumber(codes.Up)) {}

CursorMoves::Way CursorMoves::Vertical(int from_row, int to_row) {
  if (from_row == to_row) return Way{};
  Way best;
  best.Possible = false;
  const bool down = to_row > from_row;
  const int rows = down ? to_row - from_row : from_row - to_row;
  Keep(best, Way{}.Then(RowAddress_, to_row));
  Keep(best, Way{}.Then(down ? Down_ : Up_, rows));
  Keep(best, Way{}.Then(down ? Codes_.LineDown : Codes_.LineUp, rows));
  return best;
}

CursorMoves::Way CursorMoves::Horizontal(int from_col, int to_col) {
  if (from_col == to_col) return Way{};
  Way best;
  best.Possible = false;
  Keep(best, Way{}.Then(ColumnAddress_, to_col));
  // A numbered move or as many single steps, whichever is shorter.
  auto along = [&](NumberedCode& numbered, const std::string& single, int columns) {
    Way way;
    if (columns == 0) return way;
    // Without the numbered code this way turns impossible, and Keep then takes the single steps
    // whatever their cost.
    way.Then(numbered, columns);
    Keep(way, Way{}.Then(single, columns));
    return way;
  };
  auto right = [&](int columns) { return along(Right_, Codes_.CharRight, columns); };
  auto left = [&](int columns) { return along(Left_, Codes_.CharLeft, columns); };
  if (to_col < from_col) {
    Keep(best, left(from_col - to_col));
    return best;
  }
  Keep(best, right(to_col - from_col));
  const int width = Codes_.TabWidth;
  if (!Codes_.Tab.empty() && width > 0) {
    // Tabs to the last stop before the column and on from there, or to the
    // first stop past it and back.
    int at = from_col;
    int tabs = 0;
    // With stops every 8, going from 3 to 21 stops at 16 after two tabs, leaving 5 to the right; a
    // third tab reaches 24, 3 to the left.
    for (int next = (at / width + 1) * width; next <= to_col; next = (at / width + 1) * width) {
      at = next;
      ++tabs;
    }
    if (tabs > 0) Keep(best, Way{}.Then(Codes_.Tab, tabs).Then(right(to_col - at)));
    const int past = (at / width + 1) * width;
    // A stop at or past the width is not there to tab to, so 80 is ruled out on 80 columns.
    if (past < Columns_) Keep(best, Way{}.Then(Codes_.Tab, tabs + 1).Then(left(past - to_col)));
  }
  return best;
}

int CursorMoves::Finish(const Way& best, std::string* out) {
  // Loses to every real move, yet leaves room for a caller to add its own bytes without overflow.
  if (!best.Possible) return INT_MAX / 4;
  if (out) {
    for (int i = 0; i < best.Count; ++i) {
      const Step& step = best.Steps[static_cast<std::size_t>(i)];
      if (step.Fixed) {
        for (int k = 0; k < step.Times; ++k) *out += *step.Fixed;
      } else {
        step.Numbered->Append(*out, step.First, step.Second);
      }
    }
  }
  return best.Cost;
}

int CursorMoves::Along(int from_col, int to_col, std::string* out) {
  if (from_col == to_col) return 0;
  Way best = Horizontal(from_col, to_col);
  // Going back to column 0 can win even for a move to the left, as from 70 to 2.
  Keep(best, Way{}.Then(Codes_.Return).Then(Horizontal(0, to_col)));
  return Finish(best, out);
}

int CursorMoves::Move(const CursorPlace& from, int row, int col, std::string* out) {
  const bool column_known = from.Col != CursorPlace::kUnknown && !from.Waiting;
  if (from.Row == row && column_known && from.Col == col) return 0;
  Way best = Way{}.Then(Address_, row, col);
  if (row == 0 && col == 0) Keep(best, Way{}.Then(Codes_.Home));
  if (from.Row != CursorPlace::kUnknown) {
    const Way vertical = Vertical(from.Row, row);
    if (column_known) Keep(best, Way{}.Then(vertical).Then(Horizontal(from.Col, col)));
    // From a column not known, or a cursor waiting to wrap, the column is
    // set first: a return or an address of the column ends the wait on
    // every terminal, a move up or down not on all.
    Keep(best, Way{}.Then(Codes_.Return).Then(vertical).Then(Horizontal(0, col)));
    Keep(best, Way{}.Then(ColumnAddress_, col).Then(vertical));
  }
  return Finish(best, out);
}

}  // namespace velmora
