#include "cli/command_support.h"

#include <optional>
#include <string_view>
#include <utility>

#include "console/fatal.h"
#include "console/pc_charset.h"
#include "model/bbs_name.h"
#include "store/folder_recovery.h"
#include "store/roster_file.h"

namespace velmora {
namespace {

constexpr std::size_t kShownArgumentWidth = 40;

}  // namespace

bool NoTerminal::ReceiveKeys(std::deque<Key>&, std::optional<std::int64_t>) {
  FatalError("a command of the command line cannot wait for a key");
}

void NoTerminal::PrinterSend(std::string_view) { FatalError(ErrorKind::DeviceFault); }

[[noreturn]] void Refuse(const std::string& message) { throw CommandRefused(message); }

std::string Quoted(const std::string& argument) { return "'" + ShownName(argument, kShownArgumentWidth) + "'"; }

void RequireRosterFile(const Session& session) {
  if (session.Folder.TryRead(kRosterFileName).Outcome == FileRead::Status::Missing) {
    Refuse("no \"" + kRosterFileName + "\" in this folder: start velmora here to set up a BBS");
  }
}

FolderLock LockOrRefuse(const Session& session) {
  std::string error;
  std::optional<FolderLock> lock = FolderLock::Take(session.Folder.Path(), error);
  if (!lock) Refuse(error);
  return std::move(*lock);
}

void LoadRosterOrRefuse(Session& session) {
  RecoverFolderToRead(session.Folder);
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

void OpenBoardOrRefuse(Session& session, int slot) {
  session.CurrentSlot = slot;
  if (std::optional<std::string> problem = LoadBbsRecord(session, slot)) Refuse(*problem);
}

std::string BoardName(const Session& session) { return PcTextToUtf8(session.Roster.Names[session.CurrentSlot]); }

}  // namespace velmora
