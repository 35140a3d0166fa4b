#pragma once

#include "app/state.h"

namespace velmora {

// The menu loop between all other operations; returns when the user ends
// the session.
void MainMenu(State& state);

}  // namespace velmora
