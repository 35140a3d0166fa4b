#include "store/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(FileNames, PlainNamesOfTheFolderOnly) {
  struct Case {
    std::string Name;
    bool Plain;
  };
  const std::vector<Case> cases = {
      {"ALPHA", true},           {"my board", true},      {"a\\b", true},  {"DATA", true},
      {std::string(255, 'x'), true},
      {std::string(256, 'x'), false}, {"", false},        {".", false},    {"..", false},
      {".velmora-save.tmp", false},   {"a/b", false},     {"/", false},    {std::string("a\0b", 3), false},
      {"tab\there", false},          {"del\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.Name), c.Plain) << c.Name;
}

}  // namespace
}  // namespace velmora
