// "Start new month" for the whole roster: every record read with the
// outgoing month's length, rolled into the new month, and written back with
// the new month's number of day entries; then the roster.
#pragma once

#include "screens/session.h"

namespace velmora {

// Starts the next month for every BBS of the roster, once the outgoing
// month is kept in the folder's history. Every record is read before
// anything is written: when the month cannot be kept or a record cannot be
// read, nothing is written, the month stays, and the user is told what is
// wrong (rows 21-24, then a key).
void MonthRollOver(Session& session);

}  // namespace velmora
