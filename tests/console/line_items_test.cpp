/*
 * Checks how one typed line is split into the items a prompt asks for, given the kinds expected in
 * order. Each test is a table of lines whose rows go through ExpectSplit, which compares the
 * verdict first and then, for an accepted line, the items by kind. A line is taken whole or not at
 * all: a refused or overflowing one must bring back no items.
 */
#include "console/line_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

constexpr ItemKind N = ItemKind::Number;
constexpr ItemKind T = ItemKind::Text;

// Numbers and Texts stay empty in a row whose verdict is not Accepted, since ExpectSplit does not
// look at them there.
struct SplitCase {
  std::vector<ItemKind> Kinds;
  const char* Line;
  LineVerdict Verdict;
  std::vector<float> Numbers;      // the number items, in order
  std::vector<std::string> Texts;  // the text items, in order
};

void ExpectSplit(const SplitCase& c) {
  const LineSplit split = SplitLineItems(c.Line, c.Kinds);
  // ASSERT leaves only this helper, so a failing row does not stop the rows after it.
  ASSERT_EQ(split.Verdict, c.Verdict) << '"' << c.Line << '"';
  if (c.Verdict != LineVerdict::Accepted) {
    EXPECT_TRUE(split.Items.empty());
    return;
  }
  // The loop below indexes Kinds by the position in Items, so the two sizes must agree before it
  // runs.
  ASSERT_EQ(split.Items.size(), c.Kinds.size());
  std::vector<float> numbers;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < split.Items.size(); ++i) {
    EXPECT_EQ(split.Items[i].Kind, c.Kinds[i]);
    if (split.Items[i].Kind == N) numbers.push_back(split.Items[i].Number);
    else texts.push_back(split.Items[i].Text);
  }
  EXPECT_EQ(numbers, c.Numbers) << '"' << c.Line << '"';
  EXPECT_EQ(texts, c.Texts) << '"' << c.Line << '"';
}

constexpr LineVerdict Ok = LineVerdict::Accepted;
constexpr LineVerdict Redo = LineVerdict::Refused;
constexpr LineVerdict Overflow = LineVerdict::Overflow;

TEST(SplitLineItems, OneNumber) {
  // The number has to fill the line: blanks inside it are skipped ("1 2" is 12), but any other
  // leftover refuses the line. D works as E does, and & without a letter means octal, so "&10" is
  // 8 and "&9" is refused. Too small a value falls to 0 without complaint.
  const SplitCase cases[] = {
      {{N}, "", Ok, {0}, {}},
      {{N}, " 7 ", Ok, {7}, {}},
      {{N}, "-12.5", Ok, {-12.5f}, {}},
      {{N}, "1 2", Ok, {12}, {}},
      {{N}, "1D2", Ok, {100}, {}},
      {{N}, "&H10", Ok, {16}, {}},
      {{N}, "&o10", Ok, {8}, {}},
      {{N}, "&10", Ok, {8}, {}},
      {{N}, "1E", Ok, {1}, {}},
      {{N}, "12abc", Redo, {}, {}},
      {{N}, "abc", Redo, {}, {}},
      {{N}, "1,2", Redo, {}, {}},
      {{N}, "5x", Redo, {}, {}},
      {{N}, "&H1G", Redo, {}, {}},
      {{N}, "&9", Redo, {}, {}},
      {{N}, "1E39", Overflow, {}, {}},
      {{N}, "-1D39", Overflow, {}, {}},
      {{N}, "1E-50", Ok, {0}, {}},
  };
  for (const auto& c : cases) ExpectSplit(c);
}

TEST(SplitLineItems, TwoNumbers) {
  // An item left empty beside a comma counts as 0, but the comma itself must be there: ",30" gives
  // 0 and 30, while an empty line is refused.
  const SplitCase cases[] = {
      {{N, N}, "5,30", Ok, {5, 30}, {}},
      {{N, N}, " 5 , 30 ", Ok, {5, 30}, {}},
      {{N, N}, ",30", Ok, {0, 30}, {}},
      {{N, N}, "5,", Ok, {5, 0}, {}},
      {{N, N}, "1 2,3", Ok, {12, 3}, {}},
      {{N, N}, "25,40", Ok, {25, 40}, {}},
      {{N, N}, "5", Redo, {}, {}},
      {{N, N}, "", Redo, {}, {}},
      {{N, N}, "5,30,1", Redo, {}, {}},
      {{N, N}, "5;30", Redo, {}, {}},
      {{N, N}, "5,3x", Redo, {}, {}},
      {{N, N}, "abc", Redo, {}, {}},
      // Left to right: the first fault decides what the user is told.
      {{N, N}, "5,1E39", Overflow, {}, {}},
      {{N, N}, "5x,1E39", Redo, {}, {}},
      {{N, N}, "1E39,5x", Overflow, {}, {}},
  };
  for (const auto& c : cases) ExpectSplit(c);
}

TEST(SplitLineItems, OneText) {
  // Quotes count only when they open the item; they then protect commas and outer blanks, and
  // nothing but blanks may follow the closing one. In say "hi" they are plain characters.
  const SplitCase cases[] = {
      {{T}, "", Ok, {}, {""}},
      {{T}, "  Board One  ", Ok, {}, {"Board One"}},
      {{T}, "\tTab", Ok, {}, {"Tab"}},
      {{T}, "A,B", Redo, {}, {}},
      {{T}, "\"A,B\"", Ok, {}, {"A,B"}},
      {{T}, "  \" padded \"  ", Ok, {}, {" padded "}},
      {{T}, "\"no end, at all", Ok, {}, {"no end, at all"}},
      {{T}, "\"A\"B", Redo, {}, {}},
      {{T}, "say \"hi\"", Ok, {}, {"say \"hi\""}},
      {{T}, "\"\"", Ok, {}, {""}},
  };
  for (const auto& c : cases) ExpectSplit(c);
}

TEST(SplitLineItems, TwoTexts) {
  const SplitCase cases[] = {
      {{T, T}, "J,1993", Ok, {}, {"J", "1993"}},
      {{T, T}, "au , 1993", Ok, {}, {"au", "1993"}},
      {{T, T}, "\"a,b\" , c", Ok, {}, {"a,b", "c"}},
      {{T, T}, ",", Ok, {}, {"", ""}},
      {{T, T}, "J", Redo, {}, {}},
      {{T, T}, "J,1993,X", Redo, {}, {}},
  };
  for (const auto& c : cases) ExpectSplit(c);
}

TEST(SplitLineItems, MixedKinds) {
  // A good first item does not save the line: "Board,abc" is refused as a whole.
  const SplitCase cases[] = {
      {{T, N}, "Board,12.5", Ok, {12.5f}, {"Board"}},
      {{N, T}, "3, x y ", Ok, {3}, {"x y"}},
      {{T, N}, "Board,abc", Redo, {}, {}},
  };
  for (const auto& c : cases) ExpectSplit(c);
}

}  // namespace
}  // namespace velmora
