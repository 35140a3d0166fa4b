#include "screens/setup_prompts.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/bbs_name.h"
#include "store/record_file.h"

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

// Too long for one row beside the prompt column: it takes two.
const std::vector<std::string_view> kNotARecordReason{
    "A file of that name is in this folder and is not a BBS record.",
    "Please type another.",
};

// The rows of the reason shown last; none when there is none.
using ShownReason = std::size_t;

void ClearRefusalRows(Console& console, std::size_t rows) {
  for (std::size_t i = 0; i < rows; ++i) console.ClearRow(kRefusalRow + static_cast<int>(i));
}

void ClearRefusal(Console& console, ShownReason& shown) {
  ClearRefusalRows(console, shown);
  shown = 0;
}

// The rows a refused answer was typed on, from its prompt down to where the
// typing ended, are cleared; the reason stands on the message row (and the
// rows below it when it takes more than one).
void Refuse(Console& console, int prompt_row, int last_typed_row, const std::vector<std::string_view>& why,
            ShownReason& shown) {
  const int last_cleared = std::max(prompt_row, std::min(last_typed_row, kRefusalRow - 1));
  for (int row = prompt_row; row <= last_cleared; ++row) console.ClearRow(row);
  // The message row is cleared whether or not it shows a reason.
  ClearRefusalRows(console, std::max<std::size_t>(shown, 1));
  shown = 0;
  for (std::string_view row : why) {
    console.PrintAt(kRefusalRow + static_cast<int>(shown), kPromptColumn, row, Ending::StayOnLine);
    ++shown;
  }
}

// Why `name` cannot be the BBS of `slot`, in rows; none when it can. The
// record file the set-up will write must replace nothing but a record: a
// file of the user's own under that name (or a folder) is refused. The
// slot's present name may keep its file whatever it holds, so that setting
// a board up again mends a damaged record.
std::vector<std::string_view> NameReason(const Session& session, int slot, const std::string& name) {
  const NameRefusal why = CheckBbsName(session.Roster, slot, name);
  if (why != NameRefusal::None) return {RefusalText(why)};
  const bool own_name = name == session.Roster.Names[static_cast<std::size_t>(slot)];
  if (!own_name && !IsRecordFileOrAbsent(session.Folder, name)) return kNotARecordReason;
  return {};
}

}  // namespace

std::string AskBbsName(Session& session, int slot) {
  Console& console = session.Console;
  ShownReason shown = 0;
  for (;;) {
    console.MoveCursor(kNameRow, kPromptColumn);
    console.PrintText("Enter name of BBS. (up to 8 letters)", Ending::StayOnLine);
    std::string name = console.ReadLineItems({ItemKind::Text}, false).at(0).Text;
    const std::vector<std::string_view> why = NameReason(session, slot, name);
    if (why.empty()) {
      ClearRefusal(console, shown);
      return name;
    }
    // The line end after the name has taken the cursor to the row below it.
    Refuse(console, kNameRow, console.Screen.Cursor.Row - 1, why, shown);
  }
}

BudgetAmounts AskAmounts(Session& session) {
  Console& console = session.Console;
  BudgetAmounts amounts;
  for (const AmountPrompt& prompt : kAmountPrompts) {
    ShownReason shown = 0;
    for (;;) {
      console.MoveCursor(prompt.Row, kPromptColumn);
      console.PrintText(prompt.Text, Ending::StayOnLine);
      amounts.*prompt.Field = console.ReadLineItems({ItemKind::Number}, true).at(0).Number;
      const AmountProblem problem = CheckAmount(amounts, prompt.Which);
      if (problem == AmountProblem::None) break;
      Refuse(console, prompt.Row, console.Screen.Cursor.Row, {AmountProblemText(problem)}, shown);
    }
    ClearRefusal(console, shown);
  }
  return amounts;
}

}  // namespace velmora
