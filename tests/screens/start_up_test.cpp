/*
 * Runs StartUp on a folder without a DATA file and on one that has it: the first gets an empty
 * roster stamped with the device's month and year, the second is loaded and left byte for byte.
 */
#include "screens/start_up.h"

#include <gtest/gtest.h>

#include <string>

#include "support/program_fixture.h"

namespace velmora {
namespace {

using StartUpTest = testing::ProgramFixture;

TEST_F(StartUpTest, FirstRunWritesAnEmptyRosterForTheClocksMonth) {
  struct Case {
    CalendarDate Today;
    std::string Month;
  };
  for (const Case& c : {Case{{2024, 1, 31}, "January"}, Case{{1999, 12, 1}, "December"}}) {
    // Each case needs a folder and a session of its own: the roster written for January 2024 would
    // otherwise be found and kept in the December 1999 case.
    testing::TempFolder fresh_dir;
    DataFolder fresh_folder(fresh_dir.Path());
    velmora::Session fresh(Console, fresh_folder);
    Device.TodayDate = c.Today;
    StartUp(fresh);
    const std::string year = std::to_string(c.Today.Year);
    EXPECT_EQ(fresh_dir.Read("DATA"), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 0 \r\n" + c.Month + "\r\n" + year + "\r\n");
    EXPECT_EQ(fresh.Roster.Count, 0);
    EXPECT_EQ(fresh.Roster.Names[1], kEmptySlot);
    EXPECT_EQ(fresh.Roster.Names[6], kEmptySlot);
    EXPECT_EQ(fresh.Roster.MonthName, c.Month);
    EXPECT_EQ(fresh.Roster.YearText, year);
  }
}

TEST_F(StartUpTest, AFolderWithARosterKeepsItAsItIs) {
  const std::string roster = testing::RosterBytes({"ALPHA"}, "May", "1994");
  Dir.Write("DATA", roster);
  StartUp(Session);
  EXPECT_EQ(Session.Roster.Names[1], "ALPHA");
  EXPECT_EQ(Dir.Read("DATA"), roster);
}

}  // namespace
}  // namespace velmora
