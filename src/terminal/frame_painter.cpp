#include "terminal/frame_painter.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace velmora {
namespace {

// Writing over a gap instead of moving pays only for short ones.
constexpr int kLongestUsefulGap = 8;

std::size_t IndexOf(int row, int col) { return static_cast<std::size_t>(row * kColumns + col); }

}  // namespace

GlyphCodes MakeGlyphCodes(const GlyphTable& glyphs) {
  GlyphCodes codes{};
  for (std::size_t pc = 0; pc < glyphs.size(); ++pc) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t size = std::wcrtomb(bytes, static_cast<wchar_t>(glyphs[pc]), &state);
    GlyphCode& code = codes[pc];
    if (size == static_cast<std::size_t>(-1) || size > code.Bytes.size()) {
      code.Bytes[0] = '?';
      code.Size = 1;
      continue;
    }
    std::copy(bytes, bytes + size, code.Bytes.begin());
    code.Size = static_cast<std::uint8_t>(size);
  }
  return codes;
}

FramePainter::FramePainter(const TerminalCodes& codes, Palette palette, const GlyphCodes& glyphs)
    : Codes_(codes), Moves_(codes), Pens_(codes), Glyphs_(glyphs) {
  for (std::uint8_t fg = 0; fg <= kTerminalForeground; ++fg) {
    for (std::uint8_t bg = 0; bg < 8; ++bg) {
      const Pen pen = PenFor({fg, bg}, palette);
      PenTable_[fg * 8u + bg] = pen;
      ErasableTable_[fg * 8u + bg] = pen.Bg == kTerminalDefault && !pen.Reverse;
    }
  }
}

void FramePainter::SetSize(int height, int width) {
  Lines_ = height;
  Columns_ = width;
  Moves_.SetColumns(width);
}

const Pen& FramePainter::PenOf(const Cell& cell) const {
  return PenTable_[std::min<std::size_t>(cell.Colours.Fg, kTerminalForeground) * 8u + (cell.Colours.Bg & 7u)];
}

// A blank shows only its background (and, with no colours, whether it is
// reversed); a character shows all of the pen.
bool FramePainter::Shows(const Pen& pen, const Cell& cell) const {
  const Pen& wanted = PenOf(cell);
  if (IsBlankCell(cell)) return pen.Bg == wanted.Bg && pen.Reverse == wanted.Reverse;
  return pen == wanted;
}

// What an erase gives: blanks in the terminal's own background. Erased
// only with that background in the pen, so that a terminal that erases in
// the pen's background (bce) gives the same.
bool FramePainter::Erasable(const Cell& cell) const {
  return IsBlankCell(cell) &&
         ErasableTable_[std::min<std::size_t>(cell.Colours.Fg, kTerminalForeground) * 8u + (cell.Colours.Bg & 7u)];
}

Pen FramePainter::ErasingPen(const Pass& pass) const {
  if (!pass.State.Pen) return Pen{};
  return {pass.State.Pen->Fg, kTerminalDefault, pass.State.Pen->Bold, false};
}

int FramePainter::CellBytes(const Cell& cell) const {
  return IsBlankCell(cell) ? 1 : Glyphs_[cell.Char].Size;
}

void FramePainter::ChangePen(Pass& pass, const Pen& pen) {
  Pens_.AppendChange(pass.Out, pass.State.Pen, pen);
  pass.State.Pen = pen;
}

void FramePainter::AppendGlyph(Pass& pass, const Cell& cell) const {
  if (IsBlankCell(cell)) {
    pass.Out += ' ';
  } else {
    const GlyphCode& glyph = Glyphs_[cell.Char];
    pass.Out.append(glyph.Bytes.data(), glyph.Size);
  }
}

void FramePainter::Write(Pass& pass, int row, int from_col, int to_col) {
  const Cell* cells = &(*pass.Frame)[IndexOf(row, 0)];
  for (int col = from_col; col < to_col;) {
    int blanks = 0;
    while (col + blanks < to_col && IsBlankCell(cells[col + blanks])) ++blanks;
    if (blanks > 0) {
      pass.Out.append(static_cast<std::size_t>(blanks), ' ');
      col += blanks;
    } else {
      AppendGlyph(pass, cells[col++]);
    }
  }
  const int col = to_col - 1;
  CursorPlace& at = pass.State.Cursor;
  if (col < Columns_ - 1) {
    at = {row, col + 1, false};
  } else if (!Codes_.AutoMargin) {
    at = {row, col, false};
  } else if (Codes_.LateWrap) {
    at = {row, col, true};
  } else {
    at = {row + 1, 0, false};
  }
}

// The bottom-right cell where writing it would scroll the screen: its
// character written in the column before, and pushed into place by the one
// that belongs there, inserted before it. Without a code to insert with,
// it is left as it is, as the terminal library leaves it.
void FramePainter::WriteCorner(Pass& pass, int row, int col) {
  if (Codes_.InsertChar.empty() || col == 0) return;
  const std::size_t start = IndexOf(row, 0);
  GoTo(pass, row, col - 1, true);
  SetPenFor(pass, start + col);
  AppendGlyph(pass, (*pass.Frame)[start + col]);
  pass.State.Cursor = {row, col, false};
  GoTo(pass, row, col - 1, false);
  pass.Out += Codes_.InsertChar;
  SetPenFor(pass, start + col - 1);
  AppendGlyph(pass, (*pass.Frame)[start + col - 1]);
  pass.State.Cursor = {row, col, false};
}

// The bottom-right cell of a terminal that goes on to the next row at once
// after its last column: writing it scrolls the screen.
bool FramePainter::IsWrapCorner(int row, int col) const {
  return row == Lines_ - 1 && col == Columns_ - 1 && Codes_.AutoMargin && !Codes_.LateWrap;
}

// The colours of the next character to be written, where only blanks on
// the same background come before it.
std::optional<Pen> FramePainter::NextCharacterPen(const Pass& pass, std::size_t index, const Pen& blank) const {
  const std::size_t end = static_cast<std::size_t>(Rows_ * kColumns);
  for (std::size_t i = index + 1; i < end; ++i) {
    if (!(*pass.Changed)[i]) continue;
    const Cell& cell = (*pass.Frame)[i];
    const Pen& pen = PenOf(cell);
    if (pen.Bg != blank.Bg || pen.Reverse != blank.Reverse) return std::nullopt;
    if (!IsBlankCell(cell)) return pen;
  }
  return std::nullopt;
}

void FramePainter::SetPenFor(Pass& pass, std::size_t index) {
  const Cell& cell = (*pass.Frame)[index];
  if (pass.State.Pen && Shows(*pass.State.Pen, cell)) return;
  Pen pen = PenOf(cell);
  if (IsBlankCell(cell)) {
    if (std::optional<Pen> next = NextCharacterPen(pass, index, pen)) {
      pen = *next;
    } else if (pass.State.Pen) {
      pen.Fg = pass.State.Pen->Fg;
      pen.Bold = pass.State.Pen->Bold;
    }
  }
  ChangePen(pass, pen);
}

// From a known column before `col` on the same row: a move, or the cells
// between written again from some point on, whichever is shorter.
void FramePainter::WriteOverGap(Pass& pass, int row, int col) {
  const int from = pass.State.Cursor.Col;
  int best = Moves_.Move(pass.State.Cursor, row, col);
  int rewrite_from = -1;
  int bytes = 0;
  for (int c = col - 1; c >= from && col - c <= kLongestUsefulGap; --c) {
    const Cell& cell = (*pass.Frame)[IndexOf(row, c)];
    if (!Shows(*pass.State.Pen, cell)) break;
    bytes += CellBytes(cell);
    if (bytes >= best) break;
    const int cost = bytes + Moves_.Along(from, c);
    if (cost < best) {
      best = cost;
      rewrite_from = c;
    }
  }
  if (rewrite_from < 0) {
    Moves_.Move(pass.State.Cursor, row, col, &pass.Out);
    pass.State.Cursor = {row, col, false};
    return;
  }
  Moves_.Along(from, rewrite_from, &pass.Out);
  Write(pass, row, rewrite_from, col);
}

void FramePainter::GoTo(Pass& pass, int row, int col, bool character_follows) {
  CursorPlace& at = pass.State.Cursor;
  // The character wraps there by itself.
  if (character_follows && at.Waiting && at.Row + 1 == row && col == 0 && row < Lines_) return;
  const bool column_known = at.Col != CursorPlace::kUnknown && !at.Waiting;
  if (at.Row == row && column_known && at.Col == col) return;
  if (!Codes_.MovesInColour && pass.State.Pen != Pen{}) {
    ChangePen(pass, Pen{});
  } else if (at.Row == row && column_known && at.Col < col && pass.State.Pen) {
    WriteOverGap(pass, row, col);
    return;
  }
  Moves_.Move(at, row, col, &pass.Out);
  at = {row, col, false};
}

void FramePainter::PaintRow(Pass& pass, int row) {
  const std::size_t start = IndexOf(row, 0);
  const ScreenCells& frame = *pass.Frame;
  int first = 0;
  const auto& changed = *pass.Changed;
  while (first < kColumns && !changed[start + first]) ++first;
  if (first == kColumns) return;
  // The row's blank end, erased at once where that is no longer than
  // writing its changed cells.
  int erase_from = kColumns;
  if (!Codes_.EraseLineEnd.empty()) {
    int blank_end = kColumns;
    while (blank_end > first && Erasable(frame[start + blank_end - 1])) --blank_end;
    int writing = 0;
    int last = -1;
    for (int col = blank_end; col < kColumns; ++col) {
      if (!changed[start + col]) continue;
      if (last < 0) erase_from = col;
      writing += 1 + (last < 0 ? 0 : std::min(col - last - 1, 4));
      last = col;
    }
    if (static_cast<int>(Codes_.EraseLineEnd.size()) > writing) erase_from = kColumns;
  }
  for (int col = first; col < erase_from;) {
    if (!changed[start + col]) {
      ++col;
      continue;
    }
    if (IsWrapCorner(row, col)) {
      WriteCorner(pass, row, col);
      ++col;
      continue;
    }
    GoTo(pass, row, col, true);
    SetPenFor(pass, start + col);
    // With it, the changed cells after it that show in the same pen.
    int end = col + 1;
    while (end < erase_from && changed[start + end] && Shows(*pass.State.Pen, frame[start + end]) &&
           !IsWrapCorner(row, end)) {
      ++end;
    }
    Write(pass, row, col, end);
    col = end;
  }
  if (erase_from < kColumns) {
    GoTo(pass, row, erase_from, false);
    ChangePen(pass, ErasingPen(pass));
    pass.Out += Codes_.EraseLineEnd;
  }
}

void FramePainter::PaintOver(Pass& pass, int rows, std::optional<Pos> cursor) {
  for (int row = 0; row < rows; ++row) PaintRow(pass, row);
  if (pass.State.Pen && *pass.State.Pen != Pen{}) ChangePen(pass, Pen{});
  CursorPlace& at = pass.State.Cursor;
  if (cursor) {
    const int row = std::clamp(cursor->Row, 1, rows) - 1;
    const int col = std::clamp(cursor->Col, 1, kColumns) - 1;
    // A cursor waiting at the end of the row stands in its last column.
    if (!(at.Waiting && at.Row == row && col == Columns_ - 1)) GoTo(pass, row, col, false);
  }
  // Whether the wait is over is not sure once the frame is out: the
  // terminal library may put the cursor back where it was.
  if (at.Waiting) at = {at.Row, CursorPlace::kUnknown, false};
}

FramePainter::Painting FramePainter::Paint(const ScreenCells& shown, const ScreenCells& frame, int rows,
                                           std::optional<Pos> cursor, TerminalState& state) {
  rows = std::clamp(rows, 0, std::min(kRows, Lines_));
  const auto cells = static_cast<std::size_t>(rows * kColumns);
  const bool can_clear = !Codes_.ClearScreen.empty();
  // Each way writes at least every cell it changes: over what is shown,
  // those that look changed; over a cleared screen, all but the blanks in
  // the terminal's own colours. A way whose least is no shorter than the
  // other's painting is not tried.
  std::size_t changed = 0;
  std::size_t least_cleared = Codes_.ClearScreen.size();
  bool known = true;
  for (std::size_t i = 0; i < cells; ++i) {
    known = known && Known(shown[i]);
    ChangedOver_[i] = !LookAlike(shown[i], frame[i]);
    changed += ChangedOver_[i];
    // A cleared screen holds the terminal's own blanks, which erases give.
    ChangedCleared_[i] = !Erasable(frame[i]);
    least_cleared += ChangedCleared_[i];
  }
  Rows_ = rows;
  auto over = [&] {
    Pass pass{{}, state, &frame, &ChangedOver_};
    pass.Out.reserve(kRows * kColumns);
    PaintOver(pass, rows, cursor);
    return pass;
  };
  auto cleared = [&] {
    Pass pass{{}, state, &frame, &ChangedCleared_};
    pass.Out.reserve(kRows * kColumns);
    ChangePen(pass, ErasingPen(pass));
    pass.Out += Codes_.ClearScreen;
    pass.State.Cursor = {0, 0, false};
    PaintOver(pass, rows, cursor);
    return pass;
  };
  Pass best;
  bool best_cleared = false;
  if (!can_clear) {
    best = over();
  } else if (!known) {
    best = cleared();
    best_cleared = true;
  } else if (changed <= least_cleared) {
    best = over();
    if (best.Out.size() > least_cleared) {
      Pass other = cleared();
      if (other.Out.size() < best.Out.size()) {
        best = std::move(other);
        best_cleared = true;
      }
    }
  } else {
    best = cleared();
    best_cleared = true;
    if (changed < best.Out.size()) {
      Pass other = over();
      if (other.Out.size() < best.Out.size()) {
        best = std::move(other);
        best_cleared = false;
      }
    }
  }
  state = best.State;
  return {std::move(best.Out), best_cleared};
}

}  // namespace velmora
