/*
 * Derives the month's length from the roster and reads records with it, so DaysInMonth must fit
 * the roster's month before a load.
 */
#include "screens/session.h"

#include "model/month_table.h"
#include "store/record_file.h"

namespace velmora {

void SetDaysInMonth(Session& session) {
  session.DaysInMonth = DaysOf(session.Roster.MonthName, session.Roster.YearText);
}

std::optional<std::string> LoadBbsRecord(Session& session, int slot) {
  // Slots count from 1, so the initial CurrentSlot of 0 is refused before Names is indexed.
  if (slot < 1 || slot > kSlots) return "There is no slot " + std::to_string(slot) + ".";
  return ReadRecordFile(session.Folder, session.Roster.Names[slot], session.DaysInMonth, session.Record);
}

}  // namespace velmora
