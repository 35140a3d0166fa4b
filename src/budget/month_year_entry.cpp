/*
 * Returns at once and leaves the state it is given unchanged.
 */
#include "budget/month_year_entry.h"

namespace velmora {

void MonthYearEntry(State&) {}

}  // namespace velmora
