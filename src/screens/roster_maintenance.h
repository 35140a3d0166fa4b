#pragma once

#include "screens/session.h"

namespace velmora {

Next DeleteSingleBbs(State& state, int slot);
Next ResetUpBbs(State& state, int slot);
void DeleteAllBbs(State& state);
// Shown by the main menu after a single delete, on row 19.
void DeleteNotice(State& state);

}  // namespace velmora
