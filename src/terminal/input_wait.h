// The one wait of a key wait: a blocking ppoll on the terminal's input that
// lets the watched signals through while it waits and only then.
#pragma once

#include <poll.h>
#include <signal.h>
#include <time.h>

namespace velmora {

enum class WaitOutcome { Input, TimedOut, Signal };

using PollFunction = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);

// Waits until `fd` has input, `timeout_ms` have passed (never, when
// negative) or a signal of those `wait_mask` lets through has come. A
// failure of the wait itself ends the program with its report (throws
// ProgramEnd): tried again, it would fail again at once, and the wait would
// spin. `poll` is ppoll but in tests.
WaitOutcome WaitForInput(int fd, int timeout_ms, const sigset_t& wait_mask, PollFunction poll = ::ppoll);

}  // namespace velmora
