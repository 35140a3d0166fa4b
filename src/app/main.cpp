// The program's entry: the command line, the terminal, the data folder it
// was started in, and the run, or one of the commands that need no terminal. A signal that ended the run is raised again
// once the terminal is given back, so the caller sees how it ended.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "app/command_line.h"
#include "app/program.h"
#include "console/ncurses_device.h"
#include "store/data_folder.h"
#include "store/folder_lock.h"

namespace {

constexpr const char* kDataFolder = ".";
constexpr int kCannotStartStatus = 1;

// One program per data folder, for as long as it may write: a second copy
// would save what it holds over this one's work.
std::optional<velmora::FolderLock> LockDataFolder() {
  std::string error;
  std::optional<velmora::FolderLock> lock = velmora::FolderLock::Take(kDataFolder, error);
  if (!lock) std::cerr << "velmora: " << error << '\n';
  return lock;
}

int Run() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::cerr << "velmora: needs a terminal: standard input and output must both be one\n";
    return kCannotStartStatus;
  }
  // Before anything is drawn, and held to the end of the run.
  const std::optional<velmora::FolderLock> lock = LockDataFolder();
  if (!lock) return kCannotStartStatus;
  const char* path = std::getenv("PATH");
  std::string error;
  auto device = velmora::NcursesDevice::Open(velmora::FilePrinter(kDataFolder, path ? path : ""), error);
  if (!device) {
    std::cerr << "velmora: " << error << '\n';
    return kCannotStartStatus;
  }
  velmora::DataFolder folder(kDataFolder);
  int status = kCannotStartStatus;
  try {
    status = velmora::RunProgram(*device, folder);
  } catch (const std::exception& e) {
    device->Close();
    std::cerr << "velmora: " << e.what() << '\n';
    return kCannotStartStatus;
  }
  int ending_signal = device->EndingSignal();
  device->Close();
  if (ending_signal != 0) {
    signal(ending_signal, SIG_DFL);
    raise(ending_signal);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using velmora::CommandLine;
  CommandLine command = velmora::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), VELMORA_VERSION);
  switch (command.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      std::cout << command.text << std::flush;
      return std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
    case CommandLine::Action::Error:
      std::cerr << command.text << '\n';
      return velmora::kUsageErrorStatus;
    case CommandLine::Action::Command: {
      // The commands need no terminal: they serve pipes and the hooks of
      // terminal programs as well as a shell.
      // Only "log" writes; the others read files that are always whole.
      std::optional<velmora::FolderLock> lock;
      if (command.command == velmora::CliCommand::Log && !(lock = LockDataFolder())) return kCannotStartStatus;
      velmora::DataFolder folder(kDataFolder);
      int status = velmora::RunCliCommand(command.command, command.operands, folder, std::cout, std::cerr);
      std::cout << std::flush;
      return std::cout ? status : EXIT_FAILURE;
    }
    case CommandLine::Action::Run:
      break;
  }
  return Run();
}
