/*
 * Reads a month name and year text as a calendar month and writes months and days as ISO text.
 * CalendarMonthOf yields months 1 to 12 only, which the day table relies on.
 */
#include "model/calendar_month.h"

#include <algorithm>
#include <cstdio>

#include "model/month_table.h"

namespace velmora {
namespace {

constexpr std::size_t kYearDigits = 4;

bool IsGregorianLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int GregorianDays(CalendarMonth month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month.Month == 2 && IsGregorianLeapYear(month.Year)) return 29;
  return kDays[month.Month - 1];
}

}  // namespace

std::string_view WithoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Without this return, an all-blank text would pass npos to substr, which throws.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<CalendarMonth> CalendarMonthOf(std::string_view month_name, std::string_view year_text) {
  const int index = MonthIndex(month_name);
  const std::string_view year = WithoutBlanks(year_text);
  if (index < 0 || year.size() != kYearDigits) return std::nullopt;
  // Four characters are not enough: "-199" has the right length but is no year.
  if (!std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int number = 0;
  for (char c : year) number = number * 10 + (c - '0');
  return CalendarMonth{number, index + 1};
}

std::string MonthIsoText(CalendarMonth month) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d", month.Year, month.Month);
  return text;
}

std::optional<std::string> DateIsoText(CalendarMonth month, int day) {
  // 29 February gives nothing for 1900 but "2000-02-29" for 2000.
  if (day < 1 || day > GregorianDays(month)) return std::nullopt;
  char text[16];
  std::snprintf(text, sizeof text, "-%02d", day);
  return MonthIsoText(month) + text;
}

}  // namespace velmora
