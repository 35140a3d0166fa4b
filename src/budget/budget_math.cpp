/*
 * Computing the daily budget here leaves the given State unchanged.
 */
#include "budget/budget_math.h"

namespace velmora {

void ComputeDailyBudget(State&) {}

}  // namespace velmora
