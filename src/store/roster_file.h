// The roster file "DATA": nine CR LF lines (six names, the count, the month
// name, the year text).
#pragma once

#include <string>

#include "screens/session.h"

namespace velmora {

inline const std::string kRosterFileName = "DATA";

// A month of the calendar, for the roster a first run starts with.
struct CalendarMonth {
  int Month = 1;  // 1 to 12
  int Year = 1994;
};

// The month and year of the system's local date.
CalendarMonth LocalCalendarMonth();

// Reads "DATA" into the roster. A first run, with no "DATA" in the folder,
// writes an empty roster for the clock's month and year first. A roster
// file that would make the program misbehave ends it with a message that
// says what is wrong.
void LoadRoster(Session& session);
// LoadRoster with the month a first run starts in given.
void LoadRoster(Session& session, CalendarMonth today);
void SaveRoster(Session& session);

// The bytes SaveRoster writes for this roster.
std::string RosterFileBytes(const Roster& roster);

}  // namespace velmora
