// The print run of "Start new month": each picked chart stays on the screen
// for the system's screen print, and every second chart is followed by a
// form feed so that two charts share a sheet.
#pragma once

#include "screens/session.h"

namespace velmora {

// The screen-print prompts under a chart during a print run. Returns the
// board list on "Y" (another chart) and the menu top on "N", where the menu
// ends the print run and starts the roll-over.
Next PrintChartPrompts(Session& session);

}  // namespace velmora
