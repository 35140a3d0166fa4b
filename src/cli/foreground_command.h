// A command run in the foreground on VELMORA's own terminal, as a shell runs
// it: found on PATH by execvp (so a file that is executable but no program
// the system can start, a script without "#!", is run by /bin/sh, as a
// shell, env and nice run it), standard input, output and error inherited,
// in VELMORA's process group, with an argument vector and no shell in
// between. VELMORA waits in one blocking sigwaitinfo, which also takes the
// signals it passes on; it holds no lock and uses no CPU meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/call_signals.h"
#include "cli/commands.h"

namespace velmora {

struct CommandEnd {
  enum class How { Exited, Killed, NotFound, CannotRun, NotStarted };
  How Ended = How::NotStarted;
  int Status = 0;  // the exit status when Exited, the signal when Killed
  int Error = 0;   // the errno when NotFound, CannotRun or NotStarted
  std::int64_t ElapsedMs = 0;  // from just before the start to the end
};

// `argv` holds the command and its arguments (not empty). `signals` must
// hold for the call.
CommandEnd RunInForeground(const std::vector<std::string>& argv, CommandClock& clock, const CallSignals& signals);

}  // namespace velmora
