/*
 * Checks that working out the month's days from the roster's month and year text leaves the mode
 * and the screen alone.
 */
#include "screens/session.h"

#include <gtest/gtest.h>

#include "support/scripted_device.h"

namespace velmora {
namespace {

TEST(Session, SetDaysInMonthTouchesNothingElse) {
  ScriptedDevice device;
  Console console(device);
  DataFolder folder("/nonexistent");
  Session session(console, folder);
  session.Roster.MonthName = "February";
  // The year 2000 divides by 400, so it is a leap year and February has 29 days.
  session.Roster.YearText = "2000";
  session.Mode = MenuMode::ResetUp;
  const Screen before = console.Screen;

  SetDaysInMonth(session);
  EXPECT_EQ(session.DaysInMonth, 29);
  EXPECT_EQ(session.Mode, MenuMode::ResetUp);
  EXPECT_EQ(console.Screen, before);

  session.Roster.MonthName = "Sept";
  SetDaysInMonth(session);
  EXPECT_EQ(session.DaysInMonth, 30);
}

}  // namespace
}  // namespace velmora
