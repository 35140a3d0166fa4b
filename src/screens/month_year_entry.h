#pragma once

#include "screens/session.h"

namespace velmora {

// Asks for the month code and the year until a valid code is typed.
void MonthYearEntry(Session& session);

}  // namespace velmora
