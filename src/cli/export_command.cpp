#include "cli/command_bodies.h"

#include "cli/export_rows.h"
#include "model/bbs_record.h"

namespace velmora {

// Nothing is written until every board has been read: a script gets the
// whole month or a refusal, never part of it.
int ExportMonth(CommandRun& run) {
  Session& session = run.Session;
  LoadRosterOrRefuse(session);
  const std::vector<BoardMonth> boards = ReadEveryBoardOrRefuse(session);
  const ExportedMonth month{session.Roster, DayCount(session.DaysInMonth), run.Options.Month, boards};
  run.Out << (run.Options.Format == ExportFormat::Json ? ExportJson(month) : ExportCsv(month));
  return 0;
}

}  // namespace velmora
