// What the command line asks for: the screens, with no arguments; one of the
// commands that work on the data folder without them; or one of the two
// options every GNU program knows. `-C DIR`, before any of them, names the
// data folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

namespace velmora {

inline constexpr int kUsageErrorStatus = 2;

struct CommandLine {
  enum class Action { Run, Command, Help, Version, Error };
  Action Asked = Action::Run;
  // For Help and Version the text for standard output; for Error the line
  // for standard error, without its line end.
  std::string Text;
  // For Command: which, and its arguments after its name, as many as it
  // takes, and the options it was given.
  CliCommand Command = CliCommand::List;
  std::vector<std::string> Operands;
  CommandOptions Options;
  // The folder after each -C in turn, each one relative to the one before
  // (as git takes them): the data folder is the last, "." without any.
  std::vector<std::string> Folders;
  // The status for an Error, and for a data folder that cannot be used:
  // `call` keeps its command's statuses apart from VELMORA's own.
  int ErrorStatus = kUsageErrorStatus;

  std::string DataFolder() const { return Folders.empty() ? "." : Folders.back(); }
};

// `args` without the program's own name.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view version);

// An argument as it may be shown on a terminal: control characters written
// as escapes, so that a typed argument cannot drive the terminal.
std::string Shown(std::string_view arg);

}  // namespace velmora
