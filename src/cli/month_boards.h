// Every board of a month with its record, for the commands that show the
// whole month at once.
#pragma once

#include <string>
#include <vector>

#include "cli/command_support.h"
#include "model/bbs_record.h"

namespace velmora {

struct BoardMonth {
  std::string Name;  // PC bytes, as the roster holds it
  BbsRecord Record;
};

// The roster's boards in slot order, each record read as its chart reads
// it; refused at the first record that cannot be read.
std::vector<BoardMonth> ReadEveryBoardOrRefuse(const Session& session);

}  // namespace velmora
