#pragma once

#include "screens/session.h"

namespace velmora {

// The menu loop between all other operations; returns when the user ends
// the session.
void MainMenu(Session& session);

}  // namespace velmora
