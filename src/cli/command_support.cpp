/*
 * Supplies the steps commands are built from; a step that cannot go on throws CommandRefused
 * through Refuse, so callers need no error checks. The steps hand data on through the session:
 * LoadRosterOrRefuse fills Roster and DaysInMonth, SlotOrRefuse searches that roster, and
 * OpenBoardOrRefuse sets CurrentSlot and loads the record. AddCallOrRefuse then changes the record
 * in memory, and SaveLoggedCall writes it out with the roster, so they must run in that order.
 */
#include "cli/command_support.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "cli/cli_text.h"
#include "cli/lock_wait.h"
#include "console/fatal.h"
#include "console/pc_charset.h"
#include "model/bbs_name.h"
#include "model/calendar_month.h"
#include "model/log_entry.h"
#include "store/record_file.h"
#include "store/folder_recovery.h"
#include "store/roster_file.h"

namespace velmora {
namespace {

constexpr std::size_t kShownArgumentWidth = 40;

std::string WaitText(std::int64_t ms) {
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
  return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " seconds";
}

}  // namespace

bool NoTerminal::ReceiveKeys(std::deque<Key>&, std::optional<std::int64_t>) {
  FatalError("a command of the command line cannot wait for a key");
}

void NoTerminal::PrinterSend(std::string_view) { FatalError(ErrorKind::DeviceFault); }

[[noreturn]] void Refuse(const std::string& message) { throw CommandRefused(message); }

std::string Quoted(const std::string& argument) {
  std::string quoted = "'";
  quoted += ShownName(argument, kShownArgumentWidth);
  return quoted + "'";
}

namespace {

[[noreturn]] void RefuseWithoutRosterFile() {
  Refuse("no \"" + kRosterFileName + "\" in this folder: start velmora here to set up a BBS");
}

}  // namespace

// Only a missing file is refused here; one that exists but cannot be read passes, and is left for
// the loading to report.
void RequireRosterFile(const Session& session) {
  if (session.Folder.TryRead(kRosterFileName).Outcome == FileRead::Status::Missing) RefuseWithoutRosterFile();
}

FolderLock WaitForLockOrRefuse(const Session& session, std::int64_t limit_ms) {
  LockWait wait = WaitForFolderLock(session.Folder.Path(), limit_ms);
  // The lock is moved out to the caller, who holds the folder for as long as that object lives.
  if (wait.End == LockWaitEnd::Taken) return std::move(*wait.Lock);
  if (wait.End == LockWaitEnd::Failed) Refuse(wait.Error);
  Refuse("the data folder is in use by another copy of VELMORA (waited " + WaitText(limit_ms) + ")");
}

void LoadRosterOrRefuse(Session& session) {
  // Recovery comes first, so that the roster is read after an interrupted save has been dealt
  // with.
  RecoverFolderToRead(session.Folder);
  std::optional<Roster> roster;
  try {
    roster = LoadRoster(session.Folder);
  } catch (const ProgramEnd& end) {
    // This view points into the exception's own text, so it must not outlive the handler; Refuse
    // is given a copy.
    std::string_view problem = end.what();
    const std::string named = kRosterFileName + ": ";
    // The message below names the file itself, so a leading file name is cut to avoid saying it
    // twice.
    if (problem.starts_with(named)) problem.remove_prefix(named.size());
    Refuse("\"" + kRosterFileName + "\" cannot be used: " + std::string(problem));
  }
  if (!roster) RefuseWithoutRosterFile();
  session.Roster = std::move(*roster);
  // Must follow the assignment above, since the day count belongs to the month of the roster just
  // loaded.
  SetDaysInMonth(session);
}

// Names are kept in the PC bytes the screens type them in; the shell hands
// the argument over in UTF-8.
int SlotOrRefuse(const Session& session, const std::string& argument) {
  // An argument that cannot be converted is compared as typed, byte for byte.
  const std::string wanted = PcTextFromUtf8(argument).value_or(argument);
  // Slots count from 1, and the first equal name wins; case and blanks matter.
  for (int slot = 1; slot <= SlotsInUse(session.Roster); ++slot) {
    if (session.Roster.Names[slot] == wanted) return slot;
  }
  Refuse("no BBS named " + Quoted(argument) + " in this folder ('velmora list' shows them)");
}

void OpenBoardOrRefuse(Session& session, int slot) {
  // BoardName and SaveLoggedCall look the name up by this slot, so it has to match the loaded
  // record. It stays set even when loading is refused.
  session.CurrentSlot = slot;
  if (std::optional<std::string> problem = LoadBbsRecord(session, slot)) Refuse(*problem);
}

std::string BoardName(const Session& session) { return PcTextToUtf8(session.Roster.Names[session.CurrentSlot]); }

std::string SpokenMonth(const Roster& roster) {
  return PcTextToUtf8(roster.MonthName) + " " + PcTextToUtf8(WithoutBlanks(roster.YearText));
}

int DayOrRefuse(const std::string& argument) {
  const std::optional<int> day = ParseDayArgument(argument);
  if (!day) Refuse(Quoted(argument) + " is no day of the month: give 1 to 31");
  return *day;
}

// Checks the upper end only; DayOrRefuse has already turned down days below 1. In a month of 28
// days, 30 passes there and is refused here.
void RequireDayOfMonth(const Session& session, int day, const std::string& argument) {
  const int days = DayCount(session.DaysInMonth);
  if (day > days) {
    Refuse(Quoted(argument) + " is no day of " + SpokenMonth(session.Roster) + ", which has " + std::to_string(days) +
           " days");
  }
}

void RequireLoggedTime(MinSec time, const std::string& argument) {
  const TimeRule rule = LoggedTimeRule(time);
  if (rule != TimeRule::Kept) Refuse(Quoted(argument) + " is no time on-line: " + TimeRuleText(rule));
}

void AddCallOrRefuse(BbsRecord& record, int day, MinSec call) {
  // The day's resulting time is tested before anything is stored, so a refusal leaves the record
  // as it was.
  const MinSec day_time = AddMinSec(record.DayLog[day], call);
  const TimeRule rule = LoggedTimeRule(day_time);
  if (rule != TimeRule::Kept) {
    Refuse("day " + std::to_string(day) + " would hold " + MinSecText(day_time) +
           ", which is no time on-line: " + TimeRuleText(rule));
  }
  StoreTimedCall(record, day, call);
}

// Both files are built from the session, so the roster, slot, record and DaysInMonth must belong
// together when this is called.
void SaveLoggedCall(Session& session, std::ostream& err) {
  try {
    // As the end of logging saves: the record, then the roster, as one change.
    session.Folder.ReplaceAll({RecordFileOf(session.Roster.Names[session.CurrentSlot], session.Record,
                                            session.DaysInMonth),
                               RosterFileOf(session.Roster)});
  } catch (const ProgramEnd& end) {
    // Past its commit point the change stands: the next start in the folder
    // completes it.
    if (!session.Folder.LastSaveCommitted()) throw;
    err << "velmora: the call is logged; its save is completed at the next start in this folder (" << end.what()
        << ")\n";
  }
}

void Confirm(CommandRun& run, const std::string& line) {
  // A reader gone from the output must not end the program with the call
  // stored and a status that says otherwise. Left so: the command ends
  // after this, and the C library's last flush meets the same pipe.
  std::signal(SIGPIPE, SIG_IGN);
  // Cleared so that an error left by earlier work is not reported as the cause; if it is still 0
  // after a failure, no cause is printed.
  errno = 0;
  // The flush forces the write now, so that the stream's state tested next tells whether it
  // worked.
  run.Out << line << "\n" << std::flush;
  if (run.Out) return;
  const int cause = errno;
  run.Err << "velmora: " << line << "; this could not be written to the output"
          << (cause != 0 ? ": " + std::string(std::strerror(cause)) : std::string()) << "\n";
}

}  // namespace velmora
