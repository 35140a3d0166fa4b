// What every command shares: a console whose device has no terminal
// behind it, the refusal that ends a command with one line and status 1,
// and the steps that read the folder as the screens do.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "console/console.h"
#include "console/device.h"
#include "screens/session.h"
#include "store/folder_lock.h"

namespace velmora {

// Nothing a command does waits for a key or prints; if it ever did, it
// would end with a message rather than hang.
class NoTerminal : public Device {
 public:
  void Show(const Screen&) override {}
  bool ReceiveKeys(std::deque<Key>&, std::optional<std::int64_t>) override;
  std::int64_t NowMs() override { return 0; }
  CalendarDate Today() override { return {}; }
  void Beep() override {}
  void PrinterSend(std::string_view) override;
  void PrinterEndJob(std::string_view) override {}
};

// What a command works with: the session on a NoTerminal console (its
// folder the kept month's with --month), its arguments after its name and
// its options, the output streams and the machine.
struct CommandRun {
  velmora::Session& Session;
  const std::vector<std::string>& Operands;
  std::ostream& Out;
  std::ostream& Err;
  const CommandOptions& Options;
  // Before each message of a kept month: "history/1994-01: ".
  const std::string& Where;
  CommandMachine& Machine;
};

struct CommandRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& message);

// An argument as it may stand in a message: quoted, shortened, no control
// characters.
std::string Quoted(const std::string& argument);

// A first roster is written only by starting the screens.
void RequireRosterFile(const Session& session);
// The screens hold the folder's lock while they run, and would save the
// record they hold over the entry at their next save; another command
// holds it for a moment. Waits up to `limit_ms` for it.
FolderLock WaitForLockOrRefuse(const Session& session, std::int64_t limit_ms);
// As the screens read "DATA", except that a folder without one is refused;
// DaysInMonth set for its month.
void LoadRosterOrRefuse(Session& session);
// The slot of the BBS named `argument` (UTF-8, as the shell hands it over).
int SlotOrRefuse(const Session& session, const std::string& argument);
// As the board list opens a board for its chart: CurrentSlot and the record.
void OpenBoardOrRefuse(Session& session, int slot);
// The name of the BBS in CurrentSlot, in UTF-8.
std::string BoardName(const Session& session);

// The roster's month and year as they read: "February 1994".
std::string SpokenMonth(const Roster& roster);
// A day of the month as typed after `log`, or its refusal.
int DayOrRefuse(const std::string& argument);
// Refuses a day past the end of the roster's month (`argument` as typed).
void RequireDayOfMonth(const Session& session, int day, const std::string& argument);
// Refuses a time the commands do not store.
void RequireLoggedTime(MinSec time, const std::string& argument);
// The call added to the day's time (StoreTimedCall), unless the day would
// then hold no time the commands store.
void AddCallOrRefuse(BbsRecord& record, int day, MinSec call);

// The one place where the commands store a call: the record of CurrentSlot
// and "DATA" as one change, as the chart saves. Once the change is
// committed the call is stored, even if the save then fails (the next start
// completes it, and `err` is told); before that a failure ends the command.
void SaveLoggedCall(Session& session, std::ostream& err);

// Writes `line` to the output; when that fails, says so on `err`, for a
// call that is stored all the same.
void Confirm(CommandRun& run, const std::string& line);

}  // namespace velmora
