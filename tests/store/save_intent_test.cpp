/*
 * Checks the text that records the planned renames of a save: IntentText writes it and ParseIntent
 * reads it back. It has a heading line, a line for each rename with the temporary name and its
 * target, and an END line that holds the number of renames and must match the lines above it.
 * Parsing is all or nothing, so a problem comes with an empty list.
 */
#include "store/save_intent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// MY BOARD has a blank in it, so the blank that ends the temporary name must be the only one that
// splits the line.
const std::vector<PlannedRename> kRenames = {
    {".velmora-5f0c2a9e7d31b846.tmp", "ALPHA"},
    {".velmora-09b1e4c3a8d27f65.tmp", "MY BOARD"},
    {".velmora-0000000000000000.tmp", "DATA"},
};

TEST(SaveIntent, ReadsBackWhatItWrites) {
  const std::string text = IntentText(kRenames);
  EXPECT_TRUE(text.starts_with("VELMORA SAVE 1\n.velmora-5f0c2a9e7d31b846.tmp ALPHA\n")) << text;
  EXPECT_TRUE(text.find("\nEND 3 ") != std::string::npos) << text;
  const ParsedIntent parsed = ParseIntent(text);
  EXPECT_EQ(parsed.Problem, std::nullopt);
  EXPECT_EQ(parsed.Renames, kRenames);
}

// Whatever is wrong, nothing of the intent is taken: no renames come back.
TEST(SaveIntent, ADamagedIntentIsRefusedWhole) {
  const std::string good = IntentText(kRenames);
  // Changes the first match in a copy of the good text. The text to replace must occur in it,
  // since replace() throws when given the position npos.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string second_line_changed = replaced("ALPHA", "ALPHB");
  struct Case {
    std::string Text;
    std::string Problem;
  };
  // Losing just the final line feed counts as cut short, while a cut right before END leaves whole
  // lines and so reports the END line instead.
  const std::vector<Case> cases = {
      {"", "it does not begin as one"},
      {good.substr(0, good.size() / 2), "its last line is cut short"},
      {good.substr(0, good.size() - 1), "its last line is cut short"},
      {good.substr(0, good.rfind("END")), "its END line is missing"},
      {replaced("VELMORA SAVE 1", "VELMORA SAVE 2"), "it does not begin as one"},
      {second_line_changed, "its END line does not match what stands above it"},
      {replaced("END 3", "END 2"), "its END line does not match what stands above it"},
      {good + "more\n", "its END line is missing"},
  };
  for (const Case& c : cases) {
    const ParsedIntent parsed = ParseIntent(c.Text);
    EXPECT_EQ(parsed.Problem, c.Problem) << c.Text;
    EXPECT_TRUE(parsed.Renames.empty()) << c.Text;
  }
}

// Lines that were written with a good check sum but name what no save of
// the program would rename.
TEST(SaveIntent, AnIntentNamesOnlyTemporaryFilesAndPlainFilesOfTheFolder) {
  struct Case {
    std::vector<PlannedRename> Renames;
    std::string Problem;
  };
  const std::string temp = ".velmora-5f0c2a9e7d31b846.tmp";
  const std::vector<Case> cases = {
      {{{"ALPHA", "BRAVO"}}, "line 2 names no temporary file of a save"},
      {{{".velmora-5F0C2A9E7D31B846.tmp", "ALPHA"}}, "line 2 names no temporary file of a save"},
      {{{".velmora-save.tmp", "ALPHA"}}, "line 2 names no temporary file of a save"},
      {{{temp, "../outside"}}, "line 2 names no file of the folder"},
      {{{temp, ".velmora.lock"}}, "line 2 names no file of the folder"},
      {{{temp, ""}}, "line 2 names no file of the folder"},
      {{{temp, "A"}, {".velmora-09b1e4c3a8d27f65.tmp", "A"}}, "line 3 names a file a second time"},
      {{{temp, "A"}, {temp, "B"}}, "line 3 names a file a second time"},
  };
  for (const Case& c : cases) {
    const ParsedIntent parsed = ParseIntent(IntentText(c.Renames));
    EXPECT_EQ(parsed.Problem, c.Problem) << IntentText(c.Renames);
    EXPECT_TRUE(parsed.Renames.empty());
  }
}

TEST(SaveIntent, TemporaryNamesAreTheProgramsOwnAndNoBbsCanHaveOne) {
  // The number becomes sixteen lower-case hex digits with zeros in front, so 1 gives fifteen zeros
  // and a 1.
  EXPECT_EQ(TemporaryName(0x5f0c2a9e7d31b846ULL), ".velmora-5f0c2a9e7d31b846.tmp");
  EXPECT_EQ(TemporaryName(1), ".velmora-0000000000000001.tmp");
  for (const char* name : {".velmora-5f0c2a9e7d31b846.tmp", ".velmora-save.tmp"}) EXPECT_TRUE(IsTemporaryName(name));
  for (const char* name : {".velmora-save", ".velmora.lock", ".velmora-.tmp", "velmora-1.tmp", "DATA"}) {
    EXPECT_FALSE(IsTemporaryName(name)) << name;
  }
}

}  // namespace
}  // namespace velmora
