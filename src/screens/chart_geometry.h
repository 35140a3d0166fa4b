// Where the month chart puts things: the heading, the column headers, the
// label rows and the four cells of every day. Days 1 to 15 fill the left
// half of the screen, days 16 to 31 the right half; both halves share the
// rows 5 to 20.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

inline constexpr int kHeadingRow = 1;
inline constexpr int kNameColumn = 36;
inline constexpr int kMonthColumn = 65;

inline constexpr int kFirstDayRow = 5;
inline constexpr int kFirstRightDay = 16;  // days below it are in the left half

// One cell: where its minutes field starts and the field's form.
struct ChartCell {
  int Column;
  std::string_view Field;
};

// The four cells of a day in one half, in the order the chart draws them,
// and the running total as the logging loop rewrites it: one column further
// left and one position wider, so that both forms end their minutes in the
// same column.
struct HalfColumns {
  ChartCell DailyBudget;
  ChartCell CumulativeBudget;
  ChartCell DayLog;
  ChartCell DayTotal;
  ChartCell LoggedTotal;
};

inline constexpr HalfColumns kLeftHalf{{6, "###"}, {15, "####"}, {25, "##"}, {33, "###"}, {32, "####"}};
inline constexpr HalfColumns kRightHalf{{46, "###"}, {55, "####"}, {65, "##"}, {73, "###"}, {72, "####"}};

inline bool IsLeftHalfDay(int day) { return day < kFirstRightDay; }
inline const HalfColumns& HalfOf(int day) { return IsLeftHalfDay(day) ? kLeftHalf : kRightHalf; }

// The three header rows, printed from row 2 on.
inline constexpr std::string_view kColumnHeaders[] = {
    "     Daily     Total    Time    Total        Daily     Total    Time      Total",
    "Date BudgTime Budgtime On-line On-Line  Date BudgTime BudgTime On-line On-line",
    "~~~~ ~~~~~~~~ ~~~~~~~~ ~~~~~~~ ~~~~~~~~ ~~~~ ~~~~~~~~ ~~~~~~~~ ~~~~~~~ ~~~~~~~~",
};

// The label rows from row 5 on for a month of `days_in_month` days (28 to
// 31), each a text printed from column 1 with a line end.
int LabelRowCount(int days_in_month);
std::string LabelRowText(int days_in_month, int row_index);

}  // namespace velmora
