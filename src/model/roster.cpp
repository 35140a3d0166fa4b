/*
 * Builds a roster without boards from calendar numbers.
 */
#include "model/roster.h"

#include "model/month_table.h"

namespace velmora {

Roster EmptyRoster(int month, int year) {
  Roster roster;
  for (int slot = 1; slot <= kSlots; ++slot) roster.Names[slot] = kEmptySlot;
  roster.Count = 0;
  // MonthAt asserts 0 to 11, so 12 becomes 11 and 13 falls back to 0.
  roster.MonthName = std::string(MonthAt(month >= 1 && month <= kMonths ? month - 1 : 0).Name);
  roster.YearText = std::to_string(year);
  return roster;
}

}  // namespace velmora
