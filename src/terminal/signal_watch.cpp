#include "terminal/signal_watch.h"

namespace velmora {
namespace {

volatile sig_atomic_t g_ending_signal = 0;
volatile sig_atomic_t g_resized = 0;

void OnEndingSignal(int signal_number) { g_ending_signal = signal_number; }
void OnResize(int) { g_resized = 1; }

struct Watched {
  int SignalNumber;
  void (*Handler)(int);
};
constexpr std::array<Watched, SignalWatch::kWatched> kWatchedSignals = {{
    {SIGTERM, OnEndingSignal}, {SIGHUP, OnEndingSignal}, {SIGINT, OnEndingSignal}, {SIGQUIT, OnEndingSignal},
    {SIGWINCH, OnResize}}};

}  // namespace

void SignalWatch::Start() {
  g_ending_signal = 0;
  g_resized = 0;
  sigset_t watched;
  sigemptyset(&watched);
  for (std::size_t i = 0; i < kWatchedSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = kWatchedSignals[i].Handler;
    sigemptyset(&action.sa_mask);
    sigaction(kWatchedSignals[i].SignalNumber, &action, &SavedActions_[i]);
    sigaddset(&watched, kWatchedSignals[i].SignalNumber);
  }
  sigprocmask(SIG_BLOCK, &watched, &SavedMask_);
  WaitMask_ = SavedMask_;
  for (const Watched& w : kWatchedSignals) sigdelset(&WaitMask_, w.SignalNumber);
}

void SignalWatch::Restore() {
  for (std::size_t i = 0; i < kWatchedSignals.size(); ++i) {
    sigaction(kWatchedSignals[i].SignalNumber, &SavedActions_[i], nullptr);
  }
  sigprocmask(SIG_SETMASK, &SavedMask_, nullptr);
}

int SignalWatch::EndingSignal() const { return g_ending_signal; }

bool SignalWatch::TakeResize() {
  if (g_resized == 0) return false;
  g_resized = 0;
  return true;
}

}  // namespace velmora
