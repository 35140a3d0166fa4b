#pragma once

#include "console/device.h"
#include "screens/unsaved_work.h"
#include "store/data_folder.h"

namespace velmora {

struct ProgramOutcome {
  int Status = 0;  // the exit status
  // To be told once the terminal is given back.
  UnsavedWork Unsaved;
};

// The whole interactive run on a device, with its files in `folder`: the
// title screen, the roster, the menu loop, and the end report of a fatal
// error.
ProgramOutcome RunProgram(Device& device, DataFolder& folder);

}  // namespace velmora
