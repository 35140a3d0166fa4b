/*
 * Turns one board's month into SVG text and sends it to the run's output stream or to a file. The
 * order of calls matters: the roster is loaded first, the operand is resolved to a slot against
 * it, and opening that board comes before the picture copies the session's record.
 */
#include "cli/command_bodies.h"

#include <optional>

#include "cli/cli_text.h"
#include "cli/svg_plot.h"
#include "model/calendar_month.h"
#include "model/month_figures.h"
#include "store/output_file.h"

namespace velmora {
namespace {

constexpr std::string_view kStandardOutput = "-";

// Today is marked only on the current month, and only when it is the
// calendar's month that the roster holds.
std::optional<int> TodayOnPlot(const CommandRun& run) {
  // A month chosen by option gets no mark, even if it is the current one.
  if (run.Options.Month) return std::nullopt;
  const CalendarDate today = run.Machine.Clock.Today();
  if (!IsRosterMonth(run.Session.Roster, today)) return std::nullopt;
  return today.Day;
}

}  // namespace

int PlotMonth(CommandRun& run) {
  Session& session = run.Session;
  LoadRosterOrRefuse(session);
  OpenBoardOrRefuse(session, SlotOrRefuse(session, run.Operands[0]));
  const PlotPicture picture{BoardName(session), MonthText(session.Roster), DayCount(session.DaysInMonth),
                            session.Record, TodayOnPlot(run)};
  const std::string svg = PlotSvg(picture);
  if (!run.Options.OutputPath || *run.Options.OutputPath == kStandardOutput) {
    run.Out << svg;
  } else if (std::optional<std::string> problem = ReplaceFileAt(*run.Options.OutputPath, svg)) {
    Refuse(*problem);
  }
  return 0;
}

}  // namespace velmora
