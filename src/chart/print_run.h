#pragma once

#include "app/state.h"

namespace velmora {

// The screen-print prompts under a chart during a print run.
Next PrintChartPrompts(State& state);

}  // namespace velmora
