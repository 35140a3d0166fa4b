// Which names may stand for a file of the data folder: plain names of files
// in the folder itself, never a path that leads out of it. And the one
// mapping from a BBS's name to the name of its record file, which every
// reader and writer of record files goes by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Not empty, no "/" and no control character, not beginning with "." (so
// neither "." nor ".." nor a hidden file such as the temporary file of a
// replace), and not longer than a file name may be.
bool IsPlainFileName(std::string_view name);

// The record file of the BBS `bbs_name` (PC bytes, as the roster holds
// it): its text in UTF-8, as a terminal and `ls` show it ("CAF\x90" is the
// file "CAFÉ").
std::string RecordFileName(std::string_view bbs_name);

// The name a PC gave the same record file, its raw PC bytes, for a folder
// copied from one. Nothing when that is the UTF-8 name itself, or when the
// raw bytes read as UTF-8 and so could be the record file of another BBS.
std::optional<std::string> PcRecordFileName(std::string_view bbs_name);

}  // namespace velmora
