/*
 * Checks the clocks by bounds, not exact values: today's date must lie in calendar ranges, and a
 * second monotonic reading may equal the first.
 */
#include "terminal/local_clock.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(LocalClock, TodayIsAPlausibleDate) {
  const CalendarDate today = LocalDate();
  EXPECT_GE(today.Month, 1);
  EXPECT_LE(today.Month, 12);
  EXPECT_GE(today.Day, 1);
  EXPECT_LE(today.Day, 31);
  EXPECT_GE(today.Year, 2020);
}

TEST(LocalClock, TheMonotonicClockNeverGoesBack) {
  const std::int64_t first = MonotonicMs();
  EXPECT_GE(MonotonicMs(), first);
}

}  // namespace
}  // namespace velmora
