#include "app/command_line.h"

#include <cstdio>

namespace velmora {
namespace {

constexpr std::string_view kProgramName = "velmora";

constexpr std::string_view kHelp =
    "Usage: velmora [OPTION]\n"
    "Keep each month's on-line time on dial-up BBSs within a money budget.\n"
    "A full-screen program for a terminal of at least 80 columns and 24 rows;\n"
    "its data files are kept in the folder it is started in.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n";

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

CommandLine Refuse(std::string_view what, std::string_view arg) {
  return {CommandLine::Action::Error, std::string(kProgramName) + ": " + std::string(what) + " '" +
                                          Shown(arg) + "' (try 'velmora --help')"};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view version) {
  CommandLine result;
  bool options_ended = false;
  for (const std::string& arg : args) {
    if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
      return Refuse("unexpected argument", arg);
    } else if (arg == "--help" || arg == "--version") {
      if (result.action == CommandLine::Action::Run) {
        result = arg == "--help" ? CommandLine{CommandLine::Action::Help, std::string(kHelp)}
                                 : CommandLine{CommandLine::Action::Version,
                                               "velmora (VELMORA) " + std::string(version) + "\n"};
      }
    } else {
      return Refuse("unrecognized option", arg);
    }
  }
  return result;
}

}  // namespace velmora
