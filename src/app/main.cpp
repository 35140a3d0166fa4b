// The program's entry: the command line, the terminal, the data folder (the
// one it was started in, or -C's), and the run, or one of the commands that
// need no terminal. A signal that ended the run, or the command `call` ran,
// is raised again once the terminal is given back, so the caller sees how
// it ended; what a failed save left undone is told before that, on the
// shell's own screen.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/folder_check.h"
#include "app/system_clock.h"
#include "cli/commands.h"
#include "model/bbs_name.h"
#include "screens/program.h"
#include "store/data_folder.h"
#include "store/folder_lock.h"
#include "terminal/local_clock.h"
#include "terminal/ncurses_device.h"
#include "terminal/terminal_colours.h"

namespace {

constexpr int kCannotStartStatus = 1;

void Complain(const std::string& message) { std::fprintf(stderr, "velmora: %s\n", message.c_str()); }

// The commands' streams go to the C streams through this buffer, made only
// when a command runs. The standard streams of <iostream> are set up at the
// start of every run, and setting up their locales was a tenth of the
// instructions and most of the memory the screens needed for their first
// frame.
class CFileBuffer : public std::streambuf {
 public:
  explicit CFileBuffer(std::FILE* file) : file_(file) {}
  // Every byte written out.
  bool Flushed() { return std::fflush(file_) == 0 && !std::ferror(file_); }

 private:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
  }
  int sync() override { return Flushed() ? 0 : -1; }

  std::FILE* file_;
};

// What was not done on standard error, and the commands that redo it on
// standard output, where they can be copied to a shell.
void TellUnsaved(const velmora::UnsavedWork& unsaved) {
  for (const std::string& note : unsaved.Notes) std::fprintf(stderr, "%s\n", note.c_str());
  for (const std::string& command : unsaved.Commands) std::fprintf(stdout, "%s\n", command.c_str());
  std::fflush(stdout);
}

// One program per data folder, for as long as it may write: a second copy
// would save what it holds over this one's work.
std::optional<velmora::FolderLock> LockDataFolder(const std::string& data_folder) {
  std::string error;
  std::optional<velmora::FolderLock> lock = velmora::FolderLock::Take(data_folder, error);
  if (!lock) Complain(error);
  return lock;
}

// Ends the program by `signal`, without a core file of its own; returns
// only if the signal is ignored here.
void RaiseAgain(int signal) {
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

// Colours for the commands' output only on a terminal, and not when the
// user has asked for none (NO_COLOR, https://no-color.org).
bool OutputShowsColour() { return isatty(STDOUT_FILENO) && !velmora::NoColourWanted(std::getenv("NO_COLOR")); }

// Every folder -C named, in turn, as git changes to each.
bool FoldersUsable(const velmora::CommandLine& command) {
  for (const std::string& folder : command.Folders) {
    if (std::optional<std::string> problem = velmora::FolderProblem(folder)) {
      Complain("cannot work in '" + velmora::Shown(folder) + "': " + *problem);
      return false;
    }
  }
  return true;
}

int RunCommand(const velmora::CommandLine& command) {
  // The commands need no terminal: they serve pipes and the hooks of
  // terminal programs as well as a shell. Those that write take the
  // folder's lock themselves once their arguments hold.
  velmora::DataFolder folder(command.DataFolder());
  CFileBuffer out_buffer(stdout);
  CFileBuffer err_buffer(stderr);
  std::ostream out(&out_buffer);
  std::ostream err(&err_buffer);
  velmora::SystemClock clock;
  velmora::CommandMachine machine{clock, OutputShowsColour()};
  const int status =
      velmora::RunCliCommand(command.Command, command.Operands, folder, out, err, machine, command.Options);
  err.flush();
  out.flush();
  if (machine.EndingSignal != 0) RaiseAgain(machine.EndingSignal);
  return status;
}

int Run(const std::string& data_folder) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    Complain("needs a terminal: standard input and output must both be one");
    return kCannotStartStatus;
  }
  // Before anything is drawn, and held to the end of the run.
  const std::optional<velmora::FolderLock> lock = LockDataFolder(data_folder);
  if (!lock) return kCannotStartStatus;
  const char* path = std::getenv("PATH");
  std::string error;
  auto device = velmora::NcursesDevice::Open(velmora::FilePrinter(data_folder, velmora::kPrinterFileName, path ? path : ""), error);
  if (!device) {
    Complain(error);
    return kCannotStartStatus;
  }
  velmora::DataFolder folder(data_folder);
  velmora::ProgramOutcome outcome;
  try {
    outcome = velmora::RunProgram(*device, folder);
  } catch (const std::exception& e) {
    device->Close();
    Complain(e.what());
    return kCannotStartStatus;
  }
  int ending_signal = device->EndingSignal();
  device->Close();
  TellUnsaved(outcome.Unsaved);
  if (ending_signal != 0) RaiseAgain(ending_signal);
  return outcome.Status;
}

}  // namespace

int main(int argc, char** argv) {
  using velmora::CommandLine;
  CommandLine command = velmora::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), VELMORA_VERSION);
  switch (command.Asked) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      std::fputs(command.Text.c_str(), stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? EXIT_SUCCESS : EXIT_FAILURE;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "%s\n", command.Text.c_str());
      return command.ErrorStatus;
    case CommandLine::Action::Command:
      return FoldersUsable(command) ? RunCommand(command) : command.ErrorStatus;
    case CommandLine::Action::Run:
      break;
  }
  return FoldersUsable(command) ? Run(command.DataFolder()) : command.ErrorStatus;
}
