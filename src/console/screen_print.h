// What the system's screen print sends to the printer: the 25 rows of the
// screen, each without its trailing blanks, each ended with CR LF.
#pragma once

#include <string>

#include "console/screen.h"

namespace velmora {

std::string ScreenPrintBytes(const Screen& screen);

}  // namespace velmora
