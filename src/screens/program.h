#pragma once

#include "console/device.h"
#include "store/data_folder.h"

namespace velmora {

// The whole interactive run on a device, with its files in `folder`: the
// title screen, the roster, the menu loop, and the end report of a fatal
// error. Returns the exit status.
int RunProgram(Device& device, DataFolder& folder);

}  // namespace velmora
