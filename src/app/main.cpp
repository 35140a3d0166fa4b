// The program's entry: the command line, the terminal, the data folder it
// was started in, and the run. A signal that ended the run is raised again
// once the terminal is given back, so the caller sees how it ended.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "console/ncurses_device.h"
#include "store/data_folder.h"

namespace {

constexpr const char* kDataFolder = ".";
constexpr int kCannotStartStatus = 1;

int Run() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::cerr << "velmora: needs a terminal: standard input and output must both be one\n";
    return kCannotStartStatus;
  }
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
    case CommandLine::Action::Run:
      break;
  }
  return Run();
}
