// The month successor and the slots the roll-over works on.
#include "model/month_rollover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_fixture.h"

namespace velmora {
namespace {

TEST(NextMonth, StepsThroughTheMonthTableAndTheYearAtItsEnd) {
  struct Case {
    std::string Month, Year;
    MonthAndYear Next;
  };
  // Only the step out of December touches the year, which is read as a number and written back
  // with a leading space: "abc" and "" count as 0 and give " 1". A month not in the table comes
  // back unchanged with its year.
  const std::vector<Case> cases = {
      {"January", "1993", {"February", "1993"}},
      {"November", "1993", {"December", "1993"}},
      {"December", "1993", {"January", " 1994"}},
      {"December", " 1994", {"January", " 1995"}},
      {"December", "abc", {"January", " 1"}},
      {"December", "", {"January", " 1"}},
      {"December", "-1", {"January", " 0"}},
      {"Sept", "1993", {"Sept", "1993"}},
      {"march", "1993", {"march", "1993"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextMonth(c.Month, c.Year), c.Next) << c.Month << "," << c.Year;
  }
}

TEST(LastRolledSlot, StopsAtAnEmptySlotFromSlotTwoOn) {
  struct Case {
    std::vector<std::string> Names;
    int Count;
    int Last;
  };
  // An empty slot hides the ones after it: "A", "0", "C" ends at 1. A count of 9 is held to the
  // six slots.
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{"A", "B", "C"}, 3, 3},
      {{"A", "0", "C"}, 3, 1},
      {{"A", "B", "0"}, 3, 2},
      {{"0", "B"}, 2, 2},  // slot 1 has no such test
      {{"A", "B", "C", "D", "E", "F"}, 9, 6},
  };
  for (const Case& c : cases) {
    Roster roster = testing::RosterOf(c.Names, "April", "1994");
    // Set apart from the names, so that the count can exceed them.
    roster.Count = static_cast<std::int16_t>(c.Count);
    EXPECT_EQ(LastRolledSlot(roster), c.Last) << "count " << c.Count;
  }
}

}  // namespace
}  // namespace velmora
