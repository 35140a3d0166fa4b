/*
 * Turns the argument list into one CommandLine that says what to run, print or report, and writes
 * nothing itself. ParseCommandLine hands the list to a Parser, which takes one argument at a time,
 * looks names up in constant tables and gives up at the first error; Finish then settles the
 * outcome. `call` leaves that loop early, since what follows its "--" belongs to another program.
 * The status for failures comes from a separate walk over the arguments, so it is right even when
 * parsing stopped early.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>

namespace velmora {
namespace {

constexpr std::string_view kProgramName = "velmora";

// Written by hand, not built from the tables below: a new command or option needs its row there
// and its text here.
constexpr std::string_view kHelp =
    "Usage: velmora [-C DIR] [OPTION]\n"
    "  or:  velmora [-C DIR] log [--add] NAME DAY MM:SS\n"
    "  or:  velmora [-C DIR] call NAME [--day DAY] -- COMMAND [ARG...]\n"
    "  or:  velmora [-C DIR] chart NAME [--month YYYY-MM]\n"
    "  or:  velmora [-C DIR] list [--month YYYY-MM]\n"
    "  or:  velmora [-C DIR] history\n"
    "  or:  velmora [-C DIR] export [--month YYYY-MM] [--format csv|json]\n"
    "  or:  velmora [-C DIR] plot NAME [--month YYYY-MM] [-o FILE]\n"
    "Keep each month's on-line time on dial-up BBSs within a money budget.\n"
    "Without a command, a full-screen program for a terminal of at least 80\n"
    "columns and 24 rows; its data files are kept in the folder it is started in\n"
    "(or DIR). The commands work on the same files without the screens:\n"
    "\n"
    "  log NAME DAY MM:SS  log a call of MM minutes and SS seconds (or MM,SS) on\n"
    "                      day DAY of the month for the BBS named NAME, as its\n"
    "                      chart would; whole minutes up to 9999, seconds 0 to 59;\n"
    "                      waits up to 5 seconds while velmora runs in the folder;\n"
    "                      with --add the time is added to the day's, as call adds\n"
    "  call NAME [--day DAY] -- COMMAND [ARG...]\n"
    "                      run COMMAND (telnet, ssh, a terminal program) on this\n"
    "                      terminal, time it and add the time to today's (or day\n"
    "                      DAY's) time of the BBS named NAME; exit status:\n"
    "                      COMMAND's, 125 if velmora fails, 126 if COMMAND cannot\n"
    "                      be run, 127 if it is not found\n"
    "  chart NAME          print the month chart of the BBS named NAME\n"
    "  list                print the month and each BBS's budgets, on-line total,\n"
    "                      what is left and the forecast for the month's end\n"
    "  history             list the months kept at \"Start new month\", with each\n"
    "                      BBS's on-line total\n"
    "  export              write every BBS's figures of every day, one row each\n"
    "  plot NAME           draw the month of the BBS named NAME as an SVG picture\n"
    "\n"
    "Options after a command:\n"
    "  --month YYYY-MM     chart, list, export, plot: a month kept in the history\n"
    "                      (its latest copy; YYYY-MM.N for one copy) instead of\n"
    "                      the current one\n"
    "  --format csv|json   export: CSV with a header row (the default) or JSON\n"
    "  -o FILE             plot: write the picture to FILE, not standard output\n"
    "\n"
    "Options before a command:\n"
    "  -C DIR         work in the folder DIR (before the command; each -C is\n"
    "                 taken relative to the one before)\n"
    "  -h, --help     display this help and exit\n"
    "      --version  output version information and exit\n";

constexpr std::string_view kCallForm = "NAME [--day DAY] -- COMMAND [ARG...]";

// The options a command may take after its name, each with its value.
enum CommandOption : unsigned {
  kNoOptions = 0,
  // Each option is one bit, so a command's row can hold a set of them: export's kMonthOption |
  // kFormatOption is 3, and Take tests it with &.
  kMonthOption = 1,
  kFormatOption = 2,
  kOutputOption = 4,
  kAddOption = 8,
};

struct CommandRow {
  std::string_view Name;
  CliCommand Command;
  std::string_view Operands;  // as the usage names them
  // Finish wants exactly this many operands. The 0 of `call` is not compared, as CallOperands
  // checks its own.
  std::size_t Count;
  unsigned Options = kNoOptions;
};

constexpr CommandRow kCommands[] = {
    {"log", CliCommand::Log, "NAME DAY MM:SS", 3, kAddOption},
    {"call", CliCommand::Call, kCallForm, 0},  // its own form: see CallOperands
    {"chart", CliCommand::Chart, "NAME", 1, kMonthOption},
    {"list", CliCommand::List, "no arguments", 0, kMonthOption},
    {"history", CliCommand::History, "no arguments", 0},
    {"export", CliCommand::Export, "no arguments", 0, kMonthOption | kFormatOption},
    {"plot", CliCommand::Plot, "NAME", 1, kMonthOption | kOutputOption},
};

// An empty Value makes the option a flag: Take then uses no following argument and refuses one
// joined with "=", and TakeOption lets the empty value pass.
struct OptionRow {
  std::string_view Name;
  CommandOption Option;
  std::string_view Value;  // as the usage names it; none for a flag
};

constexpr OptionRow kOptions[] = {
    {"--month", kMonthOption, "YYYY-MM"},
    {"--format", kFormatOption, "csv or json"},
    {"-o", kOutputOption, "FILE"},
    {"--add", kAddOption, ""},
};

struct FormatRow {
  std::string_view Name;
  ExportFormat Format;
};

constexpr FormatRow kFormats[] = {{"csv", ExportFormat::Csv}, {"json", ExportFormat::Json}};

// Only a whole name matches, so "cha" finds nothing. The row belongs to a constant table, so the
// pointer stays good.
const CommandRow* FindCommand(std::string_view name) {
  for (const CommandRow& row : kCommands) {
    if (row.Name == name) return &row;
  }
  return nullptr;
}

// A lone "-" is an operand, but "-5" is an option. "--" counts as one too, so callers must handle
// it in an earlier branch.
bool IsOption(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }
// Matches the joined form "-CDIR" as well. IsOption is also true for these, so this test has to
// come before it.
bool IsFolderOption(std::string_view arg) { return arg.starts_with("-C"); }

CommandLine WithText(CommandLine::Action action, std::string text) {
  CommandLine result;
  result.Asked = action;
  result.Text = std::move(text);
  return result;
}

CommandLine Failure(std::string text) {
  return WithText(CommandLine::Action::Error,
                  std::string(kProgramName) + ": " + std::move(text) + " (try 'velmora --help')");
}

CommandLine Refuse(std::string_view what, std::string_view arg) {
  return Failure(std::string(what) + " '" + Shown(arg) + "'");
}

// For chart the line reads: velmora: 'chart' takes NAME (try 'velmora --help').
CommandLine TakesOnly(const CommandRow& command) {
  std::string line = "'";
  line += command.Name;
  line += "' takes ";
  line += command.Operands;
  return Failure(line);
}

// The option `arg` names ("--month" or "--month=1994-01"), and the value
// it carries itself.
const OptionRow* FindOption(std::string_view arg, std::optional<std::string_view>& inline_value) {
  for (const OptionRow& row : kOptions) {
    if (arg == row.Name) return &row;
    // The "=" must follow the name directly: "--month=1994-01" carries 1994-01, while "--monthly"
    // matches nothing. Short options have no such form, so "-oFILE" is not found.
    if (row.Name.starts_with("--") && arg.starts_with(row.Name) && arg.size() > row.Name.size() &&
        arg[row.Name.size()] == '=') {
      inline_value = arg.substr(row.Name.size() + 1);
      return &row;
    }
  }
  return nullptr;
}

// Takes the option's value into `options`; an error line when it is no
// value the option takes.
std::optional<std::string> TakeOption(const OptionRow& option, std::string_view value, CommandOptions& options) {
  const std::string bad = std::string(kProgramName) + ": '" + std::string(option.Name) + "' takes " +
                          std::string(option.Value) + " (try 'velmora --help')";
  // Covers both "--month=" and a "--month" that ends the line, which Take passes on as an empty
  // value.
  if (value.empty() && !option.Value.empty()) return bad;
  switch (option.Option) {
    // The month is kept as typed, its form unchecked here. An option given twice keeps its last
    // value.
    case kMonthOption: options.Month = std::string(value); break;
    case kOutputOption: options.OutputPath = std::string(value); break;
    case kAddOption: options.Add = true; break;
    case kFormatOption: {
      const auto row = std::find_if(std::begin(kFormats), std::end(kFormats),
                                    [value](const FormatRow& r) { return r.Name == value; });
      if (row == std::end(kFormats)) return bad;
      options.Format = row->Format;
      break;
    }
    case kNoOptions: break;
  }
  return std::nullopt;
}

// -C DIR as git takes it: relative to the folder before; an empty DIR
// changes nothing.
std::string FolderAfter(const std::string& folder, const std::string& dir) {
  if (dir.empty()) return folder;
  // "-C a -C b" gives "a" and then "a/b"; a following "-C /tmp" starts afresh at "/tmp". From the
  // initial "." the name stands alone.
  if (dir.front() == '/' || folder == ".") return dir;
  return folder + "/" + dir;
}

// Whether the command line names `call`, whose failures must not look like
// its command's exit statuses.
bool NamesCall(const std::vector<std::string>& args) {
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (!options_ended && IsOption(arg)) {
      // A separate -C owns the next argument, which must not pass for the command: "-C call list"
      // names list, not call.
      if (arg == "-C") ++i;
    } else {
      return arg == "call";
    }
  }
  return false;
}

// What follows `call`: NAME and --day DAY in any order, then "--", then the
// command and its arguments, which are never read as options.
std::optional<CommandLine> CallOperands(const std::vector<std::string>& args, std::size_t from, CommandLine& result,
                                        std::vector<std::string>& operands) {
  // Never null, since kCommands has a row of this name.
  const CommandRow& call = *FindCommand("call");
  std::optional<std::string> name, day;
  std::vector<std::string> command;
  bool separated = false;
  for (std::size_t i = from; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // After the first "--" each argument is copied untouched, even another "--" or a "-C", so the
    // command gets its own options.
    if (separated) {
      command.push_back(arg);
    } else if (arg == "--") {
      separated = true;
    } else if (arg == "--day" || arg.starts_with("--day=")) {
      if (day) return Failure("option '--day' is given twice");
      if (arg == "--day" && i + 1 < args.size()) {
        day = args[++i];
      } else if (arg != "--day") {
        day = arg.substr(std::string_view("--day=").size());
      }
      // Catches a "--day" that ends the line as well as "--day=". Whether the text is a real day
      // is not checked here.
      if (!day || day->empty()) return Failure("option '--day' needs a day of the month");
    } else if (arg == "--help" || arg == "-h" || arg == "--version") {
      // An earlier --help or --version, even one before `call`, keeps its place. Reading goes on,
      // so a later error still wins.
      if (result.Asked == CommandLine::Action::Run) result.Asked = arg == "--version" ? CommandLine::Action::Version
                                                                                    : CommandLine::Action::Help;
    } else if (IsFolderOption(arg)) {
      return Failure("'-C DIR' goes before the command");
    } else if (IsOption(arg)) {
      return Refuse("unrecognized option", arg);
    } else if (name) {
      return TakesOnly(call);
    } else {
      name = arg;
    }
  }
  // Must precede the check for missing parts, so that "call --help" works without NAME or COMMAND.
  if (result.Asked != CommandLine::Action::Run) return std::nullopt;
  if (!name || command.empty()) return TakesOnly(call);
  // The day keeps its place even when not given, so the command is always the third operand: "call
  // ABC --day 5 -- ssh host" gives ABC, 5, ssh, host.
  operands = {*name, day.value_or("")};
  operands.insert(operands.end(), command.begin(), command.end());
  return std::nullopt;
}

}  // namespace

std::string Shown(std::string_view arg) {
  std::string shown;
  for (char c : arg) {
    // Where char is signed, bytes from 0x80 up would be negative, fall below 0x20 and be escaped,
    // which would spoil UTF-8 text.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      // ESC, 0x1B, becomes the four characters \x1B. A backslash in the argument stays as it is,
      // so the result is for reading, not for turning back.
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

namespace {

// The command line read one argument at a time: the options before the
// command, the command, then its operands and its own options.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : Args_(args) {}

  // The whole command line, or the error it holds.
  CommandLine Parse(std::string_view version) {
    for (std::size_t i = 0; i < Args_.size() && !Done_; ++i) {
      // An error drops what was gathered so far, including a --help already seen, because Finish
      // is not reached.
      if (std::optional<CommandLine> failed = Take(i)) return *failed;
    }
    return Finish(version);
  }

 private:
  // Takes the argument at `i` (and a value after it, moving `i` on).
  std::optional<CommandLine> Take(std::size_t& i) {
    const std::string& arg = Args_[i];
    std::optional<std::string_view> inline_value;
    // A command's options are known only after its name and before any "--", so in "--month
    // 1994-01 list" the first argument is refused as unrecognized.
    const OptionRow* option = Command_ && !OptionsEnded_ && IsOption(arg) ? FindOption(arg, inline_value) : nullptr;
    // An option from the table that this command does not take falls through to the branches
    // below: "list --format csv" ends as an unrecognized option.
    if (option && (Command_->Options & option->Option)) {
      if (option->Value.empty() && inline_value) return Refuse("option takes no value:", arg);
      const bool has_next = i + 1 < Args_.size() && !option->Value.empty();
      // A value after "=" comes first, then the next argument whatever it looks like. With
      // neither, the empty value is left for TakeOption to refuse.
      const std::string_view value = inline_value ? *inline_value : has_next ? std::string_view(Args_[++i]) : "";
      if (std::optional<std::string> error = TakeOption(*option, value, Options_)) {
        return WithText(CommandLine::Action::Error, *error);
      }
    } else if (!OptionsEnded_ && arg == "--") {
      // Later arguments count as command or operands even with a dash in front: "chart -- -X"
      // passes -X as NAME.
      OptionsEnded_ = true;
    } else if (!OptionsEnded_ && IsFolderOption(arg)) {
      return TakeFolder(i);
    } else if (!OptionsEnded_ && IsOption(arg)) {
      const bool help = arg == "--help" || arg == "-h";
      if (!help && arg != "--version") return Refuse("unrecognized option", arg);
      // The first of the two wins: "--version --help" gives the version.
      if (Parsed_.Asked == CommandLine::Action::Run) {
        Parsed_.Asked = help ? CommandLine::Action::Help : CommandLine::Action::Version;
      }
    } else if (Command_ == nullptr) {
      Command_ = FindCommand(arg);
      if (Command_ == nullptr) return Refuse("unexpected argument", arg);
      if (Command_->Command == CliCommand::Call) {
        Done_ = true;  // the rest is call's own
        return CallOperands(Args_, i + 1, Parsed_, Operands_);
      }
    } else {
      // Surplus operands are gathered too; Finish does the counting.
      Operands_.push_back(arg);
    }
    return std::nullopt;
  }

  std::optional<CommandLine> TakeFolder(std::size_t& i) {
    const std::string& arg = Args_[i];
    if (Command_ != nullptr) return Failure("'-C DIR' goes before the command");
    if (arg == "-C" && i + 1 == Args_.size()) return Failure("option '-C' needs a folder");
    // The separate form moves `i` on to the folder, the joined one drops the two characters of
    // "-C".
    Folder_ = FolderAfter(Folder_, arg == "-C" ? Args_[++i] : arg.substr(2));
    // Each step is kept, not just the last, so the caller can check the folders in turn and name
    // the one that fails.
    Parsed_.Folders.push_back(Folder_);
    return std::nullopt;
  }

  CommandLine Finish(std::string_view version) {
    if (Parsed_.Asked == CommandLine::Action::Help) Parsed_.Text = std::string(kHelp);
    if (Parsed_.Asked == CommandLine::Action::Version) Parsed_.Text = "velmora (VELMORA) " + std::string(version) + "\n";
    // Help and version leave before the operands are counted, so "chart --help" needs no NAME.
    // Without a command, Run stays, with any folders from -C.
    if (Parsed_.Asked != CommandLine::Action::Run || Command_ == nullptr) return Parsed_;
    if (Command_->Command != CliCommand::Call && Operands_.size() != Command_->Count) return TakesOnly(*Command_);
    Parsed_.Asked = CommandLine::Action::Command;
    Parsed_.Command = Command_->Command;
    // The moves empty the Parser's own members, so one Parser serves for one Parse.
    Parsed_.Operands = std::move(Operands_);
    Parsed_.Options = std::move(Options_);
    return Parsed_;
  }

  // A reference, not a copy: option values are views into these strings until TakeOption copies
  // them, so the list must outlive the Parser.
  const std::vector<std::string>& Args_;
  CommandLine Parsed_;
  bool OptionsEnded_ = false;
  bool Done_ = false;
  const CommandRow* Command_ = nullptr;
  std::vector<std::string> Operands_;
  CommandOptions Options_;
  std::string Folder_ = ".";
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view version) {
  CommandLine result = Parser(args).Parse(version);
  // The arguments are read again because the Parser may have stopped before the command: "--bad
  // call" still gets kCallFailedStatus.
  result.ErrorStatus = NamesCall(args) ? kCallFailedStatus : kUsageErrorStatus;
  return result;
}

}  // namespace velmora
