// The month chart of one BBS: heading, column headers, label rows and the
// four cells of every day.
#pragma once

#include "screens/chart_geometry.h"
#include "screens/session.h"

namespace velmora {

// The screen row of a day's cells; days below 16 are in the left half.
int DayRow(int day);
// One cell at its row: the minutes in the cell's field form, ":", the
// seconds in the plain number form, a line end.
void PrintChartCell(Console& con, int row, const ChartCell& cell, MinSec time);
void DrawMonthChart(Session& session);
// Loads the board of `slot`, draws its chart and goes on to logging, or to
// the print prompts during a print run.
Next OpenBoardChart(Session& session, int slot);

}  // namespace velmora
