// A month of the roster read as a month of the calendar: one of the twelve
// month names and a year of four digits (the blanks the roll-over puts in
// front of a year aside). Only such a month has a date a spreadsheet reads
// or a folder named "1994-01"; any other month name or year text stays a
// text of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct CalendarMonth {
  int Year = 0;   // 0 to 9999
  int Month = 0;  // 1 to 12
  bool operator==(const CalendarMonth&) const = default;
};

// A month name or year text without the blanks around it, as the roster
// file gives it back (the roll-over writes a year with a blank in front).
std::string_view WithoutBlanks(std::string_view text);

std::optional<CalendarMonth> CalendarMonthOf(std::string_view month_name, std::string_view year_text);

// "1994-01".
std::string MonthIsoText(CalendarMonth month);

// "1994-01-05", or nothing for a day the calendar's month does not have
// (the program counts every fourth year a leap year, 1900 too).
std::optional<std::string> DateIsoText(CalendarMonth month, int day);

}  // namespace velmora
