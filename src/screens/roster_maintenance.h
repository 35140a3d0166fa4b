#pragma once

#include "screens/session.h"

namespace velmora {

Next DeleteSingleBbs(Session& session, int slot);
Next ResetUpBbs(Session& session, int slot);
void DeleteAllBbs(Session& session);
// Shown by the main menu after a single delete, on row 19.
void DeleteNotice(Session& session);

}  // namespace velmora
