// Options that carry no value: `log --add`.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace velmora {
namespace {

TEST(CommandLineFlags, LogAddIsAFlagOfLogAlone) {
  // The flag may stand before the operands or among them. In the last row "--" ends the options
  // after it, so "-X" counts as an operand and there are still three.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"log", "--add", "DRAGON", "3", "0:02"}, {"log", "DRAGON", "3", "--add", "0:02"},
        {"-C", "bbs", "log", "--add", "--", "-X", "3", "0:02"}}) {
    const CommandLine result = ParseCommandLine(args, "1");
    ASSERT_EQ(result.Asked, CommandLine::Action::Command) << result.Text;
    EXPECT_TRUE(result.Options.Add);
    EXPECT_EQ(result.Operands.size(), 3u);
  }
  EXPECT_FALSE(ParseCommandLine({"log", "DRAGON", "3", "0:02"}, "1").Options.Add);
  // The two refusals differ: log knows the option but not a value for it, while list does not know
  // the option at all.
  EXPECT_EQ(ParseCommandLine({"log", "--add=1", "DRAGON", "3", "0:02"}, "1").Text,
            "velmora: option takes no value: '--add=1' (try 'velmora --help')");
  EXPECT_EQ(ParseCommandLine({"list", "--add"}, "1").Text, "velmora: unrecognized option '--add' (try 'velmora --help')");
  EXPECT_NE(ParseCommandLine({"--help"}, "1").Text.find("velmora [-C DIR] log [--add] NAME DAY MM:SS\n"),
            std::string::npos);
}

}  // namespace
}  // namespace velmora
