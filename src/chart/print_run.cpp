/*
 * Returns to the top menu without reading or changing the state.
 */
#include "chart/print_run.h"

namespace velmora {

Next PrintChartPrompts(State&) { return Next::MenuTop; }

}  // namespace velmora
