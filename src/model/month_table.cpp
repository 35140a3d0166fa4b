// The month table and the days-in-month rule. The year is a text as typed;
// only its number value counts, and every multiple of 4 is a leap year,
// centuries included.
#include "model/month_table.h"

#include <array>
#include <cassert>
#include <cmath>

#include "console/number_read.h"

namespace velmora {
namespace {

// Days 0 stands for February, whose length depends on the year.
constexpr int kLeapRule = 0;

struct MonthEntry {
  MonthRow Row;
  int Days;
};

constexpr std::array<MonthEntry, kMonths> kMonthTable{{
    {{"J", "January"}, 31},
    {{"F", "February"}, kLeapRule},
    {{"M", "March"}, 31},
    {{"A", "April"}, 30},
    {{"MY", "May"}, 31},
    {{"JN", "June"}, 30},
    {{"JU", "July"}, 31},
    {{"AU", "August"}, 31},
    {{"S", "September"}, 30},
    {{"O", "October"}, 31},
    {{"N", "November"}, 30},
    {{"D", "December"}, 31},
}};

constexpr float kUnknownMonthDays = 30;

// The index of the month whose `column` holds `text`, or -1.
int IndexWhere(std::string_view MonthRow::*column, std::string_view text) {
  for (int i = 0; i < kMonths; ++i)
    if (kMonthTable[i].Row.*column == text) return i;
  return -1;
}

}  // namespace

int MonthIndex(std::string_view month_name) { return IndexWhere(&MonthRow::Name, month_name); }

int MonthCodeIndex(std::string_view code) { return IndexWhere(&MonthRow::Code, code); }

const MonthRow& MonthAt(int index) {
  assert(index >= 0 && index < kMonths);
  return kMonthTable.at(static_cast<std::size_t>(index)).Row;
}

bool IsLeapYear(std::string_view year_text) {
  const float year = NumberValue(year_text);
  // Dividing a single by 4 is exact, so the quarter has no fraction exactly
  // when the year is a whole multiple of 4.
  const double quarter = static_cast<double>(year) / 4;
  return std::floor(quarter) == quarter;
}

float DaysOf(std::string_view month_name, std::string_view year_text) {
  const int index = MonthIndex(month_name);
  if (index < 0) return kUnknownMonthDays;
  const int days = kMonthTable[static_cast<std::size_t>(index)].Days;
  if (days != kLeapRule) return static_cast<float>(days);
  return IsLeapYear(year_text) ? 29.0f : 28.0f;
}

}  // namespace velmora
