// The start of a new month for the whole roster, as values: the month (and
// at the turn of the year the year) advances, every BBS's log and running
// total are emptied and its daily budget is worked out again for the new
// month's length.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/bbs_record.h"
#include "model/roster.h"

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
// kEmptySlot, and no slot beyond Count or beyond the sixth is taken.
int LastRolledSlot(const Roster& roster);

// A BBS's record for the new month of `incoming_days` days: the budget kept,
// the log and the running totals emptied (all 31 days, so that a longer
// month holds no stale entry past the old one's end), the daily budget
// worked out again.
BbsRecord RolledRecord(BbsRecord record, float incoming_days);

// The records of slots 1, 2, ... for the new month, in slot order.
std::vector<BbsRecord> RolledRecords(const std::vector<BbsRecord>& outgoing, float incoming_days);

}  // namespace velmora
