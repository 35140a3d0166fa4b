// Whether an amount typed at the set-up dialog can stand with those typed
// before it: the budget must be computable from whatever is typed next.
#pragma once

#include <string_view>

#include "model/budget_math.h"

namespace velmora {

enum class AmountProblem { None, ZeroRate, TooLarge };

// The amounts in the order they are asked for.
enum class Amount { Payment, Fee, Rate, FreeHours };

// Whether the amount just typed, `last`, can stand with the ones typed
// before it. Each amount is refused as soon as a budget step that it takes
// part in, in either form of the budget, would overflow single precision, so
// that once all four stand the budget can be worked out.
AmountProblem CheckAmount(const BudgetAmounts& amounts, Amount last);

std::string_view AmountProblemText(AmountProblem problem);

}  // namespace velmora
