// The signals a terminal program must answer: the ending ones (SIGTERM,
// SIGHUP, and SIGINT and SIGQUIT, which in raw mode can only come from
// outside), SIGWINCH, and SIGTSTP (a stop asked for from outside: Ctrl-Z is
// a key in raw mode), where the program was started with it in its default
// action. They are blocked except inside the one wait that lets them
// through; a handler only sets a flag, and the wait acts on it.
#pragma once

#include <signal.h>

#include <array>

namespace velmora {

class SignalWatch {
 public:
  static constexpr std::size_t kWatched = 6;

  // Handlers in place, the signals blocked; the mask and actions found are
  // kept for Restore.
  void Start();
  // The actions and the mask as Start found them.
  void Restore();

  // The mask for the wait in which the watched signals may arrive.
  const sigset_t& WaitMask() const { return WaitMask_; }
  // The ending signal that arrived, or 0.
  int EndingSignal() const;
  // Whether the terminal was resized since the last look.
  bool TakeResize();
  // Whether a stop was asked for since the last look.
  bool TakeStop();
  // Stops the process as SIGTSTP's own action does; returns when it goes
  // on (SIGCONT), the watch as it was.
  void StopProcess();

 private:
  sigset_t SavedMask_{};
  sigset_t WaitMask_{};
  std::array<struct sigaction, kWatched> SavedActions_{};
  std::array<bool, kWatched> Taken_{};
};

}  // namespace velmora
