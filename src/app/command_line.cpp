#include "app/command_line.h"

#include <cstdio>
#include <utility>

namespace velmora {
namespace {

constexpr std::string_view kProgramName = "velmora";

constexpr std::string_view kHelp =
    "Usage: velmora [OPTION]\n"
    "  or:  velmora log NAME DAY MM:SS\n"
    "  or:  velmora chart NAME\n"
    "  or:  velmora list\n"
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
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n";

struct CommandRow {
  std::string_view Name;
  CliCommand Command;
  std::string_view Operands;  // as the usage names them
  std::size_t Count;
};

constexpr CommandRow kCommands[] = {
    {"log", CliCommand::Log, "NAME DAY MM:SS", 3},
    {"chart", CliCommand::Chart, "NAME", 1},
    {"list", CliCommand::List, "no arguments", 0},
};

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

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view version) {
  CommandLine result;
  bool options_ended = false;
  const CommandRow* command = nullptr;
  std::vector<std::string> operands;
  for (const std::string& arg : args) {
    if (!options_ended && arg == "--") {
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
  return result;
}

}  // namespace velmora
