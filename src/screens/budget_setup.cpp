// The set-up dialog, in which a BBS gets its budget: a new BBS in the next
// free slot (Normal mode) or the BBS of CurrentSlot again (ResetUp mode).
// Each pass starts from an empty record, takes the month, the name and the
// four amounts, and shows the daily budget; the user then redoes the pass,
// cancels, or continues, and only Continue writes anything.
#include "screens/budget_setup.h"

#include <array>
#include <cassert>
#include <string>

#include "model/budget_math.h"
#include "model/month_table.h"
#include "screens/month_year_entry.h"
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
  std::string_view text;
  Colours colours;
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
  char key;
  Choice choice;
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
  bool reset_up;
  int slot;
  std::string name_at_start;
};

void RefuseFullRoster(Console& console) {
  console.MoveCursor(kFullRosterRow, 1);
  console.PrintText("Only six BBS listings are allowed.", Ending::StayOnLine);
  console.PrintText("To continue, press any key.", Ending::LineEnd);
  console.WaitAnyKey();
}

// Every day of the record empty, not only those of the month now in force:
// the month typed next may be longer, and its record must hold no day of an
// earlier BBS.
void StartEmptyRecord(State& state) {
  ClearBbsRecord(state);
  state.record.DayLog.fill(MinSec{});
  state.record.DayTotal.fill(MinSec{});
}

void PlaceName(State& state, const Dialog& dialog, std::string name) {
  if (!dialog.reset_up) ++state.roster.Count;
  state.roster.Names[static_cast<std::size_t>(dialog.slot)] = std::move(name);
  state.Mode = MenuMode::None;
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
    console.SetColours(piece.colours.fg, piece.colours.bg);
    console.PrintText(piece.text, i + 1 == kChoicePrompt.size() ? Ending::LineEnd : Ending::StayOnLine);
  }
}

Choice WaitChoice(Console& console) {
  for (;;) {
    console.WaitAnyKey();
    for (const ChoiceKey& k : kChoiceKeys)
      if (console.LastKey == Key(1, k.key)) return k.choice;
  }
}

void RunPass(State& state, const Dialog& dialog) {
  Console& console = state.console;
  StartEmptyRecord(state);
  MonthYearEntry(state);
  console.ClearScreen();
  PlaceName(state, dialog, AskBbsName(state, dialog.slot));
  const BudgetAmounts a = AskAmounts(state);
  SetDaysInMonth(state);
  state.record.MonthlyBudgetMinutes = MonthlyBudget(a.Payment, a.Fee, a.Rate, a.FreeHours);
  ComputeDailyBudget(state);
  ShowDailyBudget(console, state.record.DailyBudget);
  ShowChoicePrompt(console);
}

// A reset-up keeps the BBS's old record until the new one is saved, so a
// cancelled reset-up loses nothing. When the BBS takes a new name, the file
// under its old name is left holding an empty record, written for the month
// now saved in the roster like every other record file.
//
// The record goes before the roster: a save that fails part-way then leaves
// at worst a record file no roster names yet, never a roster naming a BBS
// without one (which could not be opened, and would stop every new month).
// The old name is emptied last, once nothing names it any more.
void SaveSetUp(State& state, const Dialog& dialog) {
  state.console.MoveCursor(kSavingRow, kPromptColumn);
  state.console.PrintText("Now Saving Data.", Ending::LineEnd);
  state.console.Show();
  const std::string& name = state.roster.Names[static_cast<std::size_t>(dialog.slot)];
  SaveBbsRecord(state, dialog.slot);
  SaveRoster(state);
  if (dialog.reset_up && name != dialog.name_at_start)
    state.folder.Replace(dialog.name_at_start, RecordFileBytes(BbsRecord{}, state.DaysInMonth));
}

void Undo(State& state, const Dialog& dialog, Choice choice) {
  std::string& name = state.roster.Names[static_cast<std::size_t>(dialog.slot)];
  if (dialog.reset_up) {
    if (choice == Choice::Cancel) name = dialog.name_at_start;
    return;
  }
  --state.roster.Count;
  if (choice == Choice::Cancel) name = EMPTY_SLOT;
}

}  // namespace

void BudgetSetUp(State& state) {
  const bool reset_up = state.Mode == MenuMode::ResetUp;
  if (!reset_up) {
    if (state.roster.Count >= kSlots) {
      RefuseFullRoster(state.console);
      return;
    }
    WelcomeScreen(state.console);
  }
  const int slot = reset_up ? state.CurrentSlot : state.roster.Count + 1;
  assert(slot >= 1 && slot <= kSlots);
  const Dialog dialog{reset_up, slot, state.roster.Names[static_cast<std::size_t>(slot)]};
  for (;;) {
    RunPass(state, dialog);
    const Choice choice = WaitChoice(state.console);
    if (choice == Choice::Continue) {
      SaveSetUp(state, dialog);
      return;
    }
    Undo(state, dialog, choice);
    if (choice == Choice::Cancel) return;
  }
}

}  // namespace velmora
