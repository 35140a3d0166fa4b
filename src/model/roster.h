// The roster: up to six BBS names in numbered slots, how many are in use,
// and the month and year that every BBS shares. Slots 1 to Count hold names;
// every later slot holds kEmptySlot.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace velmora {

inline const std::string kEmptySlot = "0";
inline constexpr int kSlots = 6;

struct Roster {
  std::array<std::string, kSlots + 1> Names{};  // index 1-6; 0 unused
  std::int16_t Count = 0;
  std::string MonthName = "January";
  std::string YearText = "0";
};

// The slots in use, 1 to this, whatever a damaged count says.
inline int SlotsInUse(const Roster& roster) { return std::clamp<int>(roster.Count, 0, kSlots); }

// A roster with no BBS for a month of the calendar (1 to 12; anything else
// counts as January) and its year.
Roster EmptyRoster(int month, int year);

}  // namespace velmora
