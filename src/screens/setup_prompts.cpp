#include "screens/setup_prompts.h"

#include <algorithm>
#include <array>

#include "model/bbs_name.h"

namespace velmora {
namespace {

using namespace setup_layout;

struct AmountPrompt {
  int Row;
  std::string_view Text;
  Amount Which;
  float BudgetAmounts::*Field;
};

constexpr std::array<AmountPrompt, 4> kAmountPrompts{{
    {kPaymentRow, "Enter your desired maximum payment.", Amount::Payment, &BudgetAmounts::Payment},
    {kFeeRow, "Enter the Monthly BBS fee.", Amount::Fee, &BudgetAmounts::Fee},
    {kRateRow, "Enter the hourly rate.", Amount::Rate, &BudgetAmounts::Rate},
    {kFreeHoursRow, "Enter number of free hours/month.", Amount::FreeHours, &BudgetAmounts::FreeHours},
}};

// The rows a refused answer was typed on, from its prompt down to where the
// typing ended, are cleared; the reason stands on the message row.
void Refuse(Console& console, int prompt_row, int last_typed_row, std::string_view why) {
  const int last_cleared = std::max(prompt_row, std::min(last_typed_row, kRefusalRow - 1));
  for (int row = prompt_row; row <= last_cleared; ++row) console.ClearRow(row);
  console.ClearRow(kRefusalRow);
  console.PrintAt(kRefusalRow, kPromptColumn, why, Ending::StayOnLine);
}

void ClearRefusal(Console& console, bool shown) {
  if (shown) console.ClearRow(kRefusalRow);
}

}  // namespace

std::string AskBbsName(Session& session, int slot) {
  Console& console = session.Console;
  bool refused = false;
  for (;;) {
    console.MoveCursor(kNameRow, kPromptColumn);
    console.PrintText("Enter name of BBS. (up to 8 letters)", Ending::StayOnLine);
    std::string name = console.ReadLineItems({ItemKind::Text}, false).at(0).Text;
    const NameRefusal why = CheckBbsName(session.Roster, slot, name);
    if (why == NameRefusal::None) {
      ClearRefusal(console, refused);
      return name;
    }
    // The line end after the name has taken the cursor to the row below it.
    Refuse(console, kNameRow, console.Screen.Cursor.Row - 1, RefusalText(why));
    refused = true;
  }
}

BudgetAmounts AskAmounts(Session& session) {
  Console& console = session.Console;
  BudgetAmounts amounts;
  for (const AmountPrompt& prompt : kAmountPrompts) {
    bool refused = false;
    for (;;) {
      console.MoveCursor(prompt.Row, kPromptColumn);
      console.PrintText(prompt.Text, Ending::StayOnLine);
      amounts.*prompt.Field = console.ReadLineItems({ItemKind::Number}, true).at(0).Number;
      const AmountProblem problem = CheckAmount(amounts, prompt.Which);
      if (problem == AmountProblem::None) break;
      Refuse(console, prompt.Row, console.Screen.Cursor.Row, AmountProblemText(problem));
      refused = true;
    }
    ClearRefusal(console, refused);
  }
  return amounts;
}

}  // namespace velmora
