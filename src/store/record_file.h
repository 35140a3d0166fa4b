// The record file of one BBS, named as the BBS (RecordFileName): 3 x
// DaysInMonth + 1 lines of numbers.
#pragma once

#include <optional>
#include <string>

#include "model/bbs_record.h"
#include "store/data_folder.h"

namespace velmora {

// The record file of a BBS as it lies in the folder: the name of the file
// the store keeps for the BBS, and its bytes.
struct StoredFile {
  std::string FileName;
  std::string Bytes;
};

// Reads the record file of the BBS `name` as it stands, byte for byte.
// Returns what is wrong, naming the BBS, when it cannot be read as a
// record (as ReadRecordFile would say).
[[nodiscard]] std::optional<std::string> ReadStoredRecordFile(const DataFolder& folder, const std::string& name,
                                                              StoredFile& file);

// Reads the record file of the BBS `name` into `record` for a month of
// `days_in_month` days. Returns what is wrong, naming the BBS, when the file
// cannot be read as a record; `record` is then unchanged.
[[nodiscard]] std::optional<std::string> ReadRecordFile(const DataFolder& folder, const std::string& name,
                                                        float days_in_month, BbsRecord& record);

// The bytes of the BBS's record file: the file of its UTF-8 name, or when
// that is missing the one a PC named in its own bytes (PcRecordFileName);
// the name of the file read goes to `file_name`.
FileRead ReadRecordFileBytes(const DataFolder& folder, const std::string& name, std::string* file_name = nullptr);

// Whether a save of the record of `name` replaces nothing but a record: no
// file stands under its record file name, or one that reads as a record of
// some month length (left by an earlier board) does. A folder, a file that
// cannot be read and any other file are not a record.
bool IsRecordFileOrAbsent(const DataFolder& folder, const std::string& name);

// Replaces the record file of the BBS `name` with `record` for a month of
// `days_in_month` days.
void SaveBbsRecord(DataFolder& folder, const std::string& name, const BbsRecord& record, float days_in_month);

// The same file as one of the files an operation replaces together
// (DataFolder::ReplaceAll).
NewFile RecordFileOf(const std::string& name, const BbsRecord& record, float days_in_month);

// The bytes of a record file for a month of `days_in_month` days.
std::string RecordFileBytes(const BbsRecord& record, float days_in_month);

}  // namespace velmora
