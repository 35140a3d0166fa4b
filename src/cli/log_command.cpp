#include "cli/command_bodies.h"

#include <optional>

#include "cli/cli_text.h"
#include "model/log_entry.h"
#include "model/min_sec.h"
#include "store/folder_recovery.h"
#include "store/record_file.h"
#include "store/roster_file.h"

namespace velmora {

int LogCall(CommandRun& run) {
  Session& session = run.Session;
  const std::optional<int> day = ParseDayArgument(run.Operands[1]);
  if (!day) Refuse(Quoted(run.Operands[1]) + " is no day of the month: give 1 to 31");
  const std::optional<MinSec> time = ParseTimeArgument(run.Operands[2]);
  if (!time) Refuse(Quoted(run.Operands[2]) + " is no time on-line: give minutes and seconds as MM:SS");

  RequireRosterFile(session);
  const FolderLock lock = LockOrRefuse(session);
  RecoverFolder(session.Folder);
  LoadRosterOrRefuse(session);
  OpenBoardOrRefuse(session, SlotOrRefuse(session, run.Operands[0]));
  StoreLogEntry(session.Record, *day, *time);
  // As the end of logging saves: the record, then the roster, as one change.
  session.Folder.ReplaceAll({RecordFileOf(session.Roster.Names[session.CurrentSlot], session.Record,
                                          session.DaysInMonth),
                             RosterFileOf(session.Roster)});
  run.Out << BoardName(session) << ", day " << *day << ": " << MinSecText(*time) << " logged, on-line total "
      << MinSecText(session.Record.TotalOnline) << "\n";
  return 0;
}

}  // namespace velmora
