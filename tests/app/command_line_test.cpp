#include "app/command_line.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, NoArgumentsRunsTheProgram) {
  EXPECT_EQ(ParseCommandLine({}, "1.0.0").action, Action::Run);
  EXPECT_EQ(ParseCommandLine({"--"}, "1.0.0").action, Action::Run);
}

TEST(CommandLine, HelpAndVersionInTheGnuForm) {
  CommandLine help = ParseCommandLine({"--help"}, "1.0.0");
  EXPECT_EQ(help.action, Action::Help);
  EXPECT_TRUE(help.text.starts_with("Usage: velmora [OPTION]\n"));
  EXPECT_NE(help.text.find("      --version  output version information and exit\n"), std::string::npos);
  EXPECT_EQ(ParseCommandLine({"--version"}, "1.2.3").text, "velmora (VELMORA) 1.2.3\n");
  EXPECT_EQ(ParseCommandLine({"--version", "--help"}, "1").action, Action::Version);
}

TEST(CommandLine, AnythingElseIsOneLineOfError) {
  struct Case { std::vector<std::string> args; std::string line; };
  const Case cases[] = {
      {{"--helpme"}, "velmora: unrecognized option '--helpme' (try 'velmora --help')"},
      {{"-h"}, "velmora: unrecognized option '-h' (try 'velmora --help')"},
      {{"DATA"}, "velmora: unexpected argument 'DATA' (try 'velmora --help')"},
      {{"-"}, "velmora: unexpected argument '-' (try 'velmora --help')"},
      {{"--", "--help"}, "velmora: unexpected argument '--help' (try 'velmora --help')"},
      {{"--help", "x"}, "velmora: unexpected argument 'x' (try 'velmora --help')"},
      {{"\x1b[2J"}, "velmora: unexpected argument '\\x1B[2J' (try 'velmora --help')"},
  };
  for (const Case& c : cases) {
    CommandLine result = ParseCommandLine(c.args, "1.0.0");
    EXPECT_EQ(result.action, Action::Error) << c.line;
    EXPECT_EQ(result.text, c.line);
  }
}

}  // namespace
}  // namespace velmora
