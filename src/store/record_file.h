// The record file of one BBS, named as the BBS: 3 x DaysInMonth + 1 lines of
// numbers.
#pragma once

#include <optional>
#include <string>

#include "model/bbs_record.h"
#include "store/data_folder.h"

namespace velmora {

// Reads the record file of the BBS `name` into `record` for a month of
// `days_in_month` days. Returns what is wrong, naming the BBS, when the file
// cannot be read as a record; `record` is then unchanged.
[[nodiscard]] std::optional<std::string> ReadRecordFile(const DataFolder& folder, const std::string& name,
                                                        float days_in_month, BbsRecord& record);

// Replaces the record file of the BBS `name` with `record` for a month of
// `days_in_month` days.
void SaveBbsRecord(DataFolder& folder, const std::string& name, const BbsRecord& record, float days_in_month);

// The same file as one of the files an operation replaces together
// (DataFolder::ReplaceAll).
NewFile RecordFileOf(const std::string& name, const BbsRecord& record, float days_in_month);

// The bytes of a record file for a month of `days_in_month` days.
std::string RecordFileBytes(const BbsRecord& record, float days_in_month);

}  // namespace velmora
