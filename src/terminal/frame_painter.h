// A frame as bytes for the terminal, in few of them: the cells that look
// changed, row by row from the top, each row from the left. Between two
// changed cells the cursor is moved, or the cells between are written
// again where they show right in the pen in force and that is shorter
// (tabs, a move and a few cells written again are all weighed); a row's
// blank end in the terminal's own colours is erased at once; each change
// of colours is one sequence (PenCodes), and a blank takes the colours of
// the next character on its background, so that one change serves both.
// A frame that changes most of the screen is painted over a cleared one:
// the painter paints it both ways and keeps the shorter.
//
// It keeps no state of its own between frames but its codes: the device
// holds what the terminal shows and where its cursor and pen are, and hands
// them in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/cursor_moves.h"
#include "terminal/cell_looks.h"
#include "terminal/pen_codes.h"
#include "terminal/screen_dump.h"
#include "terminal/terminal_codes.h"
#include "terminal/terminal_colours.h"

namespace velmora {

// A PC character as the terminal is sent it (in the locale's encoding).
struct GlyphCode {
  std::array<char, 4> Bytes{};
  std::uint8_t Size = 0;
};
using GlyphCodes = std::array<GlyphCode, 256>;
// Each glyph in the encoding of the locale's character type, or "?" where
// it has none.
GlyphCodes MakeGlyphCodes(const GlyphTable& glyphs);

// What the device knows of the terminal between frames.
struct TerminalState {
  CursorPlace Cursor;
  std::optional<velmora::Pen> Pen;  // nothing: not known
};

class FramePainter {
 public:
  FramePainter(const TerminalCodes& codes, Palette palette, const GlyphCodes& glyphs);
  void SetSize(int height, int width);

  struct Painting {
    std::string Bytes;
    bool Cleared = false;  // the screen is cleared first
  };
  // The bytes that take the terminal from `shown` (a cell that no frame
  // holds, a foreground of 0xFF, where that is not known) to `frame` in
  // rows 1 to `rows`, the cursor left at `cursor` (from 1; column 81 shows
  // in 80) or anywhere, and the pen the terminal's own; `state` follows
  // them.
  Painting Paint(const ScreenCells& shown, const ScreenCells& frame, int rows, std::optional<Pos> cursor,
                 TerminalState& state);

 private:
  struct Pass {
    std::string Out;
    TerminalState State;
    const ScreenCells* Frame = nullptr;
    // The cells that look changed from what the painting starts from.
    const std::array<bool, kRows * kColumns>* Changed = nullptr;
  };

  void PaintOver(Pass& pass, int rows, std::optional<Pos> cursor);
  void PaintRow(Pass& pass, int row);
  void GoTo(Pass& pass, int row, int col, bool character_follows);
  void WriteOverGap(Pass& pass, int row, int col);
  void SetPenFor(Pass& pass, std::size_t index);
  void ChangePen(Pass& pass, const Pen& pen);
  void AppendGlyph(Pass& pass, const Cell& cell) const;
  void Write(Pass& pass, int row, int from_col, int to_col);
  void WriteCorner(Pass& pass, int row, int col);
  bool IsWrapCorner(int row, int col) const;
  std::optional<Pen> NextCharacterPen(const Pass& pass, std::size_t index, const Pen& blank) const;
  const Pen& PenOf(const Cell& cell) const;
  bool Shows(const Pen& pen, const Cell& cell) const;
  bool Erasable(const Cell& cell) const;
  Pen ErasingPen(const Pass& pass) const;
  int CellBytes(const Cell& cell) const;

  const TerminalCodes& Codes_;
  CursorMoves Moves_;
  PenCodes Pens_;
  const GlyphCodes& Glyphs_;
  // By foreground (kTerminalForeground too) and background.
  std::array<Pen, 17 * 8> PenTable_{};
  std::array<bool, 17 * 8> ErasableTable_{};
  int Lines_ = kRows;
  int Columns_ = kColumns;
  std::array<bool, kRows * kColumns> ChangedOver_{};     // from what is shown
  std::array<bool, kRows * kColumns> ChangedCleared_{};  // from a cleared screen
  int Rows_ = 0;
};

}  // namespace velmora
