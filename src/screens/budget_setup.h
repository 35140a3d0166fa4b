#pragma once

#include "screens/session.h"

namespace velmora {

// The set-up dialog: Normal mode (a new BBS) when MenuMode is None,
// ResetUp mode for CurrentSlot when it is ResetUp.
void BudgetSetUp(Session& session);

}  // namespace velmora
