// The start of a new month for the whole roster: the month (and at the turn
// of the year the year) advances, every BBS's log and running total are
// emptied and its daily budget is worked out again for the new month's
// length, and every record file is rewritten with the new month's number of
// day entries.
#pragma once

#include <string>
#include <string_view>

#include "screens/session.h"

namespace velmora {

struct MonthAndYear {
  std::string MonthName;
  std::string YearText;
  bool operator==(const MonthAndYear&) const = default;
};

// The month after `month_name`: December wraps to January and the year goes
// up by one, written in the plain number form (" 1994"). A name that is
// none of the twelve months stays as it is, and so does the year.
MonthAndYear NextMonth(std::string_view month_name, std::string_view year_text);

// The last slot the roll-over works on: slots from 2 on stop at the first
// EMPTY_SLOT, and no slot beyond Count or beyond the sixth is taken.
int LastRolledSlot(const Roster& roster);

// Starts the next month for every BBS of the roster. Every record is read
// before anything is written: when one of them cannot be read, nothing is
// written, the month stays, and the user is told which BBS and what is
// wrong (rows 22-24, then a key).
void MonthRollOver(Session& session);

}  // namespace velmora
