// The logging loop under an open chart: a day prompt and a time prompt on
// rows 23 and 24, each entry stored in the in-memory record and shown by
// rewriting that day's two cells in place. Nothing reaches a file until an
// end word is typed; then the record file and the roster file are written,
// in that order. The calls are also kept as typed, so that a record that
// cannot be written is not lost: they are handed back as the commands that
// log them again.
#include "screens/logging.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/fatal.h"
#include "console/number_read.h"
#include "console/pc_charset.h"
#include "model/log_entry.h"
#include "screens/chart_geometry.h"
#include "screens/chart_screen.h"
#include "store/record_file.h"
#include "store/roster_file.h"

namespace velmora {
namespace {

constexpr int kHintRow = 22;
constexpr int kEndHintRow = 23;
constexpr int kPromptRow = 24;

constexpr std::string_view kEndHint = "When done, type 'end'.";
constexpr std::string_view kDayPrompt = "Enter day of the month";
constexpr std::string_view kTimePrompt = "Enter log-on time (mm,ss)";
constexpr std::string_view kSavingNotice = "Saving Datafile";
constexpr std::string_view kDayRefusedHint = "The day must be a whole number from 1 to 31.";

// Compared as typed: "eNd" is a day entry like any other text.
constexpr std::array<std::string_view, 3> kEndWords{"END", "End", "end"};

bool IsEndWord(std::string_view entry) {
  for (std::string_view word : kEndWords) {
    if (entry == word) return true;
  }
  return false;
}

// The per-day fields and the chart rows exist for days 1 to 31 only; any
// other day entry is asked again rather than let through.
std::optional<int> DayOf(std::string_view entry) {
  const float value = NumberValue(entry);
  if (!(value >= 1 && value <= kMaxDays) || std::floor(value) != value) return std::nullopt;
  return static_cast<int>(value);
}

struct LoggedCall {
  int Day;
  MinSec Time;
};

MinSec ReadLoggedTime(Console& con) {
  con.ClearRow(kPromptRow);
  con.PrintAt(kPromptRow, 1, kTimePrompt, Ending::StayOnLine);
  const std::vector<LineItem> items = con.ReadLineItems({ItemKind::Number, ItemKind::Number}, true);
  return MinSec{items[0].Number, items[1].Number};
}

void LogDay(Session& session, int day, MinSec logged) {
  const HalfColumns& half = HalfOf(day);
  PrintChartCell(session.Console, DayRow(day), half.DayLog, logged);
  StoreLogEntry(session.Record, day, logged);
  PrintChartCell(session.Console, DayRow(day), half.LoggedTotal, session.Record.TotalOnline);
}

// One change: the record, then the roster (unchanged files are not written).
// Until it is committed the calls stand nowhere but in memory: a failure
// gives them back as the commands that log them again.
void SaveEntries(Session& session, const std::vector<LoggedCall>& calls) {
  const std::string& name = session.Roster.Names[session.CurrentSlot];
  auto save = [&] {
    session.Folder.ReplaceAll({RecordFileOf(name, session.Record, session.DaysInMonth), RosterFileOf(session.Roster)});
  };
  std::vector<std::string> commands;
  for (const LoggedCall& call : calls) {
    commands.push_back(LogCommand(session.Folder.Path(), PcTextToUtf8(name), call.Day, call.Time));
  }
  if (calls.empty()) {
    save();
  } else {
    SaveOrKeepUnsaved(session.Unsaved, session.Folder,
                      "the calls logged for " + PcTextToUtf8(name) + " were not saved", commands, save);
  }
}

Next SaveAndLeave(Session& session, const std::vector<LoggedCall>& calls) {
  Console& con = session.Console;
  con.ClearRow(kPromptRow);
  con.PrintAt(kPromptRow, 1, kSavingNotice, Ending::StayOnLine);
  con.Show();
  SaveEntries(session, calls);
  con.LastKey.clear();
  return Next::MenuTop;
}

Next TakeEntries(Session& session, std::vector<LoggedCall>& calls) {
  Console& con = session.Console;
  bool hint_shown = false;
  for (;;) {
    con.PrintAt(kEndHintRow, 1, kEndHint, Ending::StayOnLine);
    con.PrintAt(kPromptRow, 1, kDayPrompt, Ending::StayOnLine);
    const std::string entry = con.ReadLineItems({ItemKind::Text}, true)[0].Text;
    if (IsEndWord(entry)) return SaveAndLeave(session, calls);

    const std::optional<int> day = DayOf(entry);
    if (!day) {
      con.PrintAt(kHintRow, 1, kDayRefusedHint, Ending::StayOnLine);
      hint_shown = true;
      con.ClearRow(kPromptRow);
      continue;
    }
    if (hint_shown) {
      con.ClearRow(kHintRow);
      hint_shown = false;
    }
    const MinSec logged = ReadLoggedTime(con);
    LogDay(session, *day, logged);
    calls.push_back({*day, logged});
    con.ClearRow(kPromptRow);
  }
}

}  // namespace

Next LogOnlineTime(Session& session) {
  std::vector<LoggedCall> calls;
  try {
    return TakeEntries(session, calls);
  } catch (const ProgramEnd& end) {
    // A break (Ctrl-C), the terminal closed or the program told to stop
    // while entries stood only in memory: they are saved as "end" saves
    // them, so nothing typed is lost, and the ending goes on as it came. A
    // line being typed was not yet an entry. An error (the save of "end"
    // among them) is no moment to write anything.
    if (end.Reason == ProgramEnd::Why::Fatal) throw;
    SaveEntries(session, calls);
    throw;
  }
}

}  // namespace velmora
