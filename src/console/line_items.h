// Splitting a typed line into the items a prompt expects: numbers and texts
// separated by commas. A pure function of the text; the console draws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class ItemKind { Number, Text };

struct LineItem {
  ItemKind Kind = ItemKind::Text;
  float Number = 0;  // for a number item, rounded to single precision
  std::string Text;  // for a text item, as read
};

enum class LineVerdict {
  Accepted,
  Refused,   // "Redo from start"
  Overflow,  // "Overflow", then "Redo from start"
};

struct LineSplit {
  LineVerdict Verdict = LineVerdict::Refused;
  std::vector<LineItem> Items;  // one per expected kind when accepted
};

LineSplit SplitLineItems(std::string_view line, const std::vector<ItemKind>& kinds);

}  // namespace velmora
