#include "cli/foreground_command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "console/retry.h"

namespace velmora {
namespace {

// A command ended by a signal had no chance to give the terminal back its
// settings (ssh and telnet put it in raw mode); a shell restores them then,
// and so does VELMORA, when the terminal is its own and in the foreground.
class TerminalSettings {
 public:
  TerminalSettings() { Kept_ = InForeground() && tcgetattr(STDIN_FILENO, &Settings_) == 0; }
  void Restore() const {
    if (Kept_ && InForeground()) tcsetattr(STDIN_FILENO, TCSADRAIN, &Settings_);
  }

 private:
  static bool InForeground() { return isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp(); }
  termios Settings_{};
  bool Kept_ = false;
};

CommandEnd NotStarted(int error) {
  CommandEnd end;
  end.Error = error;
  return end;
}

// The exec's errno, sent through a pipe that closes by itself when the exec
// succeeds.
[[noreturn]] void ExecInChild(char* const* argv, int report_fd, const CallSignals& signals) {
  signals.RestoreInChild();
  execvp(argv[0], argv);
  const int error = errno;
  [[maybe_unused]] const ssize_t sent = write(report_fd, &error, sizeof error);
  _exit(127);
}



// The exec's failure the child reported through the pipe (its errno), or
// nothing once the exec has closed the pipe's write end.
std::optional<CommandEnd> ExecFailure(int report, pid_t child) {
  int exec_error = 0;
  const ssize_t got = Retry([&] { return read(report, &exec_error, sizeof exec_error); });
  close(report);
  if (got != static_cast<ssize_t>(sizeof exec_error)) return std::nullopt;
  int status = 0;
  Retry([&] { return waitpid(child, &status, 0); });
  CommandEnd end;
  end.Ended = exec_error == ENOENT || exec_error == ENOTDIR ? CommandEnd::How::NotFound : CommandEnd::How::CannotRun;
  end.Error = exec_error;
  return end;
}

// One blocking wait for the signals held for the call: those that pass on
// go to the command, SIGCHLD ends the wait once the command has ended.
// Returns the command's wait status.
int WaitForExit(pid_t child, const CallSignals& signals) {
  int status = 0;
  for (;;) {
    const int signal = sigwaitinfo(&signals.Held(), nullptr);
    if (signal < 0 && errno == EINTR) continue;  // as after a stop and SIGCONT
    if (signal < 0) {
      Retry([&] { return waitpid(child, &status, 0); });
      return status;
    }
    if (signals.PassesOn(signal)) {
      kill(child, signal);
    } else if (waitpid(child, &status, WNOHANG) == child) {
      return status;
    }
  }
}

}  // namespace

CommandEnd RunInForeground(const std::vector<std::string>& argv, CommandClock& clock, const CallSignals& signals) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return NotStarted(errno);
  const TerminalSettings terminal;

  const std::int64_t start_ms = clock.MonotonicMs();
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    return NotStarted(error);
  }
  if (child == 0) ExecInChild(args.data(), report[1], signals);
  close(report[1]);
  if (std::optional<CommandEnd> failed = ExecFailure(report[0], child)) return *failed;

  const int status = WaitForExit(child, signals);
  CommandEnd end;
  end.ElapsedMs = clock.MonotonicMs() - start_ms;
  if (WIFSIGNALED(status)) {
    end.Ended = CommandEnd::How::Killed;
    end.Status = WTERMSIG(status);
    terminal.Restore();
  } else {
    end.Ended = CommandEnd::How::Exited;
    end.Status = WEXITSTATUS(status);
  }
  return end;
}

}  // namespace velmora
