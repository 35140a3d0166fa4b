/*
 * Leaves State untouched throughout; the two functions that return a Next give Next::MenuTop.
 */
#include "store/roster_maintenance.h"

namespace velmora {

Next DeleteSingleBbs(State&, int) { return Next::MenuTop; }
Next ResetUpBbs(State&, int) { return Next::MenuTop; }
void DeleteAllBbs(State&) {}
void DeleteNotice(State&) {}

}  // namespace velmora
