// The body of each command, run by RunCliCommand inside its refusal
// handling; each returns the exit status.
#pragma once

#include "cli/command_support.h"

namespace velmora {

int LogCall(CommandRun& run);
int TimedCall(CommandRun& run);
int PrintChart(CommandRun& run);
int ListRoster(CommandRun& run);
int ListHistory(CommandRun& run);
int ExportMonth(CommandRun& run);
int PlotMonth(CommandRun& run);

}  // namespace velmora
