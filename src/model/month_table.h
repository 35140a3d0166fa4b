// The twelve months in order: the code the user types, the name the roster
// holds, and the days-in-month rule with its leap-year test.
#pragma once

#include <string_view>


namespace velmora {

inline constexpr int kMonths = 12;

struct MonthRow {
  std::string_view Code;
  std::string_view Name;
};

// Index 0-11 of a month name, or -1 for a name that is none of the twelve.
int MonthIndex(std::string_view month_name);
// Index 0-11 of a month code as typed after upper-casing, or -1.
int MonthCodeIndex(std::string_view code);
// `index` must be 0-11.
const MonthRow& MonthAt(int index);

bool IsLeapYear(std::string_view year_text);
// 28 to 31; any name that is none of the twelve counts as 30.
float DaysOf(std::string_view month_name, std::string_view year_text);

}  // namespace velmora
