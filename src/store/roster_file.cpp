#include "store/roster_file.h"

namespace velmora {

void LoadRoster(State&) {}
void SaveRoster(State&) {}

}  // namespace velmora
