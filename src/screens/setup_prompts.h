// The prompts of the set-up dialog that can refuse what is typed: the BBS
// name and the four amounts. A refused answer is said why on the message
// row below the prompts, the prompt's rows are cleared, and the same prompt
// is asked again at its own row.
#pragma once

#include <string>

#include "model/amount_check.h"
#include "screens/session.h"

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

// Asks for the BBS name until one can serve for `slot`.
std::string AskBbsName(Session& session, int slot);
// Asks for the four amounts, each until it can stand.
BudgetAmounts AskAmounts(Session& session);

}  // namespace velmora
