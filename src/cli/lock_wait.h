// Waiting for the folder's lock while another process holds it: blocked in
// the kernel (a waiting flock), never polling. A timer ends a wait that
// has a time limit; a signal that a command chose to stop on ends any wait.
//
// A signal can always land just before the flock starts to wait, where it
// would be missed until the lock came free: both the timer (which repeats
// once it has run out) and StopLockWaits (which sets a one-second alarm)
// ring again, so such a wait ends at most a moment late.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/folder_lock.h"

namespace velmora {

enum class LockWaitEnd { Taken, TimedOut, Stopped, Failed };

struct LockWait {
  std::optional<FolderLock> Lock;  // when Taken
  LockWaitEnd End = LockWaitEnd::Failed;
  std::string Error;  // when Failed
};

// The lock of `folder`, waiting up to `limit_ms` (forever without one) while
// another process holds it. The wait also ends when StopLockWaits is called.
LockWait WaitForFolderLock(const std::string& folder, std::optional<std::int64_t> limit_ms);

// For a signal handler (async-signal-safe): ends the current wait and every
// later one, until ResumeLockWaits.
void StopLockWaits();
void ResumeLockWaits();

}  // namespace velmora
