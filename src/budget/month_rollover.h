#pragma once

#include "app/state.h"

namespace velmora {

// Starts the next month for every BBS of the roster.
void MonthRollOver(State& state);

}  // namespace velmora
