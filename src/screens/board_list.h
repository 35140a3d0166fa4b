#pragma once

#include "screens/session.h"

namespace velmora {

// The list of the six slots; the picked board is deleted, set up again or
// opened as MenuMode says.
Next BoardList(Session& session);

}  // namespace velmora
