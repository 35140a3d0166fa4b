// The logging loop under an open chart.
#pragma once

#include "screens/session.h"

namespace velmora {

// Takes day and time entries on the open chart until "end"; then saves.
Next LogOnlineTime(Session& session);

}  // namespace velmora
