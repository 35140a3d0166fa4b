// The roster file "DATA": nine CR LF lines (six names, the count, the month
// name, the year text).
#pragma once

#include <optional>
#include <string>

#include "model/roster.h"
#include "store/data_folder.h"

namespace velmora {

// The roster the folder's "DATA" holds, or nothing when the folder has
// none. A roster file that would make the program misbehave ends it with a
// message that says what is wrong.
std::optional<Roster> LoadRoster(const DataFolder& folder);

void SaveRoster(DataFolder& folder, const Roster& roster);
// The same file as one of the files an operation replaces together
// (DataFolder::ReplaceAll).
NewFile RosterFileOf(const Roster& roster);

// The bytes SaveRoster writes for this roster.
std::string RosterFileBytes(const Roster& roster);

}  // namespace velmora
