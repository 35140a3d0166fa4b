#include "console/line_items.h"

#include <algorithm>
#include <utility>

#include "console/number_read.h"

namespace velmora {
namespace {

constexpr char kSeparator = ',';
constexpr char kQuote = '"';

bool IsLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::size_t SkipBlanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  return pos;
}

// A text item from `pos`: quoted up to the next quote (commas included, a
// missing closing quote takes the rest), otherwise up to the next comma or
// the end, without its trailing blanks. Returns where the item ends.
std::size_t ReadText(std::string_view line, std::size_t pos, std::string& text) {
  while (pos < line.size() && IsLeadingBlank(line[pos])) ++pos;
  if (pos < line.size() && line[pos] == kQuote) {
    const std::size_t open = pos + 1;
    const std::size_t close = std::min(line.find(kQuote, open), line.size());
    text.assign(line.substr(open, close - open));
    return close < line.size() ? close + 1 : close;
  }
  const std::size_t stop = std::min(line.find(kSeparator, pos), line.size());
  std::size_t last = stop;
  while (last > pos && line[last - 1] == ' ') --last;
  text.assign(line.substr(pos, last - pos));
  return stop;
}

}  // namespace

LineSplit SplitLineItems(std::string_view line, const std::vector<ItemKind>& kinds) {
  LineSplit split;
  split.Items.reserve(kinds.size());
  std::size_t pos = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    LineItem item;
    item.Kind = kinds[i];
    if (item.Kind == ItemKind::Number) {
      const NumberScan scan = ScanNumber(line, pos);
      if (scan.Overflow) return {LineVerdict::Overflow, {}};
      item.Number = static_cast<float>(scan.Value);
      pos = scan.End;
    } else {
      pos = ReadText(line, pos, item.Text);
    }
    split.Items.push_back(std::move(item));

    pos = SkipBlanks(line, pos);
    const bool last = i + 1 == kinds.size();
    if (last ? pos != line.size() : pos >= line.size() || line[pos] != kSeparator)
      return {LineVerdict::Refused, {}};
    ++pos;
  }
  split.Verdict = LineVerdict::Accepted;
  return split;
}

}  // namespace velmora
