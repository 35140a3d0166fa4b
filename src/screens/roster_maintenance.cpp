// Deleting one BBS, setting one up again, and emptying the roster.
//
// A delete moves every later BBS down one slot. Their record files belong
// to their names, not to their slots, so each is read and written back
// under its own name; what changes on disk is only the roster. All of them
// are read before any is written: a record that cannot be read refuses the
// whole delete, and the roster and every file stay as they were. They are
// written back with the roster as one change.
#include "screens/roster_maintenance.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/budget_setup.h"
#include "screens/problem_notice.h"
#include "store/record_file.h"
#include "store/roster_file.h"

namespace velmora {
namespace {

constexpr int kNoticeRow = 19;
constexpr int kNoticeColumn = 10;
constexpr int kSecondNoticeRow = 20;
constexpr int kProblemRow = 10;

const std::string kClearedYearText = "0";
constexpr std::string_view kDeleteRefusedText = "Nothing has been deleted. To continue, press any key.";

// The records of the BBSs after `slot`, in slot order, or what is wrong
// with the first one that cannot be read.
struct LaterRecords {
  std::vector<BbsRecord> Records;
  std::optional<std::string> Problem;
};

LaterRecords ReadLaterRecords(const Session& session, int slot) {
  LaterRecords later;
  for (int k = slot + 1; k <= kSlots && session.Roster.Names[k] != kEmptySlot; ++k) {
    BbsRecord record;
    later.Problem = ReadRecordFile(session.Folder, session.Roster.Names[k], session.DaysInMonth, record);
    if (later.Problem) return later;
    later.Records.push_back(record);
  }
  return later;
}

Next RefuseDelete(Session& session, const std::string& problem) {
  session.Mode = MenuMode::None;
  return ShowProblem(session.Console, kProblemRow, problem, {kDeleteRefusedText});
}

}  // namespace

Next DeleteSingleBbs(Session& session, int slot) {
  const LaterRecords later = ReadLaterRecords(session, slot);
  if (later.Problem) return RefuseDelete(session, *later.Problem);

  Roster& roster = session.Roster;
  session.DeletedName = roster.Names[slot];
  int k = slot;
  std::vector<NewFile> files;
  for (const BbsRecord& record : later.Records) {
    // Each record goes back into its own file, under the name that moves up.
    roster.Names[k] = roster.Names[k + 1];
    files.push_back(RecordFileOf(roster.Names[k], record, session.DaysInMonth));
    ++k;
  }
  for (; k <= kSlots; ++k) roster.Names[k] = kEmptySlot;
  --roster.Count;
  files.push_back(RosterFileOf(roster));
  session.Folder.ReplaceAll(std::move(files));
  return Next::MenuTop;
}

// The set-up dialog writes the cleared record to the BBS's file under its
// present name only when it ends with Continue, so a Cancel leaves the
// month's budget and log as they were.
Next ResetUpBbs(Session& session, int slot) {
  session.CurrentSlot = slot;
  BudgetSetUp(session);
  return Next::MenuTop;
}

void DeleteAllBbs(Session& session) {
  Roster& roster = session.Roster;
  for (int slot = 1; slot <= kSlots; ++slot) roster.Names[slot] = kEmptySlot;
  roster.Count = 0;
  roster.YearText = kClearedYearText;

  Console& con = session.Console;
  con.MoveCursor(kNoticeRow, 1);
  con.PrintText("All BBS names = 0. You may wish to go to Dos and", Ending::StayOnLine);
  con.PrintText(" delete the former BBS files", Ending::LineEnd);
  con.MoveCursor(kSecondNoticeRow, 1);
  con.PrintText("from disk. Data now being saved.", Ending::StayOnLine);
  con.Show();
  SaveRoster(session.Folder, roster);
  con.PrintText(kContinueText, Ending::LineEnd);
  con.WaitAnyKey();
  con.ClearRow(kNoticeRow);
  con.ClearRow(kSecondNoticeRow);
}

void DeleteNotice(Session& session) {
  Console& con = session.Console;
  con.MoveCursor(kNoticeRow, kNoticeColumn);
  con.PrintText("BBS name, ", Ending::StayOnLine);
  con.PrintText(session.DeletedName, Ending::StayOnLine);
  con.PrintText(" is deleted. To continue,", Ending::StayOnLine);
  con.PrintText(" press any key.", Ending::LineEnd);
  con.WaitAnyKey();
  con.ClearRow(kNoticeRow);
  session.Mode = MenuMode::None;
}

}  // namespace velmora
