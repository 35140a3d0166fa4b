#include "budget/budget_setup.h"

namespace velmora {

void BudgetSetUp(State&) {}

}  // namespace velmora
