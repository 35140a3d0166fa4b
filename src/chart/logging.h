#pragma once

#include "app/state.h"

namespace velmora {

// Takes day and time entries on the open chart until "end"; then saves.
Next LogOnlineTime(State& state);

}  // namespace velmora
