// The main menu: the seven options, the option prompt that takes only the
// keys 1 to 7, and the pending work it carries from pass to pass (the
// delete notice, the end of a print run).
#include "screens/main_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "model/calendar_month.h"
#include "screens/board_list.h"
#include "screens/budget_setup.h"
#include "screens/month_rollover.h"
#include "screens/problem_notice.h"
#include "screens/roster_maintenance.h"

namespace velmora {
namespace {

struct MenuRow {
  int Row;
  int Col;
  const char* Text;
};

// Text only: the digits shown here select nothing, so a changed option must be changed in kOptions
// as well.
constexpr std::array<MenuRow, 9> kMenuRows{{
    {8, 35, "Main Menu"},
    {9, 35, "~~~~~~~~~"},
    {10, 24, "1) Set-up BBS/Instructions"},
    {11, 24, "2) Delete single BBS"},
    {12, 24, "3) Select BBS"},
    {13, 24, "4) Delete all BBS names"},
    {14, 24, "5) Reset-up single BBS"},
    {15, 24, "6) Start new month (Do at start of each new month)"},
    {16, 24, "7) End Session"},
}};

constexpr int kPromptRow = 18;
constexpr int kPromptColumn = 24;
// Row 20 leaves rows 21 to 24 free for the report of a roll-over that fails.
constexpr int kMessageRow = 20;
constexpr int kSecondMessageRow = 21;

// The print run's job is named for the month it printed.
std::string PrintJobTitle(const Roster& roster) {
  return "VELMORA: " + roster.MonthName + " " + std::string(WithoutBlanks(roster.YearText));
}

// Shared by both ways into the new month: "N" at the print question, and the end of a print run.
// MonthRollOver reports its own failures and returns nothing, so the menu is redrawn whether or
// not the month changed.
Next StandByAndRollOver(Session& s) {
  Console& c = s.Console;
  c.MoveCursor(kMessageRow, 1);
  c.PrintText("Please stand by. Daily budget-times being calculated for", Ending::StayOnLine);
  c.PrintText(" each BBS.", Ending::LineEnd);
  // Shown before the work starts, since no key wait follows here to hold the text on the screen.
  c.Show();
  MonthRollOver(s);
  c.LastKey.clear();
  return Next::MenuTop;
}

Next MenuTop(Session& s) {
  Console& c = s.Console;
  c.ClearScreen();
  for (const MenuRow& r : kMenuRows) {
    c.MoveCursor(r.Row, r.Col);
    c.PrintText(r.Text, Ending::LineEnd);
  }
  // Mode is still Delete only if the delete was not refused; DeleteNotice sets it back to None, so
  // the notice comes once.
  if (s.Mode == MenuMode::Delete) DeleteNotice(s);
  if (s.Print.On) {
    // Cleared first, or the next pass through here would end the job and roll the month again.
    s.Print.On = false;
    // The job must be titled before the roll-over, which replaces the roster's month and year with
    // the next ones.
    c.Device.PrinterEndJob(PrintJobTitle(s.Roster));
    return StandByAndRollOver(s);
  }
  return Next::OptionPrompt;
}

// Only option 3 needs a BBS to be there already.
Next EmptyRosterGuard(Session& s) {
  Console& c = s.Console;
  c.PrintAt(kMessageRow, 1, "You have not yet set up any BBS's. Please select Option 1.", Ending::LineEnd);
  c.PrintAt(kSecondMessageRow, 1, kContinueText, Ending::LineEnd);
  c.LastKey.clear();
  c.WaitAnyKey();
  c.ClearRow(kMessageRow);
  c.PrintAt(kSecondMessageRow, 1, kBlankLine, Ending::LineEnd);
  // The menu rows were never cleared, so only the prompt is needed again.
  return Next::OptionPrompt;
}

Next PrintQuestion(Session& s) {
  Console& c = s.Console;
  c.MoveCursor(kMessageRow, 1);
  c.PrintText("Do you want to print ", Ending::StayOnLine);
  c.PrintText(s.Roster.MonthName, Ending::StayOnLine);
  c.PrintText("'s record(s)? (Y/N)", Ending::LineEnd);
  c.WaitYesNo();
  if (c.LastKey == "Y" || c.LastKey == "y") {
    s.Print.On = true;
    // Starts on a fresh sheet: the first chart counts 1, the second 2, which feeds the form and
    // returns the count to 0.
    s.Print.PageCounter = 0;
    // The roll-over waits: Print.On stays set while charts are picked, and MenuTop acts on it once
    // the user wants no more.
    return Next::BoardList;
  }
  return StandByAndRollOver(s);
}

Next SetUpBbs(Session& s) {
  BudgetSetUp(s);
  s.Console.LastKey.clear();
  return Next::MenuTop;
}

Next PickToDelete(Session& s) {
  s.Mode = MenuMode::Delete;
  return Next::BoardList;
}

Next PickToOpen(Session& s) { return s.Roster.Count == 0 ? EmptyRosterGuard(s) : Next::BoardList; }

Next DeleteAll(Session& s) {
  DeleteAllBbs(s);
  // DeleteAllBbs clears its own notice rows, so the menu still stands.
  return Next::OptionPrompt;
}

Next PickToResetUp(Session& s) {
  s.Mode = MenuMode::ResetUp;
  return Next::BoardList;
}

Next EndSession(Session&) { return Next::End; }

struct OptionKey {
  std::string_view Key;
  Next (*run)(Session&);
};

constexpr std::array<OptionKey, 7> kOptions{{
    {"1", SetUpBbs},
    {"2", PickToDelete},
    {"3", PickToOpen},
    {"4", DeleteAll},
    {"5", PickToResetUp},
    {"6", PrintQuestion},
    {"7", EndSession},
}};

// Keys that are no option are waited past without a sound.
Next OptionPrompt(Session& s) {
  Console& c = s.Console;
  for (;;) {
    c.PrintAt(kPromptRow, kPromptColumn, "Select option (1-7)", Ending::LineEnd);
    c.WaitAnyKey();
    // The whole of LastKey must equal the option's key; without a match the prompt is printed
    // again over itself.
    for (const OptionKey& option : kOptions)
      if (c.LastKey == option.Key) return option.run(s);
  }
}

}  // namespace

// Each step returns where to go next instead of calling the next step, so a long session does not
// deepen the stack.
void MainMenu(Session& s) {
  Next next = Next::MenuTop;
  while (next != Next::End) {
    switch (next) {
      case Next::MenuTop: next = MenuTop(s); break;
      case Next::OptionPrompt: next = OptionPrompt(s); break;
      case Next::BoardList: next = BoardList(s); break;
      case Next::End: break;
    }
  }
}

}  // namespace velmora
