#include "terminal/cursor_moves.h"

#include <climits>

namespace velmora {
namespace {

// Keys of the codes made: one range of numbers for each code, then the
// addresses, row by row.
constexpr int kNumbers = 1 << 12;

}  // namespace

CursorMoves::Way& CursorMoves::Way::Then(const std::string& code, int times) {
  if (times <= 0) return *this;
  if (code.empty() || Count == static_cast<int>(Steps.size())) {
    Possible = false;
    return *this;
  }
  Steps[static_cast<std::size_t>(Count++)] = {&code, times};
  Cost += static_cast<int>(code.size()) * times;
  return *this;
}

CursorMoves::Way& CursorMoves::Way::Then(const Way& way) {
  if (!way.Possible) Possible = false;
  for (int i = 0; Possible && i < way.Count; ++i) Then(*way.Steps[static_cast<std::size_t>(i)].Code, way.Steps[static_cast<std::size_t>(i)].Times);
  return *this;
}

CursorMoves::CursorMoves(const TerminalCodes& codes) : Codes_(codes) {}

// Kept in a map, whose entries stay where they are: a way holds pointers
// to the codes it is made of.
const std::string& CursorMoves::Code(Numbered which, int number) {
  const int key = which * kNumbers + number;
  auto [entry, added] = Made_.try_emplace(key);
  if (added) {
    const std::function<std::string(int)>* codes[] = {&Codes_.ColumnAddress, &Codes_.RowAddress, &Codes_.Right,
                                                      &Codes_.Left,          &Codes_.Down,       &Codes_.Up};
    const auto& code = *codes[which];
    if (code && number >= 0 && number < kNumbers) entry->second = code(number);
  }
  return entry->second;
}

const std::string& CursorMoves::Address(int row, int col) {
  const int key = kNumberedCodes * kNumbers + row * kNumbers + col;
  auto [entry, added] = Made_.try_emplace(key);
  if (added) entry->second = Codes_.Address(row, col);
  return entry->second;
}

namespace {

template <typename Way>
void Keep(Way& best, const Way& way) {
  if (way.Possible && (!best.Possible || way.Cost < best.Cost)) best = way;
}

}  // namespace

CursorMoves::Way CursorMoves::Vertical(int from_row, int to_row) {
  if (from_row == to_row) return Way{};
  Way best;
  best.Possible = false;
  const bool down = to_row > from_row;
  const int rows = down ? to_row - from_row : from_row - to_row;
  Keep(best, Way{}.Then(Code(kRow, to_row)));
  Keep(best, Way{}.Then(Code(down ? kDown : kUp, rows)));
  Keep(best, Way{}.Then(down ? Codes_.LineDown : Codes_.LineUp, rows));
  return best;
}

CursorMoves::Way CursorMoves::Horizontal(int from_col, int to_col) {
  if (from_col == to_col) return Way{};
  Way best;
  best.Possible = false;
  Keep(best, Way{}.Then(Code(kColumn, to_col)));
  if (to_col < from_col) {
    Keep(best, Way{}.Then(Code(kLeft, from_col - to_col)));
    Keep(best, Way{}.Then(Codes_.CharLeft, from_col - to_col));
    return best;
  }
  auto right = [&](int columns) {
    Way way;
    if (columns == 0) return way;
    way.Then(Code(kRight, columns));
    Keep(way, Way{}.Then(Codes_.CharRight, columns));
    return way;
  };
  auto left = [&](int columns) {
    Way way;
    if (columns == 0) return way;
    way.Then(Code(kLeft, columns));
    Keep(way, Way{}.Then(Codes_.CharLeft, columns));
    return way;
  };
  Keep(best, right(to_col - from_col));
  const int width = Codes_.TabWidth;
  if (!Codes_.Tab.empty() && width > 0) {
    // Tabs to the last stop before the column and on from there, or to the
    // first stop past it and back.
    int at = from_col;
    int tabs = 0;
    for (int next = (at / width + 1) * width; next <= to_col; next = (at / width + 1) * width) {
      at = next;
      ++tabs;
    }
    if (tabs > 0) Keep(best, Way{}.Then(Codes_.Tab, tabs).Then(right(to_col - at)));
    const int past = (at / width + 1) * width;
    if (past < Columns_) Keep(best, Way{}.Then(Codes_.Tab, tabs + 1).Then(left(past - to_col)));
  }
  return best;
}

int CursorMoves::Finish(const Way& best, std::string* out) {
  if (!best.Possible) return INT_MAX / 4;
  if (out) {
    for (int i = 0; i < best.Count; ++i) {
      const Step& step = best.Steps[static_cast<std::size_t>(i)];
      for (int k = 0; k < step.Times; ++k) *out += *step.Code;
    }
  }
  return best.Cost;
}

int CursorMoves::Along(int from_col, int to_col, std::string* out) {
  if (from_col == to_col) return 0;
  Way best = Horizontal(from_col, to_col);
  Keep(best, Way{}.Then(Codes_.Return).Then(Horizontal(0, to_col)));
  return Finish(best, out);
}

int CursorMoves::Move(const CursorPlace& from, int row, int col, std::string* out) {
  const bool column_known = from.Col != CursorPlace::kUnknown && !from.Waiting;
  if (from.Row == row && column_known && from.Col == col) return 0;
  Way best = Way{}.Then(Address(row, col));
  if (row == 0 && col == 0) Keep(best, Way{}.Then(Codes_.Home));
  if (from.Row != CursorPlace::kUnknown) {
    const Way vertical = Vertical(from.Row, row);
    if (column_known) Keep(best, Way{}.Then(vertical).Then(Horizontal(from.Col, col)));
    // From a column not known, or a cursor waiting to wrap, the column is
    // set first: a return or an address of the column ends the wait on
    // every terminal, a move up or down not on all.
    Keep(best, Way{}.Then(Codes_.Return).Then(vertical).Then(Horizontal(0, col)));
    Keep(best, Way{}.Then(Code(kColumn, col)).Then(vertical));
  }
  return Finish(best, out);
}

}  // namespace velmora
