#include "terminal/frame_painter.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace velmora {
namespace {

constexpr Cell kNormalBlank{' ', {kLightGrey, kBlack}};
// Writing over a gap instead of moving pays only for short ones.
constexpr int kLongestUsefulGap = 8;

bool Known(const Cell& cell) { return cell.Colours.Fg != 0xFF; }

std::size_t IndexOf(int row, int col) { return static_cast<std::size_t>(row * kColumns + col); }

const ScreenCells& ClearedScreen() {
  static const ScreenCells cleared = [] {
    ScreenCells cells;
    cells.fill(kNormalBlank);
    return cells;
  }();
  return cleared;
}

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
    for (std::uint8_t bg = 0; bg < 8; ++bg) PenTable_[fg * 8u + bg] = PenFor({fg, bg}, palette);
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
  const Pen& pen = PenOf(cell);
  return IsBlankCell(cell) && pen.Bg == kTerminalDefault && !pen.Reverse;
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

void FramePainter::Write(Pass& pass, int row, int col) {
  const Cell& cell = (*pass.Frame)[IndexOf(row, col)];
  if (IsBlankCell(cell)) {
    pass.Out += ' ';
  } else {
    const GlyphCode& glyph = Glyphs_[cell.Char];
    pass.Out.append(glyph.Bytes.data(), glyph.Size);
  }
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

// The colours of the next character to be written, where only blanks on
// the same background come before it.
std::optional<Pen> FramePainter::NextCharacterPen(const Pass& pass, std::size_t index, const Pen& blank) const {
  const std::size_t end = static_cast<std::size_t>(Rows_ * kColumns);
  for (std::size_t i = index + 1; i < end; ++i) {
    if (!Changed_[i]) continue;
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
  for (int c = rewrite_from; c < col; ++c) Write(pass, row, c);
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

bool FramePainter::PaintRow(Pass& pass, int row) {
  const std::size_t start = IndexOf(row, 0);
  const ScreenCells& frame = *pass.Frame;
  int first = 0;
  while (first < kColumns && !Changed_[start + first]) ++first;
  if (first == kColumns) return true;
  // The row's blank end, erased at once where that is no longer than
  // writing its changed cells.
  int erase_from = kColumns;
  if (!Codes_.EraseLineEnd.empty()) {
    int blank_end = kColumns;
    while (blank_end > first && Erasable(frame[start + blank_end - 1])) --blank_end;
    int writing = 0;
    int last = -1;
    for (int col = blank_end; col < kColumns; ++col) {
      if (!Changed_[start + col]) continue;
      if (last < 0) erase_from = col;
      writing += 1 + (last < 0 ? 0 : std::min(col - last - 1, 4));
      last = col;
    }
    if (static_cast<int>(Codes_.EraseLineEnd.size()) > writing) erase_from = kColumns;
  }
  for (int col = first; col < erase_from; ++col) {
    if (!Changed_[start + col]) continue;
    if (row == Lines_ - 1 && col == Columns_ - 1 && Codes_.AutoMargin && !Codes_.LateWrap) return false;
    GoTo(pass, row, col, true);
    SetPenFor(pass, start + col);
    Write(pass, row, col);
  }
  if (erase_from < kColumns) {
    GoTo(pass, row, erase_from, false);
    ChangePen(pass, ErasingPen(pass));
    pass.Out += Codes_.EraseLineEnd;
  }
  return true;
}

bool FramePainter::PaintOver(Pass& pass, const ScreenCells& base, int rows, std::optional<Pos> cursor) {
  const ScreenCells& frame = *pass.Frame;
  for (std::size_t i = 0; i < static_cast<std::size_t>(rows * kColumns); ++i) {
    Changed_[i] = !LookAlike(base[i], frame[i]);
  }
  Rows_ = rows;
  for (int row = 0; row < rows; ++row) {
    if (!PaintRow(pass, row)) return false;
  }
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
  return true;
}

std::optional<FramePainter::Painting> FramePainter::Paint(const ScreenCells& shown, const ScreenCells& frame,
                                                          int rows, std::optional<Pos> cursor,
                                                          TerminalState& state) {
  rows = std::clamp(rows, 0, std::min(kRows, Lines_));
  const auto end = shown.begin() + rows * kColumns;
  const bool known = std::all_of(shown.begin(), end, Known);
  const bool can_clear = !Codes_.ClearScreen.empty();
  std::optional<Pass> over;
  if (known || !can_clear) {
    over = Pass{{}, state, &frame};
    if (!PaintOver(*over, shown, rows, cursor)) over.reset();
  }
  if (can_clear) {
    // A painting over a cleared screen writes at least every cell that is
    // not the terminal's own blank.
    std::size_t least = Codes_.ClearScreen.size();
    for (auto cell = frame.begin(); cell != frame.begin() + rows * kColumns; ++cell) least += !Erasable(*cell);
    if (!over || over->Out.size() > least) {
      Pass cleared{{}, state, &frame};
      ChangePen(cleared, ErasingPen(cleared));
      cleared.Out += Codes_.ClearScreen;
      cleared.State.Cursor = {0, 0, false};
      if (PaintOver(cleared, ClearedScreen(), rows, cursor) && (!over || cleared.Out.size() < over->Out.size())) {
        state = cleared.State;
        return Painting{std::move(cleared.Out), true};
      }
    }
  }
  if (!over) return std::nullopt;
  state = over->State;
  return Painting{std::move(over->Out), false};
}

}  // namespace velmora
