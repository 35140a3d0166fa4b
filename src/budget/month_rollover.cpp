#include "budget/month_rollover.h"

namespace velmora {

void MonthRollOver(State&) {}

}  // namespace velmora
