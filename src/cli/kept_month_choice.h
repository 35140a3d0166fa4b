// Which kept month a command's --month names, and the refusals when the
// folder keeps none or not that one.
#pragma once

#include <string>
#include <string_view>

#include "store/data_folder.h"

namespace velmora {

// The path of the folder of the kept month `wanted` names (its latest copy, or the
// copy it names), to be read as the data folder is; `where` gets the
// prefix for its messages ("history/1994-01: ").
std::string KeptMonthOrRefuse(const DataFolder& folder, std::string_view wanted, std::string& where);

// A kept month's folder without its "DATA" is refused as such: the
// advice for a data folder without one would not fit.
void RequireKeptRoster(const DataFolder& month_folder);

// The one line for a folder whose history holds nothing.
std::string NoMonthKeptText();

}  // namespace velmora
