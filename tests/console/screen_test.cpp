#include "console/screen.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Screen, EightyCharactersThenLineEndMoveDownOnce) {
  Screen s;
  s.cursor = {10, 1};
  for (int i = 0; i < 80; ++i) WriteChar(s, 'x');
  EXPECT_EQ(s.cursor, (Pos{10, 81}));
  MakeLineEnd(s);
  EXPECT_EQ(s.cursor, (Pos{11, 1}));
}

}  // namespace
}  // namespace velmora
