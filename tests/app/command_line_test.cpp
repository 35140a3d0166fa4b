/*
 * Feeds argument lists to ParseCommandLine and checks the CommandLine it returns: the action
 * asked, the command with its operands and options, the folders of -C, and the text and status of
 * an error. The larger tests walk a table, where a row holds the arguments and the fields expected
 * from them, so a new form needs only a new row. The second argument of the parser is the version,
 * which the --version text must show.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Action = CommandLine::Action;

// A lone "--" only ends the options; with nothing after it the line asks for the same as an empty
// one.
TEST(CommandLine, NoArgumentsRunsTheProgram) {
  EXPECT_EQ(ParseCommandLine({}, "1.0.0").Asked, Action::Run);
  EXPECT_EQ(ParseCommandLine({"--"}, "1.0.0").Asked, Action::Run);
}

TEST(CommandLine, HelpAndVersionInTheGnuForm) {
  CommandLine help = ParseCommandLine({"--help"}, "1.0.0");
  EXPECT_EQ(help.Asked, Action::Help);
  EXPECT_TRUE(help.Text.starts_with("Usage: velmora [-C DIR] [OPTION]\n"));
  // The short form is held to the long one's whole text, so the two cannot drift apart.
  EXPECT_EQ(ParseCommandLine({"-h"}, "1.0.0").Text, help.Text);
  EXPECT_NE(help.Text.find("      --version  output version information and exit\n"), std::string::npos);
  EXPECT_EQ(ParseCommandLine({"--version"}, "1.2.3").Text, "velmora (VELMORA) 1.2.3\n");
  // With both options given the first one decides.
  EXPECT_EQ(ParseCommandLine({"--version", "--help"}, "1").Asked, Action::Version);
}


// "--" may stand before the command's name or after it. What follows is no option even with a
// leading dash, and the "--" itself is not kept among the operands.
TEST(CommandLine, CommandsTakeTheirOperands) {
  struct Case {
    std::vector<std::string> Args;
    CliCommand Command;
    std::vector<std::string> Operands;
  };
  // The parser counts operands but does not judge them: "-1:00" and "1,0" come through as typed,
  // though the usage asks for MM:SS.
  const Case cases[] = {
      {{"log", "DRAGON", "5", "25:40"}, CliCommand::Log, {"DRAGON", "5", "25:40"}},
      {{"log", "--", "DRAGON", "5", "-1:00"}, CliCommand::Log, {"DRAGON", "5", "-1:00"}},
      {{"--", "log", "-X-", "5", "1,0"}, CliCommand::Log, {"-X-", "5", "1,0"}},
      {{"chart", "DRAGON"}, CliCommand::Chart, {"DRAGON"}},
      {{"list"}, CliCommand::List, {}},
  };
  for (const Case& c : cases) {
    CommandLine result = ParseCommandLine(c.Args, "1.0.0");
    EXPECT_EQ(result.Asked, Action::Command) << c.Args[0];
    EXPECT_EQ(result.Command, c.Command);
    EXPECT_EQ(result.Operands, c.Operands);
  }
  // Help asked after a command's name wins over the command; it is not taken for an operand that
  // list would refuse.
  EXPECT_EQ(ParseCommandLine({"list", "--help"}, "1").Asked, Action::Help);
}


// Options come after the command's name, each only for the commands that
// take it, with its value after it or after "=".
TEST(CommandLine, CommandsTakeTheirOwnOptions) {
  // Month and Output can be absent, which differs from any given value. Format has no such state:
  // Csv is expected even for commands that take no --format, such as history and plot.
  struct Case {
    std::vector<std::string> Args;
    CliCommand Command;
    std::vector<std::string> Operands;
    std::optional<std::string> Month;
    ExportFormat Format;
    std::optional<std::string> Output;
  };
  // A repeated option keeps its last value: json and then csv gives Csv. The argument after an
  // option is its value whatever it looks like, so "-5-Sept" is a month and "-" an output path.
  // Month values stay unchecked text, as "1994-01.2" shows. After "--" even "-o" is an operand,
  // here the name to plot.
  const Case cases[] = {
      {{"history"}, CliCommand::History, {}, {}, ExportFormat::Csv, {}},
      {{"export"}, CliCommand::Export, {}, {}, ExportFormat::Csv, {}},
      {{"export", "--format", "json"}, CliCommand::Export, {}, {}, ExportFormat::Json, {}},
      {{"export", "--format=json", "--month", "1994-01", "--format", "csv"}, CliCommand::Export, {}, "1994-01",
       ExportFormat::Csv, {}},
      {{"list", "--month=1994-01.2"}, CliCommand::List, {}, "1994-01.2", ExportFormat::Csv, {}},
      {{"chart", "--month", "1994-01", "DRAGON"}, CliCommand::Chart, {"DRAGON"}, "1994-01", ExportFormat::Csv, {}},
      {{"plot", "DRAGON", "-o", "out.svg"}, CliCommand::Plot, {"DRAGON"}, {}, ExportFormat::Csv, "out.svg"},
      {{"plot", "-o", "-", "DRAGON", "--month", "-5-Sept"}, CliCommand::Plot, {"DRAGON"}, "-5-Sept",
       ExportFormat::Csv, "-"},
      {{"plot", "--", "-o"}, CliCommand::Plot, {"-o"}, {}, ExportFormat::Csv, {}},
  };
  for (const Case& c : cases) {
    // Names the failing row by its first two arguments; the row for history has only one, hence
    // the size test.
    SCOPED_TRACE(c.Args.size() > 1 ? c.Args[0] + " " + c.Args[1] : c.Args[0]);
    const CommandLine result = ParseCommandLine(c.Args, "1.0.0");
    // Ends the test at a line that did not parse, showing its error, since the fields below would
    // then say nothing useful.
    ASSERT_EQ(result.Asked, Action::Command) << result.Text;
    EXPECT_EQ(result.Command, c.Command);
    EXPECT_EQ(result.Operands, c.Operands);
    EXPECT_EQ(result.Options.Month, c.Month);
    EXPECT_EQ(result.Options.Format, c.Format);
    EXPECT_EQ(result.Options.OutputPath, c.Output);
  }
}


// -C as git takes it: before the command, each one relative to the folder
// before it, an empty one changing nothing.
TEST(CommandLine, FoldersBeforeTheCommand) {
  struct Case {
    std::vector<std::string> Args;
    std::vector<std::string> Folders;
    std::string DataFolder;
  };
  // Folders keeps a path for each -C, joined to the one before, and DataFolder is the last of
  // them, or "." without any. Paths are joined as text and not tidied: "a", "b/c" and ".." end as
  // "a/b/c/..". An absolute path such as "/srv/bbs" replaces what came before it.
  const Case cases[] = {
      {{"list"}, {}, "."},
      {{"-C", "bbs", "list"}, {"bbs"}, "bbs"},
      {{"-Cbbs", "list"}, {"bbs"}, "bbs"},
      {{"-C", "a", "-C", "b/c", "-C", "..", "list"}, {"a", "a/b/c", "a/b/c/.."}, "a/b/c/.."},
      {{"-C", "a", "-C", "/srv/bbs", "list"}, {"a", "/srv/bbs"}, "/srv/bbs"},
      {{"-C", "", "list"}, {"."}, "."},
      {{"-C", "bbs"}, {"bbs"}, "bbs"},  // the screens
  };
  for (const Case& c : cases) {
    const CommandLine result = ParseCommandLine(c.Args, "1");
    // Only an error is ruled out here, because the last row names no command and so does not ask
    // for Action::Command.
    EXPECT_NE(result.Asked, Action::Error) << result.Text;
    EXPECT_EQ(result.Folders, c.Folders);
    EXPECT_EQ(result.DataFolder(), c.DataFolder);
  }
  EXPECT_EQ(ParseCommandLine({"-C", "bbs"}, "1").Asked, Action::Run);
}

// The operands of call come out in a fixed order, whatever the order typed: the name, the day,
// then the command's words. "--day=9 DRAGON" and "DRAGON --day 9" both begin with DRAGON and 9.
// The day keeps its place when none is given, so the command starts at the third operand in every
// row.
TEST(CommandLine, CallTakesANameADayAndACommandThatKeepsItsOptions) {
  struct Case {
    std::vector<std::string> Args;
    std::vector<std::string> Operands;
  };
  // Only the first "--" after the name is the separator. Past it nothing is read as an option of
  // VELMORA: "--help", a second "--" and "-C" all go to the command. A "--" before call is a
  // different one and does not use the separator up.
  const Case cases[] = {
      {{"call", "DRAGON", "--", "telnet", "bbs.example.org"}, {"DRAGON", "", "telnet", "bbs.example.org"}},
      {{"call", "DRAGON", "--day", "9", "--", "ssh", "-p", "2222", "bbs@example.org"},
       {"DRAGON", "9", "ssh", "-p", "2222", "bbs@example.org"}},
      {{"call", "--day=9", "DRAGON", "--", "sleep", "2"}, {"DRAGON", "9", "sleep", "2"}},
      {{"-C", "bbs", "call", "DRAGON", "--", "cmd", "--help", "--", "-C"}, {"DRAGON", "", "cmd", "--help", "--", "-C"}},
      {{"--", "call", "DRAGON", "--", "x"}, {"DRAGON", "", "x"}},
  };
  for (const Case& c : cases) {
    const CommandLine result = ParseCommandLine(c.Args, "1");
    EXPECT_EQ(result.Asked, Action::Command) << result.Text;
    EXPECT_EQ(result.Command, CliCommand::Call);
    EXPECT_EQ(result.Operands, c.Operands);
  }
  EXPECT_EQ(ParseCommandLine({"call", "--help"}, "1").Asked, Action::Help);
  // Before the separator -h is VELMORA's own, even on a line that is otherwise a complete call.
  EXPECT_EQ(ParseCommandLine({"call", "-h", "DRAGON", "--", "x"}, "1").Asked, Action::Help);
}

// Any other command line is one line of error. The errors of `call` end
// with 125, so that they cannot be taken for its command's status; every
// other one with 2.
TEST(CommandLine, AnythingElseIsOneLineOfErrorWithItsStatus) {
  struct Case {
    std::vector<std::string> Args;
    std::string Line;
    // Rows that leave the status out expect 2, so each row about call has to give 125 itself.
    int Status = 2;
  };
  // One line answers every wrong shape of call: no name, no separator, nothing after the
  // separator, or a separator where the name should be.
  const std::string call_form = "velmora: 'call' takes NAME [--day DAY] -- COMMAND [ARG...] (try 'velmora --help')";
  // Names must match whole and in case, so "--helpme", "--months", "LOG" and "CSV" are refused,
  // and "-hx" is not split into -h and x. An argument is quoted with its control bytes escaped:
  // the byte 1B is shown as the four characters \x1B. The "--bogus" row expects 125 although the
  // bad option stands before call, so the status cannot be settled from the first bad argument
  // alone.
  const Case cases[] = {
      // Options and arguments of no command.
      {{"--helpme"}, "velmora: unrecognized option '--helpme' (try 'velmora --help')"},
      {{"-hx"}, "velmora: unrecognized option '-hx' (try 'velmora --help')"},
      {{"DATA"}, "velmora: unexpected argument 'DATA' (try 'velmora --help')"},
      {{"-"}, "velmora: unexpected argument '-' (try 'velmora --help')"},
      {{"--", "--help"}, "velmora: unexpected argument '--help' (try 'velmora --help')"},
      {{"--help", "x"}, "velmora: unexpected argument 'x' (try 'velmora --help')"},
      {{"\x1b[2J"}, "velmora: unexpected argument '\\x1B[2J' (try 'velmora --help')"},
      // Commands with the wrong operands.
      {{"log", "DRAGON", "5"}, "velmora: 'log' takes NAME DAY MM:SS (try 'velmora --help')"},
      {{"log", "DRAGON", "5", "1:00", "x"}, "velmora: 'log' takes NAME DAY MM:SS (try 'velmora --help')"},
      {{"chart"}, "velmora: 'chart' takes NAME (try 'velmora --help')"},
      {{"list", "x"}, "velmora: 'list' takes no arguments (try 'velmora --help')"},
      {{"log", "DRAGON", "5", "-1:00"}, "velmora: unrecognized option '-1:00' (try 'velmora --help')"},
      {{"LOG"}, "velmora: unexpected argument 'LOG' (try 'velmora --help')"},
      // Options out of place or without their value.
      {{"log", "--month", "1994-01", "D", "1", "1:00"}, "velmora: unrecognized option '--month' (try 'velmora --help')"},
      {{"history", "--month", "1994-01"}, "velmora: unrecognized option '--month' (try 'velmora --help')"},
      {{"list", "--format", "csv"}, "velmora: unrecognized option '--format' (try 'velmora --help')"},
      {{"chart", "DRAGON", "-o", "x"}, "velmora: unrecognized option '-o' (try 'velmora --help')"},
      {{"--month", "1994-01", "list"}, "velmora: unrecognized option '--month' (try 'velmora --help')"},
      {{"export", "--months", "x"}, "velmora: unrecognized option '--months' (try 'velmora --help')"},
      {{"export", "--format", "xml"}, "velmora: '--format' takes csv or json (try 'velmora --help')"},
      {{"export", "--format", "CSV"}, "velmora: '--format' takes csv or json (try 'velmora --help')"},
      {{"export", "--month"}, "velmora: '--month' takes YYYY-MM (try 'velmora --help')"},
      {{"export", "--month="}, "velmora: '--month' takes YYYY-MM (try 'velmora --help')"},
      {{"plot", "DRAGON", "-o"}, "velmora: '-o' takes FILE (try 'velmora --help')"},
      {{"plot"}, "velmora: 'plot' takes NAME (try 'velmora --help')"},
      {{"export", "x"}, "velmora: 'export' takes no arguments (try 'velmora --help')"},
      // `call`, and -C after the command.
      {{"call"}, call_form, 125},
      {{"call", "DRAGON"}, call_form, 125},
      {{"call", "DRAGON", "--"}, call_form, 125},
      {{"call", "DRAGON", "telnet"}, call_form, 125},
      {{"call", "--", "telnet"}, call_form, 125},
      {{"call", "DRAGON", "--day"}, "velmora: option '--day' needs a day of the month (try 'velmora --help')", 125},
      {{"call", "DRAGON", "--day=", "--", "x"}, "velmora: option '--day' needs a day of the month (try 'velmora --help')",
       125},
      {{"call", "DRAGON", "--day", "1", "--day", "2", "--", "x"},
       "velmora: option '--day' is given twice (try 'velmora --help')", 125},
      {{"call", "DRAGON", "-x", "--", "x"}, "velmora: unrecognized option '-x' (try 'velmora --help')", 125},
      {{"-C", "bbs", "call", "-C", "x", "--", "x"}, "velmora: '-C DIR' goes before the command (try 'velmora --help')",
       125},
      {{"--bogus", "call", "X", "--", "x"}, "velmora: unrecognized option '--bogus' (try 'velmora --help')", 125},
      {{"list", "-C", "bbs"}, "velmora: '-C DIR' goes before the command (try 'velmora --help')"},
      {{"-C"}, "velmora: option '-C' needs a folder (try 'velmora --help')"},
      {{"log", "-C", "bbs", "DRAGON", "1", "1:00"}, "velmora: '-C DIR' goes before the command (try 'velmora --help')"},
  };
  for (const Case& c : cases) {
    const CommandLine result = ParseCommandLine(c.Args, "1.0.0");
    EXPECT_EQ(result.Asked, Action::Error) << c.Line;
    EXPECT_EQ(result.Text, c.Line);
    EXPECT_EQ(result.ErrorStatus, c.Status) << c.Line;
  }
  // A line that parses carries a status too, chosen by its command, and a -C before call does not
  // change it.
  EXPECT_EQ(ParseCommandLine({"list"}, "1").ErrorStatus, 2);
  EXPECT_EQ(ParseCommandLine({"-C", "d", "call", "X", "--", "x"}, "1").ErrorStatus, 125);
}

// The usage names every form of the command line and the options.
TEST(CommandLine, HelpShowsEveryCommandAndOption) {
  const std::string help = ParseCommandLine({"--help"}, "1").Text;
  // The line break at the end of a form pins the end of that usage line: an option added to
  // history would fail the match. The last two entries end in a blank instead, as a description
  // follows the option on the same line. The order of the forms is not checked.
  for (const char* form : {"velmora [-C DIR] log [--add] NAME DAY MM:SS\n", "velmora [-C DIR] chart NAME [--month YYYY-MM]\n",
                           "velmora [-C DIR] list [--month YYYY-MM]\n",
                           "velmora [-C DIR] call NAME [--day DAY] -- COMMAND [ARG...]\n",
                           "velmora [-C DIR] history\n", "velmora [-C DIR] export [--month YYYY-MM] [--format csv|json]\n",
                           "velmora [-C DIR] plot NAME [--month YYYY-MM] [-o FILE]\n", "  --month YYYY-MM ", "  -o FILE "}) {
    EXPECT_NE(help.find(form), std::string::npos) << form;
  }
}

}  // namespace
}  // namespace velmora
