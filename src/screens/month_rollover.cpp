// The roll-over reads every record it is going to rewrite before it writes
// any of them. Rewriting board by board as it reads would, on a record that
// cannot be read, leave the earlier boards in the new month and the roster
// in the old one, which no later run can put right.
#include "screens/month_rollover.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "model/budget_math.h"
#include "model/month_table.h"
#include "console/number_form.h"
#include "console/number_read.h"
#include "store/record_file.h"
#include "store/roster_file.h"

namespace velmora {
namespace {

constexpr int kDecember = 11;
constexpr int kJanuary = 0;

// Where the failure report goes: under the menu's stand-by text on row 20,
// ending on row 24 so that nothing scrolls.
constexpr int kReportFirstRow = 21;
constexpr int kReportLastRow = 24;
constexpr int kReportNoteRows = 2;  // the two fixed lines under the message
constexpr int kMessageMaxRows = kReportLastRow - kReportFirstRow + 1 - kReportNoteRows;

const std::string kNothingChangedText = "The new month has not been started; no file was changed.";
const std::string kContinueText = "To continue, press any key.";

struct ReadFailure {
  std::string Message;
};

using ReadOutcome = std::variant<std::vector<BbsRecord>, ReadFailure>;

// Every record of slots 1 to `last`, read with the outgoing month's length.
// Index 0 holds slot 1.
ReadOutcome ReadEveryRecord(const Session& session, int last, float outgoing_days) {
  std::vector<BbsRecord> records;
  for (int slot = 1; slot <= last; ++slot) {
    BbsRecord record = session.Record;
    if (std::optional<std::string> problem = ReadRecordFile(session, slot, outgoing_days, record)) {
      return ReadFailure{*problem};
    }
    records.push_back(record);
  }
  return records;
}

// The month's log and running total emptied, all 31 days: a month longer
// than the one just read must not write stale entries past its end.
BbsRecord EmptiedLog(BbsRecord record) {
  record.TotalOnline = {};
  record.DayLog.fill({});
  record.DayTotal.fill({});
  return record;
}

void ShowReadFailure(Console& console, const std::string& message) {
  const std::size_t longest = static_cast<std::size_t>(kMessageMaxRows * kColumns);
  const std::string shown = message.substr(0, longest);
  const int message_rows = std::max(1, static_cast<int>((shown.size() + kColumns - 1) / kColumns));
  console.MoveCursor(kReportLastRow + 1 - kReportNoteRows - message_rows, 1);
  console.PrintText(shown, Ending::LineEnd);
  console.PrintText(kNothingChangedText, Ending::LineEnd);
  console.PrintText(kContinueText, Ending::StayOnLine);
  console.WaitAnyKey();
}

}  // namespace

MonthAndYear NextMonth(std::string_view month_name, std::string_view year_text) {
  const int index = MonthIndex(month_name);
  if (index < 0) return {std::string(month_name), std::string(year_text)};
  if (index == kDecember) {
    const float next_year = NumberValue(year_text) + 1.0f;
    return {std::string(MonthAt(kJanuary).Name), NumberText(next_year)};
  }
  return {std::string(MonthAt(index + 1).Name), std::string(year_text)};
}

int LastRolledSlot(const Roster& roster) {
  const int count = std::min<int>(roster.Count, kSlots);
  if (count < 1) return 0;
  for (int slot = 2; slot <= count; ++slot) {
    if (roster.Names[slot] == EMPTY_SLOT) return slot - 1;
  }
  return count;
}

void MonthRollOver(Session& session) {
  SetDaysInMonth(session);
  const float outgoing_days = session.DaysInMonth;
  const MonthAndYear next = NextMonth(session.Roster.MonthName, session.Roster.YearText);
  const float incoming_days = DaysOf(next.MonthName, next.YearText);

  ReadOutcome outcome = ReadEveryRecord(session, LastRolledSlot(session.Roster), outgoing_days);
  if (const ReadFailure* failure = std::get_if<ReadFailure>(&outcome)) {
    ShowReadFailure(session.Console, failure->Message);
    return;
  }

  session.Roster.MonthName = next.MonthName;
  session.Roster.YearText = next.YearText;
  const std::vector<BbsRecord>& records = std::get<std::vector<BbsRecord>>(outcome);
  for (std::size_t i = 0; i < records.size(); ++i) {
    session.Record = EmptiedLog(records[i]);
    session.DaysInMonth = incoming_days;
    ComputeDailyBudget(session);
    SaveBbsRecord(session, static_cast<int>(i) + 1);
    session.DaysInMonth = outgoing_days;
  }
  SaveRoster(session);
}

}  // namespace velmora
