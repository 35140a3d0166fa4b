// The month chart is drawn once per opening, top to bottom, by moving the
// cursor and printing; afterwards only the logging loop touches it, one
// day's cells at a time. The heading, headers and label rows are printed as
// successive lines, so a heading that ends exactly in column 80 still leaves
// everything below it in its row.
#include "screens/chart_screen.h"

#include <string>

#include "model/month_figures.h"
#include "model/month_table.h"
#include "screens/chart_geometry.h"
#include "screens/logging.h"
#include "screens/print_run.h"
#include "screens/problem_notice.h"
#include "store/record_file.h"

namespace velmora {
namespace {

constexpr int kLoadProblemRow = 10;

void DrawHeading(Session& session) {
  Console& con = session.Console;
  con.MoveCursor(kHeadingRow, kNameColumn);
  con.PrintText(session.Roster.Names[session.CurrentSlot], Ending::LineEnd);
  con.MoveCursor(kHeadingRow, kMonthColumn);
  con.PrintText(session.Roster.MonthName, Ending::StayOnLine);
  con.PrintText(", ", Ending::StayOnLine);
  con.PrintText(session.Roster.YearText, Ending::LineEnd);
}

void DrawHeadersAndLabels(Session& session, int days) {
  Console& con = session.Console;
  for (std::string_view header : kColumnHeaders) con.PrintText(header, Ending::LineEnd);
  for (int i = 0; i < LabelRowCount(days); ++i) con.PrintText(LabelRowText(days, i), Ending::LineEnd);
}

void DrawDayCells(Session& session, int day, MinSec cumulative) {
  const HalfColumns& half = HalfOf(day);
  const BbsRecord& record = session.Record;
  PrintChartCell(session.Console, DayRow(day), half.DailyBudget, record.DailyBudget);
  PrintChartCell(session.Console, DayRow(day), half.CumulativeBudget, cumulative);
  PrintChartCell(session.Console, DayRow(day), half.DayLog, record.DayLog[day]);
  PrintChartCell(session.Console, DayRow(day), half.DayTotal, record.DayTotal[day]);
}

// The record file could not be read: say so under the loading notice and go
// back to the menu without touching any file.
Next ShowLoadProblem(Session& session, const std::string& problem) {
  return ShowProblem(session.Console, kLoadProblemRow, problem, {kContinueText});
}

}  // namespace

int DayRow(int day) { return IsLeftHalfDay(day) ? day + (kFirstDayRow - 1) : day - (kFirstRightDay - kFirstDayRow); }

void PrintChartCell(Console& con, int row, const ChartCell& cell, MinSec time) {
  con.MoveCursor(row, cell.Column);
  con.PrintField(cell.Field, time.Minutes);
  con.PrintText(":", Ending::StayOnLine);
  con.PrintNumber(time.Seconds, Ending::LineEnd);
}

void DrawMonthChart(Session& session) {
  session.Console.ClearScreen();
  DrawHeading(session);
  DrawHeadersAndLabels(session, DayCount(session.DaysInMonth));

  SetDaysInMonth(session);
  for (int day = 1; day <= DayCount(session.DaysInMonth); ++day) {
    DrawDayCells(session, day, CumulativeBudget(session.Record, day));
  }
}

Next OpenBoardChart(Session& session, int slot) {
  session.CurrentSlot = slot;
  if (std::optional<std::string> problem = LoadBbsRecord(session, slot)) return ShowLoadProblem(session, *problem);
  DrawMonthChart(session);
  return session.Print.On ? PrintChartPrompts(session) : LogOnlineTime(session);
}

}  // namespace velmora
