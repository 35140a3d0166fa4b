// `call`: the board looked up as `log` looks it up, the day settled, a line
// of where the board stands, the command run in the foreground and timed,
// and its time added to the day, through the same save as `log`. Nothing
// is held while the command runs; the folder is read again once it has
// ended, under its lock, so what the screens or other commands saved in the
// meantime stays. Every way out after the command ran logs the call or
// prints the `velmora log` line that logs it.
#include <string.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "cli/call_signals.h"
#include "cli/cli_text.h"
#include "cli/command_bodies.h"
#include "cli/foreground_command.h"
#include "cli/lock_wait.h"
#include "console/fatal.h"
#include "model/log_entry.h"
#include "model/month_figures.h"
#include "model/month_table.h"
#include "screens/unsaved_work.h"
#include "store/folder_recovery.h"

namespace velmora {
namespace {

// Another command holds the folder for a moment; only a longer wait is
// worth a line.
constexpr std::int64_t kQuietLockWaitMs = 1000;
constexpr std::int64_t kMsPerSecond = 1000;
constexpr int kSignalStatusBase = 128;

std::string TodayText(CalendarDate today) {
  const std::string_view month = today.Month >= 1 && today.Month <= kMonths ? MonthAt(today.Month - 1).Name : "";
  return std::string(month) + " " + std::to_string(today.Year);
}

// --day's day, when it is given, as `log` reads its day.
std::optional<int> GivenDay(const std::string& day_argument) {
  if (day_argument.empty()) return std::nullopt;
  return DayOrRefuse(day_argument);
}

// The day of the month the call is logged on: --day's, or today's, whose
// month must be the roster's.
int CallDay(CommandRun& run, std::optional<int> given, const std::string& day_argument) {
  Session& session = run.Session;
  if (given) {
    RequireDayOfMonth(session, *given, day_argument);
    return *given;
  }
  const CalendarDate today = run.Machine.Clock.Today();
  if (!IsRosterMonth(session.Roster, today)) {
    Refuse("the roster is for " + SpokenMonth(session.Roster) + " but today is " + TodayText(today) +
           ": start the new month with option 6, or give --day");
  }
  return today.Day;
}

MinSec CallTime(std::int64_t elapsed_ms) {
  const std::int64_t seconds = (std::max<std::int64_t>(elapsed_ms, 0) + kMsPerSecond / 2) / kMsPerSecond;
  return {static_cast<float>(seconds / kSecondsPerMinute), static_cast<float>(seconds % kSecondsPerMinute)};
}

std::string SignalName(int signal) {
  const char* abbreviation = sigabbrev_np(signal);
  return abbreviation ? "SIG" + std::string(abbreviation) : "signal " + std::to_string(signal);
}

// The lock, waited for without a limit once it is plainly held for longer
// than a save; nothing, and why, when the wait is stopped or fails.
std::optional<FolderLock> LockForTheCall(CommandRun& run, std::string& why) {
  const std::string& folder = run.Session.Folder.Path();
  LockWait wait = WaitForFolderLock(folder, kQuietLockWaitMs);
  if (wait.End == LockWaitEnd::TimedOut) {
    run.Err << "velmora: waiting to log the call: the data folder is in use by another copy of VELMORA"
               " (its screens end with option 7; Ctrl-C stops waiting)\n"
            << std::flush;
    wait = WaitForFolderLock(folder, std::nullopt);
  }
  if (wait.End == LockWaitEnd::Taken) return std::move(wait.Lock);
  why = wait.End == LockWaitEnd::Stopped ? "the wait for the data folder was stopped by " +
                                               SignalName(CallSignals::StopSignal())
                                         : wait.Error;
  return std::nullopt;
}

// The call added to its day in the folder as it is now.
void StoreCall(CommandRun& run, const Roster& before, const std::string& name, int day, MinSec call) {
  Session& session = run.Session;
  // A save the screens left cut short is finished first, as log does.
  RecoverFolder(session.Folder);
  LoadRosterOrRefuse(session);
  if (session.Roster.MonthName != before.MonthName || session.Roster.YearText != before.YearText) {
    Refuse("the roster went on to " + SpokenMonth(session.Roster) + " during the call");
  }
  OpenBoardOrRefuse(session, SlotOrRefuse(session, name));
  AddCallOrRefuse(session.Record, day, call);
  SaveLoggedCall(session, run.Err);
}

// The call stored, or the line that stores it printed: its time is never
// lost without a word.
bool CallStored(CommandRun& run, const Roster& before, const std::string& name, int day, MinSec call) {
  std::string why;
  try {
    if (std::optional<FolderLock> lock = LockForTheCall(run, why)) {
      StoreCall(run, before, name, day, call);
      return true;
    }
  } catch (const CommandRefused& refused) {
    why = refused.what();
  } catch (const ProgramEnd& end) {
    why = end.what();
  }
  run.Err << "velmora: the call of " << MinSecText(call) << " is not logged: " << why << "; to log it, run:\n"
          << std::flush;
  run.Out << LogCommand(run.Session.Folder.Path(), name, day, call, LogMode::Add) << "\n" << std::flush;
  return false;
}

std::string EndText(const CommandEnd& end) {
  if (end.Ended == CommandEnd::How::Killed) return "; the command was ended by " + SignalName(end.Status);
  if (end.Status != 0) return "; the command's exit status was " + std::to_string(end.Status);
  return "";
}

int FailedToRun(CommandRun& run, const CommandEnd& end, const std::string& command) {
  switch (end.Ended) {
    case CommandEnd::How::NotFound:
      run.Err << "velmora: " << Quoted(command) << ": command not found; nothing logged\n";
      return kNotFoundStatus;
    case CommandEnd::How::CannotRun:
      run.Err << "velmora: cannot run " << Quoted(command) << ": " << std::strerror(end.Error) << "; nothing logged\n";
      return kCannotRunStatus;
    default:
      run.Err << "velmora: cannot start " << Quoted(command) << ": " << std::strerror(end.Error)
              << "; nothing logged\n";
      return kCallFailedStatus;
  }
}

}  // namespace

int TimedCall(CommandRun& run) {
  Session& session = run.Session;
  const std::string& name = run.Operands[0];
  const std::vector<std::string> command(run.Operands.begin() + 2, run.Operands.end());

  const std::optional<int> given_day = GivenDay(run.Operands[1]);
  LoadRosterOrRefuse(session);
  OpenBoardOrRefuse(session, SlotOrRefuse(session, name));
  const int day = CallDay(run, given_day, run.Operands[1]);
  const Roster before = session.Roster;
  const int days = DayCount(session.DaysInMonth);
  run.Err << "velmora: " << BoardName(session) << ", day " << day << ": daily budget "
          << MinSecText(session.Record.DailyBudget) << ", " << LeftText(StandingOf(session.Record, day, days, false))
          << "\n"
          << std::flush;

  // From here to the end SIGPIPE stays ignored and the stop signals caught,
  // so that nothing but SIGKILL loses the call's time.
  CallSignals signals;
  signals.HoldForTheCall();
  const CommandEnd end = RunInForeground(command, run.Machine.Clock, signals);
  if (end.Ended != CommandEnd::How::Exited && end.Ended != CommandEnd::How::Killed) {
    return FailedToRun(run, end, command[0]);
  }
  const MinSec call = CallTime(end.ElapsedMs);
  signals.CatchForTheSave();
  if (!CallStored(run, before, name, day, call)) return kCallFailedStatus;
  run.Err << "velmora: " << BoardName(session) << ", day " << day << ": " << MinSecText(call)
          << " logged, on-line total " << MinSecText(session.Record.TotalOnline) << ", "
          << LeftText(StandingOf(session.Record, day, days, false)) << EndText(end) << "\n"
          << std::flush;
  if (end.Ended == CommandEnd::How::Killed) {
    run.Machine.EndingSignal = end.Status;
    return kSignalStatusBase + end.Status;
  }
  return end.Status;
}

}  // namespace velmora
