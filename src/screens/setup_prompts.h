// The prompts of the set-up dialog that can refuse what is typed: the BBS
// name and the four amounts. A refused answer is said why on the message
// row below the prompts, the prompt's rows are cleared, and the same prompt
// is asked again at its own row.
#pragma once

#include <string>

#include "screens/session.h"
#include "model/budget_math.h"

namespace velmora {

// The rows and the column the set-up dialog draws on.
namespace setup_layout {
inline constexpr int kPromptColumn = 8;
inline constexpr int kNameRow = 8;
inline constexpr int kPaymentRow = 9;
inline constexpr int kFeeRow = 10;
inline constexpr int kRateRow = 11;
inline constexpr int kFreeHoursRow = 12;
inline constexpr int kDailyBudgetRow = 13;
inline constexpr int kChoiceRow = 15;
inline constexpr int kSavingRow = 17;
inline constexpr int kRefusalRow = 20;  // below everything the dialog draws
}  // namespace setup_layout

enum class AmountProblem { None, ZeroRate, TooLarge };

// The amounts in the order they are asked for.
enum class Amount { Payment, Fee, Rate, FreeHours };

// Whether the amount just typed, `last`, can stand with the ones typed
// before it. Each amount is refused as soon as a budget step that it takes
// part in, in either form of the budget, would overflow single precision, so
// that once all four stand the budget can be worked out.
AmountProblem CheckAmount(const BudgetAmounts& amounts, Amount last);

std::string_view AmountProblemText(AmountProblem problem);

// Asks for the BBS name until one can serve for `slot`.
std::string AskBbsName(Session& session, int slot);
// Asks for the four amounts, each until it can stand.
BudgetAmounts AskAmounts(Session& session);

}  // namespace velmora
