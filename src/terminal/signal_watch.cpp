/*
 * Catches signals as flags that the program reads when it is ready. Start installs the handlers
 * and blocks the signals, a wait under WaitMask lets them in, and the Take methods and
 * EndingSignal then report what came. The flags belong to the whole process, so only one watch can
 * be in use at a time.
 */
#include "terminal/signal_watch.h"

namespace velmora {
namespace {

volatile sig_atomic_t g_ending_signal = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_stop_asked = 0;

// The latest ending signal replaces an earlier one, and the number stays until the next Start.
void OnEndingSignal(int signal_number) { g_ending_signal = signal_number; }
void OnResize(int) { g_resized = 1; }
void OnStop(int) { g_stop_asked = 1; }

struct Watched {
  int SignalNumber;
  void (*Handler)(int);
  // Taken only where the program was started with the signal in its
  // default action: a stop that its parent ignores (a shell without job
  // control) stays ignored.
  bool OnlyIfDefault;
};
constexpr std::array<Watched, SignalWatch::kWatched> kWatchedSignals = {{{SIGTERM, OnEndingSignal, false},
                                                                         {SIGHUP, OnEndingSignal, false},
                                                                         {SIGINT, OnEndingSignal, false},
                                                                         {SIGQUIT, OnEndingSignal, false},
                                                                         {SIGWINCH, OnResize, false},
                                                                         {SIGTSTP, OnStop, true}}};

// Several arrivals between two looks count as one. Call it with the signals blocked, so that none
// lands between the test and the clearing.
bool TakeFlag(volatile sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

void SignalWatch::Start() {
  g_ending_signal = 0;
  g_resized = 0;
  g_stop_asked = 0;
  sigset_t watched;
  sigemptyset(&watched);
  for (std::size_t i = 0; i < kWatchedSignals.size(); ++i) {
    const Watched& w = kWatchedSignals[i];
    sigaction(w.SignalNumber, nullptr, &SavedActions_[i]);
    Taken_[i] = !w.OnlyIfDefault || SavedActions_[i].sa_handler == SIG_DFL;
    if (!Taken_[i]) continue;
    struct sigaction action {};
    action.sa_handler = w.Handler;
    sigemptyset(&action.sa_mask);
    sigaction(w.SignalNumber, &action, nullptr);
    sigaddset(&watched, w.SignalNumber);
  }
  // The wait mask is the mask found, less the signals taken, so even one that the parent had
  // blocked gets through during the wait.
  sigprocmask(SIG_BLOCK, &watched, &SavedMask_);
  WaitMask_ = SavedMask_;
  for (std::size_t i = 0; i < kWatchedSignals.size(); ++i) {
    if (Taken_[i]) sigdelset(&WaitMask_, kWatchedSignals[i].SignalNumber);
  }
}

// Actions go back before the mask: a signal still pending then meets the action found by Start,
// not a handler of this watch.
void SignalWatch::Restore() {
  for (std::size_t i = 0; i < kWatchedSignals.size(); ++i) {
    if (Taken_[i]) sigaction(kWatchedSignals[i].SignalNumber, &SavedActions_[i], nullptr);
  }
  sigprocmask(SIG_SETMASK, &SavedMask_, nullptr);
}

int SignalWatch::EndingSignal() const { return g_ending_signal; }

bool SignalWatch::TakeResize() { return TakeFlag(g_resized); }

bool SignalWatch::TakeStop() { return TakeFlag(g_stop_asked); }

// Puts the default action in place, since the handler would only set a flag. The process stops
// inside the unblocking call and goes on from there; SIGTSTP is blocked again before the handler
// returns, so a later stop waits for the next wait.
void SignalWatch::StopProcess() {
  struct sigaction own {};
  own.sa_handler = SIG_DFL;
  sigemptyset(&own.sa_mask);
  struct sigaction watching {};
  sigaction(SIGTSTP, &own, &watching);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  raise(SIGTSTP);  // pending while blocked, taken when let through
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(SIGTSTP, &watching, nullptr);
}

}  // namespace velmora
