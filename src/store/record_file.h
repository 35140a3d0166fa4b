// The record file of one BBS, named as the BBS: 3 x DaysInMonth + 1 lines of
// numbers.
#pragma once

#include <optional>
#include <string>

#include "screens/session.h"

namespace velmora {

// Reads the record file of `slot` into `record` for a month of
// `days_in_month` days. Returns what is wrong, naming the BBS, when the file
// cannot be read as a record; `record` is then unchanged.
[[nodiscard]] std::optional<std::string> ReadRecordFile(const Session& session, int slot,
                                                        float days_in_month, BbsRecord& record);
// ReadRecordFile into the program's record with the current DaysInMonth.
[[nodiscard]] std::optional<std::string> LoadBbsRecord(Session& session, int slot);
void SaveBbsRecord(Session& session, int slot);
void ClearBbsRecord(Session& session);

// The bytes of a record file for a month of `days_in_month` days.
std::string RecordFileBytes(const BbsRecord& record, float days_in_month);

}  // namespace velmora
