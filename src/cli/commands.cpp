// The commands run on the same State as the screens, with a console whose
// device has no terminal behind it: the chart is drawn into the screen model
// by the chart's own drawing, and a call is logged by the logging loop's own
// entry, so that both are exactly what the screens would show and write.
#include "cli/commands.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "cli/cli_text.h"
#include "console/console.h"
#include "console/device.h"
#include "console/fatal.h"
#include "console/pc_charset.h"
#include "model/bbs_name.h"
#include "model/log_entry.h"
#include "model/min_sec.h"
#include "screens/chart_screen.h"
#include "screens/session.h"
#include "store/folder_lock.h"
#include "store/record_file.h"
#include "store/roster_file.h"

namespace velmora {
namespace {

constexpr std::size_t kShownArgumentWidth = 40;

// Nothing a command does waits for a key or prints; if it ever did, it
// would end with a message rather than hang.
class NoTerminal : public Device {
 public:
  void Show(const Screen&) override {}
  bool ReceiveKeys(std::deque<Key>&, std::optional<std::int64_t>) override {
    FatalError("a command of the command line cannot wait for a key");
  }
  std::int64_t NowMs() override { return 0; }
  CalendarDate Today() override { return {}; }
  void Beep() override {}
  void PrinterSend(std::string_view) override { FatalError(ErrorKind::DeviceFault); }
  void PrinterEndJob() override {}
};

struct CommandRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& message) { throw CommandRefused(message); }

std::string Quoted(const std::string& argument) { return "'" + ShownName(argument, kShownArgumentWidth) + "'"; }

// A first roster is written only by starting the screens.
void RequireRosterFile(const Session& session) {
  if (session.Folder.TryRead(kRosterFileName).Outcome == FileRead::Status::Missing) {
    Refuse("no \"" + kRosterFileName + "\" in this folder: start velmora here to set up a BBS");
  }
}

// The screens hold the folder's lock while they run, and would save the
// record they hold over the entry at their next save.
FolderLock LockOrRefuse(const Session& session) {
  std::string error;
  std::optional<FolderLock> lock = FolderLock::Take(session.Folder.Path(), error);
  if (!lock) Refuse(error);
  return std::move(*lock);
}

// As the screens read "DATA", except that a folder without one is refused.
void LoadRosterOrRefuse(Session& session) {
  RequireRosterFile(session);
  try {
    std::optional<Roster> roster = LoadRoster(session.Folder);
    if (!roster) RequireRosterFile(session);  // gone since it was looked for
    session.Roster = std::move(*roster);
  } catch (const ProgramEnd& end) {
    std::string_view problem = end.what();
    const std::string named = kRosterFileName + ": ";
    if (problem.starts_with(named)) problem.remove_prefix(named.size());
    Refuse("\"" + kRosterFileName + "\" cannot be used: " + std::string(problem));
  }
  SetDaysInMonth(session);
}

// Names are kept in the PC bytes the screens type them in; the shell hands
// the argument over in UTF-8.
int SlotOrRefuse(const Session& session, const std::string& argument) {
  const std::string wanted = PcTextFromUtf8(argument).value_or(argument);
  for (int slot = 1; slot <= SlotsInUse(session.Roster); ++slot) {
    if (session.Roster.Names[slot] == wanted) return slot;
  }
  Refuse("no BBS named " + Quoted(argument) + " in this folder ('velmora list' shows them)");
}

// As the board list opens a board for its chart.
void OpenBoardOrRefuse(Session& session, int slot) {
  session.CurrentSlot = slot;
  if (std::optional<std::string> problem = LoadBbsRecord(session, slot)) Refuse(*problem);
}

std::string BoardName(const Session& session) { return PcTextToUtf8(session.Roster.Names[session.CurrentSlot]); }

int LogCall(Session& session, const std::vector<std::string>& operands, std::ostream& out, std::ostream&) {
  const std::optional<int> day = ParseDayArgument(operands[1]);
  if (!day) Refuse(Quoted(operands[1]) + " is no day of the month: give 1 to 31");
  const std::optional<MinSec> time = ParseTimeArgument(operands[2]);
  if (!time) Refuse(Quoted(operands[2]) + " is no time on-line: give minutes and seconds as MM:SS");

  RequireRosterFile(session);
  const FolderLock lock = LockOrRefuse(session);
  LoadRosterOrRefuse(session);
  OpenBoardOrRefuse(session, SlotOrRefuse(session, operands[0]));
  StoreLogEntry(session.Record, *day, *time);
  SaveBbsRecord(session.Folder, session.Roster.Names[session.CurrentSlot], session.Record, session.DaysInMonth);
  SaveRoster(session.Folder, session.Roster);
  out << BoardName(session) << ", day " << *day << ": " << MinSecText(*time) << " logged, on-line total "
      << MinSecText(session.Record.TotalOnline) << "\n";
  return 0;
}

int PrintChart(Session& session, const std::vector<std::string>& operands, std::ostream& out, std::ostream&) {
  LoadRosterOrRefuse(session);
  OpenBoardOrRefuse(session, SlotOrRefuse(session, operands[0]));
  DrawMonthChart(session);
  for (int row = 1; row <= DayRow(kMaxDays); ++row) out << ShownRow(RowText(session.Console.Screen, row)) << "\n";
  return 0;
}

// A board whose record file cannot be read is listed as such and makes the
// whole listing end with the refusal status, the other boards still shown.
int ListRoster(Session& session, const std::vector<std::string>&, std::ostream& out, std::ostream& err) {
  LoadRosterOrRefuse(session);
  int status = 0;
  std::vector<ListedBoard> boards;
  for (int slot = 1; slot <= SlotsInUse(session.Roster); ++slot) {
    const std::string& name = session.Roster.Names[slot];
    ListedBoard& board = boards.emplace_back(ListedBoard{name, BbsRecord{}});
    if (std::optional<std::string> problem = ReadRecordFile(session.Folder, name, session.DaysInMonth, *board.Record)) {
      err << "velmora: " << *problem << "\n";
      board.Record.reset();
      status = kCommandRefusedStatus;
    }
  }
  out << ListText(session.Roster, boards);
  return status;
}

using CommandBody = int (*)(Session&, const std::vector<std::string>&, std::ostream&, std::ostream&);

struct CommandRow {
  CliCommand Command;
  CommandBody body;
};

constexpr CommandRow kCommands[] = {
    {CliCommand::Log, LogCall},
    {CliCommand::Chart, PrintChart},
    {CliCommand::List, ListRoster},
};

}  // namespace

int RunCliCommand(CliCommand command, const std::vector<std::string>& operands, DataFolder& folder,
                  std::ostream& out, std::ostream& err) {
  NoTerminal device;
  Console console(device);
  Session session(console, folder);
  const auto row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                [command](const CommandRow& r) { return r.Command == command; });
  try {
    return row->body(session, operands, out, err);
  } catch (const CommandRefused& refused) {
    err << "velmora: " << refused.what() << "\n";
  } catch (const ProgramEnd& end) {
    err << "velmora: " << end.what() << "\n";
  }
  return kCommandRefusedStatus;
}

}  // namespace velmora
