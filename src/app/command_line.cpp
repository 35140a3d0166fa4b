#include "app/command_line.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>

namespace velmora {
namespace {

constexpr std::string_view kProgramName = "velmora";

constexpr std::string_view kHelp =
    "Usage: velmora [OPTION]\n"
    "  or:  velmora log NAME DAY MM:SS\n"
    "  or:  velmora chart NAME [--month YYYY-MM]\n"
    "  or:  velmora list [--month YYYY-MM]\n"
    "  or:  velmora history\n"
    "  or:  velmora export [--month YYYY-MM] [--format csv|json]\n"
    "  or:  velmora plot NAME [--month YYYY-MM] [-o FILE]\n"
    "Keep each month's on-line time on dial-up BBSs within a money budget.\n"
    "Without a command, a full-screen program for a terminal of at least 80\n"
    "columns and 24 rows; its data files are kept in the folder it is started in.\n"
    "The commands work on the same files without the screens:\n"
    "\n"
    "  log NAME DAY MM:SS  log a call of MM minutes and SS seconds (or MM,SS) on\n"
    "                      day DAY (1 to 31) for the BBS named NAME, as its chart\n"
    "                      would; refused while velmora runs in this folder\n"
    "  chart NAME          print the month chart of the BBS named NAME\n"
    "  list                print the month and each BBS's budgets and total\n"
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
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n";

// The options a command may take after its name, each with its value.
enum CommandOption : unsigned { kNoOptions = 0, kMonthOption = 1, kFormatOption = 2, kOutputOption = 4 };

struct CommandRow {
  std::string_view Name;
  CliCommand Command;
  std::string_view Operands;  // as the usage names them
  std::size_t Count;
  unsigned Options = kNoOptions;
};

constexpr CommandRow kCommands[] = {
    {"log", CliCommand::Log, "NAME DAY MM:SS", 3},
    {"chart", CliCommand::Chart, "NAME", 1, kMonthOption},
    {"list", CliCommand::List, "no arguments", 0, kMonthOption},
    {"history", CliCommand::History, "no arguments", 0},
    {"export", CliCommand::Export, "no arguments", 0, kMonthOption | kFormatOption},
    {"plot", CliCommand::Plot, "NAME", 1, kMonthOption | kOutputOption},
};

struct OptionRow {
  std::string_view Name;
  CommandOption Option;
  std::string_view Value;  // as the usage names it
};

constexpr OptionRow kOptions[] = {
    {"--month", kMonthOption, "YYYY-MM"},
    {"--format", kFormatOption, "csv or json"},
    {"-o", kOutputOption, "FILE"},
};

struct FormatRow {
  std::string_view Name;
  ExportFormat Format;
};

constexpr FormatRow kFormats[] = {{"csv", ExportFormat::Csv}, {"json", ExportFormat::Json}};

const CommandRow* FindCommand(std::string_view name) {
  for (const CommandRow& row : kCommands) {
    if (row.Name == name) return &row;
  }
  return nullptr;
}

bool IsOption(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

// An argument as it may be shown on a terminal: control characters written
// as escapes, so that a typed argument cannot drive the terminal.
std::string Shown(std::string_view arg) {
  std::string shown;
  for (char c : arg) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

CommandLine WithText(CommandLine::Action action, std::string text) {
  CommandLine result;
  result.Asked = action;
  result.Text = std::move(text);
  return result;
}

CommandLine Refuse(std::string_view what, std::string_view arg) {
  return WithText(CommandLine::Action::Error, std::string(kProgramName) + ": " + std::string(what) + " '" +
                                                  Shown(arg) + "' (try 'velmora --help')");
}

// The option `arg` names ("--month" or "--month=1994-01"), and the value
// it carries itself.
const OptionRow* FindOption(std::string_view arg, std::optional<std::string_view>& inline_value) {
  for (const OptionRow& row : kOptions) {
    if (arg == row.Name) return &row;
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
  if (value.empty()) return bad;
  switch (option.Option) {
    case kMonthOption: options.Month = std::string(value); break;
    case kOutputOption: options.OutputPath = std::string(value); break;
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

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view version) {
  CommandLine result;
  bool options_ended = false;
  const CommandRow* command = nullptr;
  std::vector<std::string> operands;
  CommandOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<std::string_view> inline_value;
    const OptionRow* option = command && !options_ended && IsOption(arg) ? FindOption(arg, inline_value) : nullptr;
    if (option && (command->Options & option->Option)) {
      const bool has_next = i + 1 < args.size();
      const std::string_view value = inline_value ? *inline_value : has_next ? std::string_view(args[++i]) : "";
      if (std::optional<std::string> error = TakeOption(*option, value, options)) {
        return WithText(CommandLine::Action::Error, *error);
      }
    } else if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (!options_ended && IsOption(arg)) {
      if (arg != "--help" && arg != "--version") return Refuse("unrecognized option", arg);
      if (result.Asked == CommandLine::Action::Run) {
        result = arg == "--help" ? WithText(CommandLine::Action::Help, std::string(kHelp))
                                 : WithText(CommandLine::Action::Version,
                                            "velmora (VELMORA) " + std::string(version) + "\n");
      }
    } else if (command == nullptr) {
      command = FindCommand(arg);
      if (command == nullptr) return Refuse("unexpected argument", arg);
    } else {
      operands.push_back(arg);
    }
  }
  if (result.Asked != CommandLine::Action::Run || command == nullptr) return result;
  if (operands.size() != command->Count) {
    return WithText(CommandLine::Action::Error, std::string(kProgramName) + ": '" +
                                                    std::string(command->Name) + "' takes " +
                                                    std::string(command->Operands) + " (try 'velmora --help')");
  }
  result.Asked = CommandLine::Action::Command;
  result.Command = command->Command;
  result.Operands = std::move(operands);
  result.Options = std::move(options);
  return result;
}

}  // namespace velmora
