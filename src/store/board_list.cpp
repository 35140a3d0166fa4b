/*
 * Ignores the state it is given and returns straight to Next::MenuTop.
 */
#include "store/board_list.h"

namespace velmora {

Next BoardList(State&) { return Next::MenuTop; }

}  // namespace velmora
