// The budget arithmetic: double precision, rounded to single precision at
// every stored step.
#pragma once

#include "app/state.h"

namespace velmora {

// The daily budget of the program's record from its monthly budget and
// DaysInMonth.
void ComputeDailyBudget(State& state);

}  // namespace velmora
