// The label rows follow one rule: row i (from 0) carries the left-half day
// i + 1 while that is a left-half day, and the right-half day i + 16 while
// the month has it. A row with a right-half label is blank-filled to a fixed
// length (the first one a little longer); a row with only a left-half label
// is just that label. For a 28-day February this gives rows 18 and 19 the
// labels 14 and 15 alone, in columns 2-3 as on every other row.
#include "screens/chart_geometry.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int kLeftLabelLastColumn = 3;
constexpr int kRightLabelLastColumn = 43;
constexpr std::size_t kFirstLabelRowLength = 79;
constexpr std::size_t kLabelRowLength = 73;
constexpr std::size_t kLeftOnlyLength = kLeftLabelLastColumn;
constexpr int kLeftHalfDays = kFirstRightDay - 1;

// Puts the day number right-aligned so that it ends in `last_column`.
void PutLabel(std::string& row, int day, int last_column) {
  const std::string digits = std::to_string(day);
  row.replace(static_cast<std::size_t>(last_column) - digits.size(), digits.size(), digits);
}

}  // namespace

// As many rows as the longer half has days.
int LabelRowCount(int days_in_month) { return std::max(kLeftHalfDays, days_in_month - kLeftHalfDays); }

std::string LabelRowText(int days_in_month, int row_index) {
  const int left_day = row_index + 1;
  const int right_day = row_index + kFirstRightDay;
  const bool has_left = IsLeftHalfDay(left_day);
  const bool has_right = right_day <= days_in_month;

  std::size_t length = kLeftOnlyLength;
  if (has_right) length = row_index == 0 ? kFirstLabelRowLength : kLabelRowLength;
  std::string row(length, ' ');
  if (has_left) PutLabel(row, left_day, kLeftLabelLastColumn);
  if (has_right) PutLabel(row, right_day, kRightLabelLastColumn);
  return row;
}

}  // namespace velmora
