// The machine's clocks: a monotonic one for waits and timing, and the
// calendar in local time.
#pragma once

#include <cstdint>

#include "console/device.h"

namespace velmora {

// Milliseconds of the monotonic clock, which changes of the system time do
// not move.
std::int64_t MonotonicMs();

// Today in the system's local time.
CalendarDate LocalDate();

}  // namespace velmora
