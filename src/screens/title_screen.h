#pragma once

#include "console/console.h"

namespace velmora {

// The title screen: bands and a red box on brown; stays 4 seconds or until
// a key is pressed (the key stays for the menu).
void TitleScreen(Console& console);

}  // namespace velmora
