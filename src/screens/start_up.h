#pragma once

#include "screens/session.h"

namespace velmora {

// Prepares the program-wide state, shows the title screen and reads the
// roster; the menu comes next.
void StartUp(Session& session);

}  // namespace velmora
