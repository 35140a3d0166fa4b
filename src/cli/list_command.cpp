#include "cli/command_bodies.h"

#include <optional>
#include <vector>

#include "cli/cli_text.h"
#include "cli/commands.h"
#include "model/month_figures.h"
#include "store/record_file.h"

namespace velmora {

// A board whose record file cannot be read is listed as such and makes the
// whole listing end with the refusal status, the other boards still shown.
int ListRoster(CommandRun& run) {
  Session& session = run.Session;
  LoadRosterOrRefuse(session);
  int status = 0;
  std::vector<ListedBoard> boards;
  for (int slot = 1; slot <= SlotsInUse(session.Roster); ++slot) {
    const std::string& name = session.Roster.Names[slot];
    ListedBoard& board = boards.emplace_back(ListedBoard{name, BbsRecord{}});
    if (std::optional<std::string> problem = ReadRecordFile(session.Folder, name, session.DaysInMonth, *board.Record)) {
      run.Err << "velmora: " << run.Where << *problem << "\n";
      board.Record.reset();
      status = kCommandRefusedStatus;
    }
  }
  const CalendarDate today = run.Machine.Clock.Today();
  ListedDays days;
  days.DaysInMonth = session.DaysInMonth;
  days.CurrentMonth = IsRosterMonth(session.Roster, today);
  days.Today = today.Day;
  run.Out << ListText(session.Roster, boards, days, run.Machine.ColourOutput);
  return status;
}

}  // namespace velmora
