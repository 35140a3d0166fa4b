// The set-up dialog, in which a BBS gets its budget: a new BBS in the next
// free slot (Normal mode) or the BBS of CurrentSlot again (ResetUp mode).
// Each pass starts from an empty record, takes the month, the name and the
// four amounts, and shows the daily budget; the user then redoes the pass,
// cancels, or continues, and only Continue writes anything.
#include "screens/budget_setup.h"

#include <array>
#include <cassert>
#include <string>
#include <vector>

#include "console/pc_charset.h"
#include "model/budget_math.h"
#include "screens/month_year_entry.h"
#include "screens/problem_notice.h"
#include "screens/setup_prompts.h"
#include "screens/welcome_screen.h"
#include "store/record_file.h"
#include "store/roster_file.h"

namespace velmora {
namespace {

using namespace setup_layout;

constexpr int kFullRosterRow = 20;

constexpr Colours kNormal{kLightGrey, kBlack};
constexpr Colours kKeyLetter{kYellow, kBlack};

struct PromptPiece {
  std::string_view Text;
  velmora::Colours Colours;
};

constexpr std::array<PromptPiece, 6> kChoicePrompt{{
    {"R", kKeyLetter},
    {"edo, Ca", kNormal},
    {"N", kKeyLetter},
    {"cel, ", kNormal},
    {"C", kKeyLetter},
    {"ontinue? (R,N, or C)", kNormal},
}};

enum class Choice { Redo, Cancel, Continue };

struct ChoiceKey {
  char Key;
  Choice Picks;
};

constexpr std::array<ChoiceKey, 6> kChoiceKeys{{
    {'R', Choice::Redo},
    {'r', Choice::Redo},
    {'N', Choice::Cancel},
    {'n', Choice::Cancel},
    {'C', Choice::Continue},
    {'c', Choice::Continue},
}};

// What the dialog works on, fixed when it starts.
struct Dialog {
  bool ResetUp;
  int Slot;
  std::string NameAtStart;
};

void RefuseFullRoster(Console& console) {
  console.MoveCursor(kFullRosterRow, 1);
  console.PrintText("Only six BBS listings are allowed.", Ending::StayOnLine);
  console.PrintText(kContinueText, Ending::LineEnd);
  console.WaitAnyKey();
}

// Every day of the record empty, not only those of the month now in force:
// the month typed next may be longer, and its record must hold no day of an
// earlier BBS.
void StartEmptyRecord(Session& session) { session.Record = BbsRecord{}; }

void PlaceName(Session& session, const Dialog& dialog, std::string name) {
  if (!dialog.ResetUp) ++session.Roster.Count;
  session.Roster.Names[static_cast<std::size_t>(dialog.Slot)] = std::move(name);
  session.Mode = MenuMode::None;
}

void ShowDailyBudget(Console& console, const MinSec& daily) {
  console.MoveCursor(kDailyBudgetRow, kPromptColumn);
  console.PrintText("Your daily budget-time is ", Ending::StayOnLine);
  console.PrintNumber(daily.Minutes, Ending::StayOnLine);
  console.PrintText(":", Ending::StayOnLine);
  console.PrintNumber(daily.Seconds, Ending::LineEnd);
}

void ShowChoicePrompt(Console& console) {
  console.MoveCursor(kChoiceRow, kPromptColumn);
  for (std::size_t i = 0; i < kChoicePrompt.size(); ++i) {
    const PromptPiece& piece = kChoicePrompt[i];
    console.SetColours(piece.Colours.Fg, piece.Colours.Bg);
    console.PrintText(piece.Text, i + 1 == kChoicePrompt.size() ? Ending::LineEnd : Ending::StayOnLine);
  }
}

Choice WaitChoice(Console& console) {
  for (;;) {
    console.WaitAnyKey();
    for (const ChoiceKey& k : kChoiceKeys)
      if (console.LastKey == Key(1, k.Key)) return k.Picks;
  }
}

void RunPass(Session& session, const Dialog& dialog) {
  Console& console = session.Console;
  StartEmptyRecord(session);
  MonthYearEntry(session);
  console.ClearScreen();
  PlaceName(session, dialog, AskBbsName(session, dialog.Slot));
  const BudgetAmounts a = AskAmounts(session);
  SetDaysInMonth(session);
  session.Record.MonthlyBudgetMinutes = MonthlyBudget(a.Payment, a.Fee, a.Rate, a.FreeHours);
  ComputeDailyBudget(session.Record, session.DaysInMonth);
  ShowDailyBudget(console, session.Record.DailyBudget);
  ShowChoicePrompt(console);
}

// A reset-up keeps the BBS's old record until the new one is saved, so a
// cancelled reset-up loses nothing. When the BBS takes a new name, the file
// under its old name is left holding an empty record, written for the month
// now saved in the roster like every other record file.
//
// The record, the roster and the emptied file of a name given up are one
// change: a roster never names a BBS without its record file (which could
// not be opened, and would stop every new month). The renames go in that
// order, the old name emptied last, once nothing names it any more.
void SaveSetUp(Session& session, const Dialog& dialog) {
  session.Console.MoveCursor(kSavingRow, kPromptColumn);
  session.Console.PrintText("Now Saving Data.", Ending::LineEnd);
  session.Console.Show();
  const std::string& name = session.Roster.Names[static_cast<std::size_t>(dialog.Slot)];
  std::vector<NewFile> files{RecordFileOf(name, session.Record, session.DaysInMonth), RosterFileOf(session.Roster)};
  if (dialog.ResetUp && name != dialog.NameAtStart)
    files.push_back(RecordFileOf(dialog.NameAtStart, BbsRecord{}, session.DaysInMonth));
  SaveOrKeepUnsaved(session.Unsaved, session.Folder, "the BBS " + PcTextToUtf8(name) + " was not set up", {},
                    [&] { session.Folder.ReplaceAll(std::move(files)); });
}

void Undo(Session& session, const Dialog& dialog, Choice choice) {
  std::string& name = session.Roster.Names[static_cast<std::size_t>(dialog.Slot)];
  if (dialog.ResetUp) {
    if (choice == Choice::Cancel) name = dialog.NameAtStart;
    return;
  }
  --session.Roster.Count;
  if (choice == Choice::Cancel) name = kEmptySlot;
}

}  // namespace

void BudgetSetUp(Session& session) {
  const bool reset_up = session.Mode == MenuMode::ResetUp;
  if (!reset_up) {
    if (session.Roster.Count >= kSlots) {
      RefuseFullRoster(session.Console);
      return;
    }
    WelcomeScreen(session.Console);
  }
  const int slot = reset_up ? session.CurrentSlot : session.Roster.Count + 1;
  assert(slot >= 1 && slot <= kSlots);
  const Dialog dialog{reset_up, slot, session.Roster.Names[static_cast<std::size_t>(slot)]};
  for (;;) {
    RunPass(session, dialog);
    const Choice choice = WaitChoice(session.Console);
    if (choice == Choice::Continue) {
      SaveSetUp(session, dialog);
      return;
    }
    Undo(session, dialog, choice);
    if (choice == Choice::Cancel) return;
  }
}

}  // namespace velmora
