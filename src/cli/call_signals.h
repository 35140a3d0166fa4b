// The signals of `call`, in its two phases, and as they were for the command
// it runs.
//
// While the command runs, VELMORA behaves as `time` and `system` do: SIGINT
// and SIGQUIT, which the terminal sends to the command as well, are
// ignored; SIGTERM and SIGHUP are held, to be taken by the one blocking
// wait and passed on to the command; SIGCHLD is held for that same wait.
// After it, while the call is saved, SIGINT, SIGQUIT, SIGTERM and SIGHUP
// stop a wait for the folder's lock, so that a user can get the line that
// logs the call instead of waiting. A signal that was ignored when VELMORA
// started (nohup, a background job) stays ignored throughout.
#pragma once

#include <signal.h>

#include <array>

namespace velmora {

class CallSignals {
 public:
  // Takes note of the actions and the mask as found; changes nothing.
  CallSignals();
  // Everything as found.
  ~CallSignals();
  CallSignals(const CallSignals&) = delete;
  CallSignals& operator=(const CallSignals&) = delete;

  void HoldForTheCall();
  // The held signals, for sigwaitinfo.
  const sigset_t& Held() const { return Held_; }
  // Whether a held signal is one to pass on to the command.
  bool PassesOn(int signal) const { return signal != SIGCHLD && sigismember(&Held_, signal) == 1; }
  // Between fork and exec: the actions and the mask as found, so that the
  // command starts as if run by the shell (async-signal-safe).
  void RestoreInChild() const;

  // Signals held since the command ended are dropped (they were meant for
  // it); from now on the stop signals end waits for the lock.
  void CatchForTheSave();
  // The signal that stopped a wait, or 0.
  static int StopSignal();

 private:
  static constexpr std::array<int, 6> kHandled = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGPIPE};
  bool WasIgnored(int signal) const;

  std::array<struct sigaction, kHandled.size()> Saved_{};
  sigset_t SavedMask_{};
  sigset_t Held_{};
};

}  // namespace velmora
