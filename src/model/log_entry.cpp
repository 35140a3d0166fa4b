#include "model/log_entry.h"

namespace velmora {

void StoreLogEntry(BbsRecord& record, int day, MinSec logged) {
  record.DayLog[day] = logged;
  record.TotalOnline = AddMinSec(record.TotalOnline, logged);
  record.DayTotal[day] = record.TotalOnline;
}

}  // namespace velmora
