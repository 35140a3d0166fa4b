/*
 * Tells whether two cells would show the same, judging blanks by background alone and never
 * matching a known blank with one not known.
 */
#include "terminal/cell_looks.h"

namespace velmora {
namespace {

constexpr std::uint8_t kUnknownForeground = 0xFF;

bool Known(const Cell& cell) { return cell.Colours.Fg != kUnknownForeground; }

}  // namespace

bool IsBlankCell(const Cell& cell) { return cell.Char == ' ' || cell.Char == 0; }

bool LookAlike(const Cell& a, const Cell& b) {
  if (IsBlankCell(a) && IsBlankCell(b)) return a.Colours.Bg == b.Colours.Bg && Known(a) == Known(b);
  return a == b;
}

}  // namespace velmora
