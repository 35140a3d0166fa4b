// The key decoder where its inputs run out: a value that names no key, and
// sequences that reach it in pieces.
#include <gtest/gtest.h>

#include "terminal/key_decoder.h"

namespace velmora {
namespace {

TEST(KeyDecoderEdges, AValueThatNamesNoKeyGivesNoKey) {
  const auto past_the_last = static_cast<NamedKey>(static_cast<int>(NamedKey::BackTab) + 1);
  EXPECT_EQ(PcKeyFor(past_the_last), Key{});
  EXPECT_EQ(PcKeyFor(static_cast<NamedKey>(-1), kCtrl), Key{});
  EXPECT_EQ(PcKeyFor(NamedKey::BackTab), keys::Extended(15));
}

}  // namespace
}  // namespace velmora
