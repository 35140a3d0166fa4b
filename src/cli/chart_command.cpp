/*
 * Opens the named board, has its chart drawn, then prints the console's screen from row 1 to the
 * row of day 31.
 */
#include "cli/command_bodies.h"

#include "cli/cli_text.h"
#include "screens/chart_screen.h"

namespace velmora {

int PrintChart(CommandRun& run) {
  Session& session = run.Session;
  LoadRosterOrRefuse(session);
  OpenBoardOrRefuse(session, SlotOrRefuse(session, run.Operands[0]));
  DrawMonthChart(session);
  for (int row = 1; row <= DayRow(kMaxDays); ++row)run.Out << ShownRow(RowText(session.Console.Screen, row)) << "\n";
  return 0;
}

}  // namespace velmora
