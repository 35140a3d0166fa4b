/*
 * Takes the process through the signal set-ups around a timed command and puts back what was found
 * at the end. The constructor records actions and mask for the destructor and the child to
 * restore. HoldForTheCall must run before CatchForTheSave, which reads the held set it fills; the
 * handler leaves its signal in one static number for StopSignal.
 */
#include "cli/call_signals.h"

#include <time.h>

#include "cli/lock_wait.h"

namespace velmora {
namespace {

volatile sig_atomic_t stop_signal = 0;

// The number is stored before the waits are stopped, so a wait that ends finds it set.
void OnStop(int signal) {
  stop_signal = signal;
  StopLockWaits();
}

void SetAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

CallSignals::CallSignals() {
  for (std::size_t i = 0; i < kHandled.size(); ++i) sigaction(kHandled[i], nullptr, &Saved_[i]);
  sigprocmask(SIG_SETMASK, nullptr, &SavedMask_);
  sigemptyset(&Held_);
}

CallSignals::~CallSignals() {
  // Actions go back before the mask, so a signal still pending meets the action as found.
  for (std::size_t i = 0; i < kHandled.size(); ++i) sigaction(kHandled[i], &Saved_[i], nullptr);
  sigprocmask(SIG_SETMASK, &SavedMask_, nullptr);
  ResumeLockWaits();
}

bool CallSignals::WasIgnored(int signal) const {
  for (std::size_t i = 0; i < kHandled.size(); ++i) {
    if (kHandled[i] == signal) return Saved_[i].sa_handler == SIG_IGN;
  }
  return false;
}

void CallSignals::HoldForTheCall() {
  sigemptyset(&Held_);
  sigaddset(&Held_, SIGCHLD);
  for (int signal : {SIGTERM, SIGHUP}) {
    if (!WasIgnored(signal)) sigaddset(&Held_, signal);
  }
  sigprocmask(SIG_BLOCK, &Held_, nullptr);
  // Children must not be reaped by the system: the wait needs their status.
  SetAction(SIGCHLD, SIG_DFL);
  SetAction(SIGINT, SIG_IGN);
  SetAction(SIGQUIT, SIG_IGN);
  // A reader gone from VELMORA's own output must not end it before the call
  // is saved; a failed write says so instead.
  SetAction(SIGPIPE, SIG_IGN);
}

void CallSignals::RestoreInChild() const {
  for (std::size_t i = 0; i < kHandled.size(); ++i) sigaction(kHandled[i], &Saved_[i], nullptr);
  sigprocmask(SIG_SETMASK, &SavedMask_, nullptr);
}

void CallSignals::CatchForTheSave() {
  sigset_t passed;
  sigemptyset(&passed);
  for (int signal : {SIGTERM, SIGHUP}) {
    if (sigismember(&Held_, signal) == 1) sigaddset(&passed, signal);
  }
  const timespec no_wait{};
  // A zero timeout only polls: pending signals are taken off until none is left. This must precede
  // the unblocking below, which would deliver them to OnStop.
  while (sigtimedwait(&passed, nullptr, &no_wait) > 0) {
  }
  stop_signal = 0;
  ResumeLockWaits();
  for (int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
    if (!WasIgnored(signal)) SetAction(signal, OnStop);
  }
  sigprocmask(SIG_UNBLOCK, &passed, nullptr);
}

int CallSignals::StopSignal() { return stop_signal; }

}  // namespace velmora
