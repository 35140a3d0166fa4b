/*
 * Works out the next month as new values: its name and year, the last slot to roll, and emptied
 * records whose daily budget fits the new length.
 */
#include "model/month_rollover.h"

#include <algorithm>

#include "console/number_form.h"
#include "console/number_read.h"
#include "model/budget_math.h"
#include "model/month_table.h"

namespace velmora {
namespace {

constexpr int kJanuary = 0;
constexpr int kDecember = kMonths - 1;

}  // namespace

MonthAndYear NextMonth(std::string_view month_name, std::string_view year_text) {
  const int index = MonthIndex(month_name);
  if (index < 0) return {std::string(month_name), std::string(year_text)};
  if (index == kDecember) {
    const float next_year = NumberValue(year_text) + 1.0f;
    return {std::string(MonthAt(kJanuary).Name), NumberText(next_year)};
  }
  return {std::string(MonthAt(index + 1).Name), std::string(year_text)};
}

int LastRolledSlot(const Roster& roster) {
  const int count = SlotsInUse(roster);
  if (count < 1) return 0;
  // Slot 1 is not tested, so a count of 1 or more gives at least 1; with a count of 4 and slot 3
  // empty the result is 2.
  for (int slot = 2; slot <= count; ++slot) {
    if (roster.Names[slot] == kEmptySlot) return slot - 1;
  }
  return count;
}

// Takes the record by value, so the caller's outgoing one stays as it was.
BbsRecord RolledRecord(BbsRecord record, float incoming_days) {
  record.TotalOnline = {};
  record.DayLog.fill({});
  record.DayTotal.fill({});
  ComputeDailyBudget(record, incoming_days);
  return record;
}

std::vector<BbsRecord> RolledRecords(const std::vector<BbsRecord>& outgoing, float incoming_days) {
  std::vector<BbsRecord> incoming;
  incoming.reserve(outgoing.size());
  for (const BbsRecord& record : outgoing) incoming.push_back(RolledRecord(record, incoming_days));
  return incoming;
}

}  // namespace velmora
