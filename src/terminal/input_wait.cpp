/*
 * Makes one poll call and sorts its result into an outcome or a fatal error.
 */
#include "terminal/input_wait.h"

#include <cerrno>

#include "console/fatal.h"

namespace velmora {

WaitOutcome WaitForInput(int fd, int timeout_ms, const sigset_t& wait_mask, PollFunction poll) {
  pollfd input{fd, POLLIN, 0};
  // 1250 ms becomes 1 s and 250000000 ns; a negative timeout passes null instead, which waits
  // without limit.
  const timespec timeout{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000};
  const int ready = poll(&input, 1, timeout_ms < 0 ? nullptr : &timeout, &wait_mask);
  if (ready > 0) return WaitOutcome::Input;
  if (ready == 0) return WaitOutcome::TimedOut;
  if (errno == EINTR) return WaitOutcome::Signal;
  FatalError(errno == ENOMEM ? ErrorKind::OutOfMemory : ErrorKind::DeviceIoError);
}

}  // namespace velmora
