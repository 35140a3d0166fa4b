// Splitting a typed line into items. The first byte chooses the items a
// prompt expects (one to four numbers or texts); the rest is the line. An
// accepted line gives one item of the right kind per expected item, each
// number finite and each text a piece of the line; a refused one gives none.
// The split must agree with re-splitting what it accepted.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "console/line_items.h"
#include "fuzz_support.h"

namespace {

using velmora::ItemKind;
using velmora::LineVerdict;
using velmora::fuzz::Require;
using velmora::fuzz::Shown;

std::vector<ItemKind> KindsFrom(std::uint8_t selector) {
  std::vector<ItemKind> kinds;
  const int count = 1 + (selector & 3);
  for (int i = 0; i < count; ++i) kinds.push_back((selector >> (2 + i)) & 1 ? ItemKind::Text : ItemKind::Number);
  return kinds;
}

// A text item that reads back as itself, commas and outer blanks included.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<ItemKind> kinds = KindsFrom(data[0]);
  const std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);
  const velmora::LineSplit split = velmora::SplitLineItems(line, kinds);
  if (split.Verdict != LineVerdict::Accepted) {
    Require(split.Items.empty(), "a refused line gave items: " + Shown(line));
    return 0;
  }
  Require(split.Items.size() == kinds.size(), "wrong number of items for " + Shown(line));
  std::string again;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const velmora::LineItem& item = split.Items[i];
    Require(item.Kind == kinds[i], "wrong kind of item for " + Shown(line));
    if (item.Kind == ItemKind::Number) {
      Require(std::isfinite(item.Number), "number not finite for " + Shown(line));
      char number[64];
      std::snprintf(number, sizeof number, "%.9g", static_cast<double>(item.Number));
      again += number;
    } else {
      Require(line.find(item.Text) != std::string::npos, "text not from the line " + Shown(line));
      again += Quoted(item.Text);
    }
    if (i + 1 < kinds.size()) again += ',';
  }
  // A text with a quote inside (it came unquoted) cannot be quoted again.
  bool quotable = true;
  for (const velmora::LineItem& item : split.Items) {
    if (item.Kind == ItemKind::Text && item.Text.find('"') != std::string::npos) quotable = false;
  }
  if (!quotable) return 0;
  const velmora::LineSplit second = velmora::SplitLineItems(again, kinds);
  Require(second.Verdict == LineVerdict::Accepted, "the items rebuilt do not split: " + Shown(again));
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    Require(second.Items[i].Number == split.Items[i].Number && second.Items[i].Text == split.Items[i].Text,
            "rebuilt items differ: " + Shown(line) + " then " + Shown(again));
  }
  return 0;
}
