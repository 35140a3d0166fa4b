#include "cli/lock_wait.h"

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

namespace velmora {
namespace {

constexpr std::int64_t kTimerRepeatMs = 100;
constexpr unsigned kStopAlarmSeconds = 1;

volatile sig_atomic_t time_is_up = 0;
volatile sig_atomic_t stop_requested = 0;
// Only while a wait has SIGALRM caught may StopLockWaits set an alarm: one
// left over would end the program by SIGALRM's default action.
volatile sig_atomic_t waiting = 0;

void OnAlarm(int) { time_is_up = 1; }

timeval Interval(std::int64_t ms) {
  return {static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000 * 1000)};
}

// SIGALRM caught, without SA_RESTART, for the life of the object: the timer
// of a limited wait, or the alarm of StopLockWaits, interrupts the flock.
class AlarmCatcher {
 public:
  explicit AlarmCatcher(std::optional<std::int64_t> limit_ms) {
    time_is_up = 0;
    struct sigaction action {};
    action.sa_handler = OnAlarm;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &saved_);
    waiting = 1;
    if (limit_ms) {
      const itimerval timer{Interval(kTimerRepeatMs), Interval(*limit_ms > 0 ? *limit_ms : 1)};
      setitimer(ITIMER_REAL, &timer, nullptr);
      timed_ = true;
    }
  }
  ~AlarmCatcher() {
    waiting = 0;
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &saved_, nullptr);
  }
  AlarmCatcher(const AlarmCatcher&) = delete;
  AlarmCatcher& operator=(const AlarmCatcher&) = delete;
  bool TimeIsUp() const { return timed_ && time_is_up; }

 private:
  struct sigaction saved_ {};
  bool timed_ = false;
};

}  // namespace

void StopLockWaits() {
  stop_requested = 1;
  if (waiting) alarm(kStopAlarmSeconds);
}

void ResumeLockWaits() { stop_requested = 0; }

LockWait WaitForFolderLock(const std::string& folder, std::optional<std::int64_t> limit_ms) {
  LockWait wait;
  wait.Lock = FolderLock::Take(folder, wait.Error);
  if (wait.Lock) {
    wait.End = LockWaitEnd::Taken;
    return wait;
  }
  const AlarmCatcher alarm_catcher(limit_ms);
  for (;;) {
    if (stop_requested) {
      wait.End = LockWaitEnd::Stopped;
      break;
    }
    if (alarm_catcher.TimeIsUp()) {
      wait.End = LockWaitEnd::TimedOut;
      break;
    }
    bool interrupted = false;
    wait.Error.clear();
    wait.Lock = FolderLock::TakeWaiting(folder, wait.Error, interrupted);
    if (wait.Lock) {
      wait.End = LockWaitEnd::Taken;
      break;
    }
    if (!interrupted) break;  // Failed, with the reason
  }
  return wait;
}

}  // namespace velmora
