#include "store/file_names.h"

#include <gtest/gtest.h>

#include <optional>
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

TEST(FileNames, ARecordFileIsNamedInUtf8AndAPcNamedOneIsFoundByItsRawBytes) {
  struct Case {
    std::string Bbs;  // PC bytes, as the roster holds it
    std::string File;
    std::optional<std::string> PcFile;
  };
  const std::vector<Case> cases = {
      {"ALPHA", "ALPHA", std::nullopt},
      {"CAF\x90", "CAF\xc3\x89", "CAF\x90"},              // CAFÉ
      {"\xb0\xb1", "\xe2\x96\x91\xe2\x96\x92", "\xb0\xb1"},  // two shaded blocks
      // "├ë" in PC bytes reads as the UTF-8 of "É": a file of those bytes may be
      // the record file of a BBS named "É", so it is never taken for this one.
      {"\xc3\x89", "\xe2\x94\x9c\xc3\xab", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordFileName(c.Bbs), c.File) << c.Bbs;
    EXPECT_EQ(PcRecordFileName(c.Bbs), c.PcFile) << c.Bbs;
  }
}

}  // namespace
}  // namespace velmora
