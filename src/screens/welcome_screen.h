#pragma once

#include "console/console.h"

namespace velmora {

// The welcome and instructions page; stays until a key is pressed.
void WelcomeScreen(Console& console);

}  // namespace velmora
