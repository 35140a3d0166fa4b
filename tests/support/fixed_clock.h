// The commands' clock for tests: a fixed today, and a monotonic clock that
// gives the times it was told, one a reading, then stays at the last.
#pragma once

#include <cstdint>
#include <deque>

#include "cli/commands.h"

namespace velmora::testing {

class FixedClock : public CommandClock {
 public:
  explicit FixedClock(CalendarDate today = {2000, 6, 15}) : Today_(today) {}
  CalendarDate Today() override { return Today_; }
  std::int64_t MonotonicMs() override {
    if (!Readings_.empty()) {
      Last_ = Readings_.front();
      Readings_.pop_front();
    }
    return Last_;
  }
  void SetToday(CalendarDate today) { Today_ = today; }
  // The next readings of the monotonic clock, in place of any not read yet.
  void WillRead(std::initializer_list<std::int64_t> readings) { Readings_.assign(readings); }

 private:
  CalendarDate Today_;
  std::deque<std::int64_t> Readings_;
  std::int64_t Last_ = 0;
};

}  // namespace velmora::testing
