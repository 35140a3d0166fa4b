/*
 * Gives fixed answers: index -1, the January row, 31 days and no leap year.
 */
#include "budget/month_table.h"

namespace velmora {

int MonthIndex(std::string_view) { return -1; }
const MonthRow& MonthAt(int) { static const MonthRow row{"J", "January"}; return row; }
bool IsLeapYear(std::string_view) { return false; }
float DaysOf(std::string_view, std::string_view) { return 31; }
void SetDaysInMonth(State&) {}

}  // namespace velmora
