// The roster file "DATA": nine CR LF lines (six names, the count, the month
// name, the year text).
#pragma once

#include <string>

#include "app/state.h"

namespace velmora {

inline const std::string kRosterFileName = "DATA";

// Reads "DATA" into the roster. A first run, with no "DATA" in the folder,
// writes an empty roster for the clock's month and year first. A roster
// file that would make the program misbehave ends it with a message that
// says what is wrong.
void LoadRoster(State& state);
void SaveRoster(State& state);

}  // namespace velmora
