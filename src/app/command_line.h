// What the command line asks for. The program takes no arguments of its own;
// it knows only the two every GNU program knows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr int kUsageErrorStatus = 2;

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  // For Help and Version the text for standard output; for Error the line
  // for standard error, without its line end.
  std::string text;
};

// `args` without the program's own name.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view version);

}  // namespace velmora
