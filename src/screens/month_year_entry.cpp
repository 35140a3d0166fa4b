// The month and year of the whole roster, typed as a month code and a year.
// The year is kept exactly as typed and never refused; the screen comes
// back until the code is one of the twelve.
#include "screens/month_year_entry.h"

#include <string>

#include "console/number_read.h"
#include "model/month_table.h"
#include "screens/problem_notice.h"

namespace velmora {
namespace {

constexpr int kNoteRow = 8;
constexpr int kErrorRow = 11;

void DrawEntryScreen(Console& console) {
  console.ClearScreen();
  console.MoveCursor(kNoteRow, 1);
  console.PrintText("(Note:It's best to start at the first day of a month. If it", Ending::StayOnLine);
  console.PrintText(" is not the first", Ending::LineEnd);
  console.PrintText("of a month, enter the next month and", Ending::StayOnLine);
  console.PrintText(" start your budgeting then. ", Ending::LineEnd);
  console.PrintText("", Ending::LineEnd);
  console.PrintText("Current Month,Year (J,F,M,A,MY,JN,JU,AU,S,O,N,D),(YYYY)", Ending::LineEnd);
  console.PrintText("Example: January,1993 = J,1993; August,1993= AU,1993", Ending::StayOnLine);
}

// Written over the rows of the entry screen without clearing them first.
void ShowInvalidEntry(Console& console, const std::string& entry) {
  console.MoveCursor(kErrorRow, 1);
  console.PrintText("Your entry, ", Ending::StayOnLine);
  console.PrintText(entry, Ending::StayOnLine);
  console.PrintText(", is not valid.", Ending::LineEnd);
  console.PrintText("Please enter 'J,F,M,A,MY,JN,JU,AU,S,O,N, or D'.", Ending::LineEnd);
  console.PrintText(kContinueText, Ending::LineEnd);
  console.WaitAnyKey();
}

}  // namespace

void MonthYearEntry(Session& session) {
  Console& console = session.Console;
  for (;;) {
    DrawEntryScreen(console);
    const auto items = console.ReadLineItems({ItemKind::Text, ItemKind::Text}, false);
    session.Roster.YearText = items.at(1).Text;
    const std::string entry = UpperCase(items.at(0).Text);
    const int month = MonthCodeIndex(entry);
    if (month >= 0) {
      session.Roster.MonthName = std::string(MonthAt(month).Name);
      return;
    }
    ShowInvalidEntry(console, entry);
  }
}

}  // namespace velmora
