// The commands' clock: the system's calendar in local time and its
// monotonic clock.
#pragma once

#include "cli/commands.h"
#include "terminal/local_clock.h"

namespace velmora {

class SystemClock : public CommandClock {
 public:
  CalendarDate Today() override { return LocalDate(); }
  std::int64_t MonotonicMs() override { return velmora::MonotonicMs(); }
};

}  // namespace velmora
