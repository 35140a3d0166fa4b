// The month chart is drawn once per opening, top to bottom, by moving the
// cursor and printing; afterwards only the logging loop touches it, one
// day's cells at a time. The heading, headers and label rows are printed as
// successive lines, so a heading that ends exactly in column 80 still leaves
// everything below it in its row.
#include "screens/chart_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/month_table.h"
#include "screens/chart_geometry.h"
#include "screens/logging.h"
#include "screens/print_run.h"
#include "console/fatal.h"
#include "store/record_file.h"

namespace velmora {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kLoadProblemRow = 10;

// A time sum stored in single precision; a sum too large for it is an
// arithmetic overflow like any other.
float StoredSum(double a, double b) {
  const auto sum = static_cast<float>(a + b);
  if (!std::isfinite(sum)) FatalError(ErrorKind::Overflow);
  return sum;
}

void DrawHeading(State& state) {
  Console& con = state.console;
  con.MoveCursor(kHeadingRow, kNameColumn);
  con.PrintText(state.roster.Names[state.CurrentSlot], Ending::LineEnd);
  con.MoveCursor(kHeadingRow, kMonthColumn);
  con.PrintText(state.roster.MonthName, Ending::StayOnLine);
  con.PrintText(", ", Ending::StayOnLine);
  con.PrintText(state.roster.YearText, Ending::LineEnd);
}

void DrawHeadersAndLabels(State& state, int days) {
  Console& con = state.console;
  for (std::string_view header : kColumnHeaders) con.PrintText(header, Ending::LineEnd);
  for (int i = 0; i < LabelRowCount(days); ++i) con.PrintText(LabelRowText(days, i), Ending::LineEnd);
}

void DrawDayCells(State& state, int day, MinSec cumulative) {
  const HalfColumns& half = HalfOf(day);
  const BbsRecord& record = state.record;
  PrintChartCell(state.console, DayRow(day), half.daily_budget, record.DailyBudget);
  PrintChartCell(state.console, DayRow(day), half.cumulative_budget, cumulative);
  PrintChartCell(state.console, DayRow(day), half.day_log, record.DayLog[day]);
  PrintChartCell(state.console, DayRow(day), half.day_total, record.DayTotal[day]);
}

int WholeDays(float days_in_month) { return std::min(kMaxDays, static_cast<int>(std::nearbyint(days_in_month))); }

// The record file could not be read: say so under the loading notice and go
// back to the menu without touching any file.
Next ShowLoadProblem(State& state, const std::string& problem) {
  Console& con = state.console;
  con.MoveCursor(kLoadProblemRow, 1);
  con.PrintText(problem, Ending::LineEnd);
  con.PrintText("To continue, press any key.", Ending::LineEnd);
  con.WaitAnyKey();
  con.LastKey.clear();
  return Next::MenuTop;
}

}  // namespace

MinSec AddMinSec(MinSec a, MinSec b) {
  MinSec sum{a.Minutes, StoredSum(a.Seconds, b.Seconds)};
  if (sum.Seconds >= kSecondsPerMinute) {
    sum.Seconds = StoredSum(sum.Seconds, -kSecondsPerMinute);
    sum.Minutes = StoredSum(sum.Minutes, 1);
  }
  sum.Minutes = StoredSum(sum.Minutes, b.Minutes);
  return sum;
}

int DayRow(int day) { return IsLeftHalfDay(day) ? day + (kFirstDayRow - 1) : day - (kFirstRightDay - kFirstDayRow); }

void PrintChartCell(Console& con, int row, const ChartCell& cell, MinSec time) {
  con.MoveCursor(row, cell.column);
  con.PrintField(cell.field, time.Minutes);
  con.PrintText(":", Ending::StayOnLine);
  con.PrintNumber(time.Seconds, Ending::LineEnd);
}

void DrawMonthChart(State& state) {
  state.console.ClearScreen();
  DrawHeading(state);
  DrawHeadersAndLabels(state, WholeDays(state.DaysInMonth));

  SetDaysInMonth(state);
  MinSec cumulative;
  for (int day = 1; day <= WholeDays(state.DaysInMonth); ++day) {
    cumulative = AddMinSec(cumulative, state.record.DailyBudget);
    DrawDayCells(state, day, cumulative);
  }
}

Next OpenBoardChart(State& state, int slot) {
  state.CurrentSlot = slot;
  if (std::optional<std::string> problem = LoadBbsRecord(state, slot)) return ShowLoadProblem(state, *problem);
  DrawMonthChart(state);
  return state.Print.On ? PrintChartPrompts(state) : LogOnlineTime(state);
}

}  // namespace velmora
