// The export of a month: one row per board and day, with each time as whole
// seconds and as the MM:SS text the chart shows, as CSV or as one JSON
// document (the manual page shows both).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/month_boards.h"
#include "model/roster.h"

namespace velmora {

// The month being exported: its roster, its days, and the kept month it
// comes from (nothing for the current month).
struct ExportedMonth {
  const Roster& MonthRoster;
  int Days = 0;
  std::optional<std::string> Kept;
  const std::vector<BoardMonth>& Boards;
};

// A time in seconds, rounded to the whole second.
double WholeSeconds(MinSec time);

std::string ExportCsv(const ExportedMonth& month);
std::string ExportJson(const ExportedMonth& month);

}  // namespace velmora
