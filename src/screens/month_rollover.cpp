// The roll-over reads every record it is going to rewrite before it writes
// any of them, and hands them all to the store as one change with the
// roster: a record that cannot be read stops it before anything is written,
// and whatever stops the save, every board and the roster stay in the same
// month, the old one or the new.
//
// Before either, the outgoing month is kept in the folder's history, whole:
// a month that cannot be kept is not closed.
#include "screens/month_rollover.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/month_rollover.h"
#include "model/month_table.h"
#include "screens/problem_notice.h"
#include "store/history.h"
#include "store/record_file.h"
#include "store/roster_file.h"

namespace velmora {
namespace {

// Where the failure report goes: under the menu's stand-by text on row 20,
// ending on row 24 so that nothing scrolls.
constexpr int kReportFirstRow = 21;
constexpr int kReportLastRow = 24;
constexpr int kReportNoteRows = 2;  // the two fixed lines under the message
constexpr int kMessageMaxRows = kReportLastRow - kReportFirstRow + 1 - kReportNoteRows;

constexpr std::string_view kNothingChangedText = "The new month has not been started; no file was changed.";

struct ReadFailure {
  std::string Message;
};

using ReadOutcome = std::variant<std::vector<BbsRecord>, ReadFailure>;

// Every record of slots 1 to `last`, read with the outgoing month's length.
// Index 0 holds slot 1.
ReadOutcome ReadEveryRecord(const Session& session, int last, float outgoing_days) {
  std::vector<BbsRecord> records;
  for (int slot = 1; slot <= last; ++slot) {
    BbsRecord record;
    if (std::optional<std::string> problem =
            ReadRecordFile(session.Folder, session.Roster.Names[slot], outgoing_days, record)) {
      return ReadFailure{*problem};
    }
    records.push_back(record);
  }
  return records;
}

// The month as it stands, for the history: the boards the roll-over is
// going to rewrite.
MonthToKeep OutgoingMonth(const Session& session, int last) {
  MonthToKeep month{session.Roster.MonthName, session.Roster.YearText, {}};
  for (int slot = 1; slot <= last; ++slot) month.Boards.push_back(session.Roster.Names[slot]);
  return month;
}

void ShowReadFailure(Console& console, const std::string& message) {
  const std::size_t longest = static_cast<std::size_t>(kMessageMaxRows * kColumns);
  const std::string shown = message.substr(0, longest);
  const int message_rows = std::max(1, static_cast<int>((shown.size() + kColumns - 1) / kColumns));
  ShowProblem(console, kReportLastRow + 1 - kReportNoteRows - message_rows, shown,
              {kNothingChangedText, kContinueText}, true);
}

}  // namespace

void MonthRollOver(Session& session) {
  // A copy of the month being closed, where one is kept, is made first,
  // while every file still holds that month.
  SetDaysInMonth(session);
  const float outgoing_days = session.DaysInMonth;
  const MonthAndYear next = NextMonth(session.Roster.MonthName, session.Roster.YearText);
  const float incoming_days = DaysOf(next.MonthName, next.YearText);

  const int last = LastRolledSlot(session.Roster);
  if (std::optional<std::string> problem = KeepMonth(session.Folder, OutgoingMonth(session, last))) {
    ShowReadFailure(session.Console, *problem);
    return;
  }

  ReadOutcome outcome = ReadEveryRecord(session, last, outgoing_days);
  if (const ReadFailure* failure = std::get_if<ReadFailure>(&outcome)) {
    ShowReadFailure(session.Console, failure->Message);
    return;
  }

  const std::vector<BbsRecord> rolled = RolledRecords(std::get<std::vector<BbsRecord>>(outcome), incoming_days);
  session.Roster.MonthName = next.MonthName;
  session.Roster.YearText = next.YearText;
  std::vector<NewFile> files;
  for (std::size_t i = 0; i < rolled.size(); ++i) {
    files.push_back(RecordFileOf(session.Roster.Names[i + 1], rolled[i], incoming_days));
  }
  files.push_back(RosterFileOf(session.Roster));
  SaveOrKeepUnsaved(session.Unsaved, session.Folder, "the new month was not started", {},
                    [&] { session.Folder.ReplaceAll(std::move(files)); });
  session.DaysInMonth = incoming_days;
}

}  // namespace velmora
