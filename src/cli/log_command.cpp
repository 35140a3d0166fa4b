/*
 * Logs one call under a board's day. The operands are checked first, as far as that needs no file;
 * then, with the folder locked, the roster and the board's record are read, the day's time is
 * changed and saved, and the result is confirmed.
 */
#include "cli/command_bodies.h"

#include <optional>

#include "cli/cli_text.h"
#include "model/log_entry.h"
#include "model/min_sec.h"
#include "store/folder_recovery.h"

namespace velmora {

int LogCall(CommandRun& run) {
  Session& session = run.Session;
  const std::string& day_argument = run.Operands[1];
  const std::string& time_argument = run.Operands[2];
  const int day = DayOrRefuse(day_argument);
  const std::optional<MinSec> time = ParseTimeArgument(time_argument);
  if (!time) Refuse(Quoted(time_argument) + " is no time on-line: give minutes and seconds as MM:SS");
  RequireLoggedTime(*time, time_argument);

  RequireRosterFile(session);
  // Held until the return, so that loading, change and save are one step to others that take this
  // lock.
  const FolderLock lock = WaitForLockOrRefuse(session, run.Machine.LockWaitMs);
  RecoverFolder(session.Folder);
  LoadRosterOrRefuse(session);
  // The month's length is known only once the roster is loaded.
  RequireDayOfMonth(session, day, day_argument);
  OpenBoardOrRefuse(session, SlotOrRefuse(session, run.Operands[0]));
  if (run.Options.Add) {
    AddCallOrRefuse(session.Record, day, *time);
  } else {
    StoreLogEntry(session.Record, day, *time);
  }
  SaveLoggedCall(session, run.Err);
  const std::string stored = run.Options.Add ? " added, the day's time " + MinSecText(session.Record.DayLog[day]) + ","
                                             : " logged,";
  Confirm(run, BoardName(session) + ", day " + std::to_string(day) + ": " + MinSecText(*time) + stored +
                   " on-line total " + MinSecText(session.Record.TotalOnline));
  return 0;
}

}  // namespace velmora
