// The roster: up to six BBS names in numbered slots, how many are in use,
// and the month and year that every BBS shares. Slots 1 to Count hold names;
// every later slot holds EMPTY_SLOT.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

inline const std::string EMPTY_SLOT = "0";
inline constexpr int kSlots = 6;

struct Roster {
  std::array<std::string, kSlots + 1> Names{};  // index 1-6; 0 unused
  std::int16_t Count = 0;
  std::string MonthName = "January";
  std::string YearText = "0";
};

}  // namespace velmora
