/*
 * Sends the caller straight to the top menu, state untouched.
 */
#include "chart/logging.h"

namespace velmora {

Next LogOnlineTime(State&) { return Next::MenuTop; }

}  // namespace velmora
